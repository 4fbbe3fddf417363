#include "Interface/SpeechBubble.h"

#include "Interface/NineCellFrame.h"
#include "Render/Texture.h"

namespace {

// The frame picture's borders kept unstretched: left and right columns,
// the first image rows (drawn lowest) and the last.
constexpr int kBorderLeft = 83;
constexpr int kBorderRight = 35;
constexpr int kBorderLow = 90;
constexpr int kBorderHigh = 35;

} // namespace

void DrawSpeechBubble(const Render::Texture& measured, Render::Texture& picture, const IRect& rect)
{
    const IRect size = measured.GetTextureRect();
    if (size.width <= 0 || size.height <= 0)
        return;
    BoxMargins border;
    border.left = kBorderLeft;
    border.right = kBorderRight;
    border.low = kBorderLow;
    border.high = kBorderHigh;
    NineCellFrame(measured, border, rect.width, rect.height).DrawWith(picture, IPoint(rect.x, rect.y));
}

IRect SpeechBubbleWindow(IPoint position, int width, int height, bool mirrored)
{
    return IRect(mirrored ? position.x - width : position.x, position.y, width, height);
}
