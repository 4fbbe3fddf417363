/*
 * Shows a bonus level's picture that grows while the mouse is over it, with a tooltip and a click
 * that asks for the level. MouseMove sets hover, and Update and OnClick work from it, so a click
 * counts only if the last move was over the icon. The tooltip has its own draw call, so a caller
 * can put it above other icons.
 */
#include "Extras/LevelIcon.h"

#include <algorithm>

#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/WidgetReports.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Vector3.h"

namespace {

constexpr float kZoomSpeed = 0.25f; // per second
constexpr int kTooltipWidth = 200;
constexpr float kTooltipShowDelay = 1.0f;

} // namespace

LevelIcon::LevelIcon(const Core::XmlNode* element)
    : texture(Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "textureId"))),
      position(Core::GetFloatAttr(element, "x"), Core::GetFloatAttr(element, "y")),
      size(texture ? texture->GetBitmapRect() : IRect(0, 0, 0, 0)), levelId(Core::GetStringAttr(element, "levelId")),
      tooltip(std::make_unique<MyToolTip>("BonusLevelTip", IPoint(0, 0), IPoint(0, 0), kTooltipWidth,
                                          "#GUI_TooltipTexture", true))
{
    tooltip->SetShowDelay(kTooltipShowDelay);
}

void LevelIcon::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !texture)
        return;
    const int w = size.width, h = size.height;
    device->PushMatrix();
    device->Translate(math::Vector3(position.x, position.y, 0.0f));
    // Scales about the centre: a picture 100 wide is moved by 50, scaled, and moved back, so at
    // 1.1 it gains 5 on each side.
    device->Translate(math::Vector3(float(w / 2), float(h / 2), 0.0f));
    device->ScaleUniform(scale);
    device->Translate(math::Vector3(float(-w / 2), float(-h / 2), 0.0f));
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(0, 0));
    device->PopMatrix();
}

void LevelIcon::DrawTooltip() { tooltip->Draw(); }

void LevelIcon::Update(float dt)
{
    // 0.4 seconds under the mouse take the scale from 1 to 1.1, unless kMaxScale stops it first.
    scale += (hover ? kZoomSpeed : -kZoomSpeed) * dt;
    scale = std::clamp(scale, 1.0f, kMaxScale);
    tooltip->Update(dt);
}

bool LevelIcon::MouseMove(const IPoint mouse)
{
    const float x = position.x, y = position.y;
    // Tests the unscaled size; without a texture that is 0 by 0 and the strict bounds can never be
    // met.
    const bool over = x < float(mouse.x) && float(mouse.x) < x + float(size.width) && y < float(mouse.y) &&
                      float(mouse.y) < y + float(size.height);
    if (over && !hover)
        GUI::PlayWidgetSample("ButtonOnMouse");
    if (over) {
        tooltip->SetPosition(mouse);
        if (!tooltip->IsShown())
            tooltip->Show(false);
    } else if (tooltip->IsShown()) {
        tooltip->Hide(0.0f);
    }
    // Set last, since the sound above needs the old value to play only on entering.
    hover = over;
    return over;
}

void LevelIcon::OnClick()
{
    if (!hover)
        return;
    Message start("StartBonusLevel", levelId);
    start.setTargetLayer("BonusLevels");
    Core::messageManager.putMessage(start);
}
