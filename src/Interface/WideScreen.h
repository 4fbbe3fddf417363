#pragma once
// Drawing beside the 4:3 picture on a wide screen: whether the mode is on,
// switching to whole-window coordinates (the 4:3 picture keeps its own, the
// strips lie at negative x and beyond the virtual width) and back, and the
// two side-bar pictures "LeftBar" and "RightBar".

// The side-bar pictures are this wide: the strip of a 1440 x 768 screen.
constexpr int kWideScreenBarWidth = 208;

// False in windowed mode and on screens no wider than the virtual one.
bool IsWideScreen();
// Begin and End come in pairs around the drawing that reaches into the
// strips, within one frame; they do not nest. Outside wide-screen mode both
// do nothing.
void BeginWideScreenDraw();
void EndWideScreenDraw();
// The bars fill the strips; the pictures are fetched at the first call in
// wide-screen mode and kept.
void DrawWideScreenBars();
// Darkens both strips, the whole render target high, with black at half the
// alpha pushed around it; drawn between Begin and End. Nothing outside
// wide-screen mode. Overlays that shade the screen shade the strips too.
void DarkenWideScreenBars();
