/*
 * Passes updates, drawing and the mouse from a sliding panel to the banners it owns. The mouse
 * reaches them only while the panel is fully in. The panel's slide and the banners' own cycles are
 * separate motions that add up on the screen.
 */
#include "Shop/BannerPanel.h"

#include "Core/CursorHandler.h"
#include "GUI/Widget.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Vector3.h"

BannerPanel::BannerPanel(GUI::Widget* owner_, const Core::XmlNode* element)
    : SlidingPanel(owner_, element), owner(owner_)
{
    if (!element)
        return;
    for (const Core::XmlNode* b = element->first_node("Banner"); b; b = b->next_sibling("Banner"))
        if (auto banner = Banner::Load(b))
            banners.push_back(std::move(banner));
}

BannerPanel::~BannerPanel() = default;

bool BannerPanel::MouseDown(const IPoint&) { return false; }

void BannerPanel::MouseUp(const IPoint&)
{
    if (GetState() != kIn)
        return;
    // Offered to each banner; one not marked as hovered by its last MouseMove ignores it.
    for (const auto& banner : banners)
        banner->Click();
}

void BannerPanel::MouseMove(const IPoint& point)
{
    if (GetState() != kIn)
        return;
    // The loop does not stop at the first hit, because the others must also learn that the mouse
    // is not over them.
    for (const auto& banner : banners)
        if (banner->MouseMove(point))
            if (Core::CursorHandler* handler = GUI::Widget::cursorHandler())
                handler->SetActive();
}

void BannerPanel::Update(float dt, bool withBanners)
{
    SlidingPanel::Update(dt);
    // Without the flag the panel still slides while its banners stand still.
    if (withBanners)
        for (const auto& banner : banners)
            banner->Update(dt);
}

void BannerPanel::Draw()
{
    if (GetStateName() == "out" || !Render::device)
        return;
    const FPoint at = GetPosition();
    Render::device->PushMatrix();
    // Banner positions are relative to the panel, so they travel with it.
    Render::device->Translate(math::Vector3(at.x, at.y, 0.0f));
    for (const auto& banner : banners)
        banner->Draw();
    Render::device->PopMatrix();
}

void BannerPanel::Reset()
{
    for (const auto& banner : banners)
        banner->Reset();
}
