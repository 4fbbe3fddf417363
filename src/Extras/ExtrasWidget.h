#pragma once
// The extras menu: hanging signs over drifting clouds and swaying branches,
// in the frame of four border pictures with the side bars and a back button.
// The signs "Wallpapers", "Soundtracks" and "Screensaver" open their links
// with the desktop; every other press goes to the layer's script.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Extras/BonusItem.h"
#include "Extras/ExtrasIcon.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/ScreenFrame.h"

class ExtrasWidget : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "Premium\\ExtrasWidget_Settings.xml";

    ExtrasWidget(const std::string& name, const Core::XmlNode* element);
    ExtrasWidget(const std::string& name, const TiXmlElement* element);
    ~ExtrasWidget() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // Reads the settings file; one that cannot be read leaves the menu as
    // it was (logged), but with a back button. Links are only added or
    // replaced, never removed.
    void LoadSettings();
    // The developer line for a working set of that many bytes:
    // "Used memory: 5 001K" for 5,243,904.
    static std::string UsedMemoryLine(std::uint64_t bytes);

    std::vector<std::shared_ptr<BonusItem>> items;
    std::vector<std::shared_ptr<ExtrasIcon>> icons;
    std::map<std::string, std::string> links;
    std::unique_ptr<HandButtonWithBlick> backButton;
    ScreenFrame frame;
    bool paused = false;

private:
    void openLink(const std::string& linkName) const;
    void buildBackButton();
};
