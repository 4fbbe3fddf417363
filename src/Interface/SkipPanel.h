#pragma once
// The panel behind a skip button, hanging from the middle of the screen's
// top edge: the tutorial's dialog and the hint window show their skip
// buttons on it.
namespace Render {
class Texture;
}

// Centred on x 512, its top row on the screen's top row, in the current
// transform (its owner slides it in from above).
void DrawSkipPanel(Render::Texture& panel);
