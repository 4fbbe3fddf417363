#pragma once
// The sliding panel of the main menu that carries banners: it slides like
// any panel but shows only its banners, unfaded, and hands them the mouse.
#include <memory>
#include <vector>

#include "Shop/Banner.h"
#include "Shop/SlidingPanel.h"

class BannerPanel : public SlidingPanel
{
public:
    // The panel's element with one "Banner" child per banner; a banner
    // without pictures is logged and left out.
    BannerPanel(GUI::Widget* owner, const Core::XmlNode* element);
    ~BannerPanel();

    // Banners are not pressed, only clicked on release.
    bool MouseDown(const IPoint& point);
    void MouseUp(const IPoint& point);
    void MouseMove(const IPoint& point);
    void Update(float dt, bool banners);
    void Draw();
    void Reset();

    const std::vector<std::unique_ptr<Banner>>& Banners() const { return banners; }

private:
    std::vector<std::unique_ptr<Banner>> banners;
    GUI::Widget* owner;
};
