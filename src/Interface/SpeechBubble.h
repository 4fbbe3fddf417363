#pragma once
// The stretchable speech bubble of the dialog and hint windows: one frame
// picture cut into nine cells, its corners kept and its edges and middle
// stretched over the bubble's rectangle.
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

// The bubble's unstretched rows, its lowest and its highest together: no
// bubble is laid out lower.
constexpr int kSpeechBubbleFixedHeight = 90 + 35;

// The picture drawn over the rectangle with the cells measured on
// `measured` (the bubble's frame picture, also when its shade is drawn);
// nothing for a measured picture without pixels.
void DrawSpeechBubble(const Render::Texture& measured, Render::Texture& picture, const IRect& rect);

// Where a window of that size lies from its position: rightwards, or
// leftwards when it is drawn mirrored, so that a click on its bubble lands
// in it either way.
IRect SpeechBubbleWindow(IPoint position, int width, int height, bool mirrored);
