/*
 * Places a panel picture by its bitmap size and draws it.
 */
#include "Interface/SkipPanel.h"

#include "Render/Texture.h"

namespace {

constexpr int kScreenMiddle = 512;
constexpr int kScreenTop = 768;

} // namespace

void DrawSkipPanel(Render::Texture& panel)
{
    const IRect size = panel.GetBitmapRect();
    panel.Bind(0, 0);
    // With y growing upwards, a 200 x 60 picture lands at (412, 708).
    panel.DrawAt(IPoint(kScreenMiddle - size.width / 2, kScreenTop - size.height));
}
