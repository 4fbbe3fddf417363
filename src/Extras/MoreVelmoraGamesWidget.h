#pragma once
// The full-screen page of the maker's other games: decorative items, the
// game icons in pages of at most six that slide in one after another and
// out again when an arrow is pressed, an optional TryMore button, the back
// button and the frame of the four border pictures. The layer's script
// drives it with "Init", "Appear" and "Release"; a click on an icon opens
// the game's address through the game's link table.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Extras/MVGBaseItem.h"
#include "Extras/MVGButton.h"
#include "Extras/MVGIcon.h"
#include "Extras/MoreGamesPage.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/ScreenFrame.h"

class MoreVelmoraGamesWidget : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "MoreVelmoraGamesWidget_Settings.xml";
    static constexpr const char* kLinksFile = "..\\screenbranding\\advertisement\\mvg_links.xml";
    static constexpr const char* kResourcesFile = "..\\screenbranding\\advertisement\\mvg_resources.xml";
    static constexpr const char* kNoButton = "not_draw";

    MoreVelmoraGamesWidget(const std::string& name, const Core::XmlNode* element);
    MoreVelmoraGamesWidget(const std::string& name, const TiXmlElement* element);
    ~MoreVelmoraGamesWidget() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // "Init": items, icons (added to those there are), pages, the TryMore
    // button and the back button from the three files. A file that cannot
    // be read is logged and gives nothing; the back button is always made.
    void Load();

    // The page shown now, or null when there is none.
    MoreGamesPage* CurrentPage() const;
    // The TryMore button is made and may be drawn.
    bool ButtonShown() const;

    std::vector<std::shared_ptr<MVGBaseItem>> items;
    std::vector<std::shared_ptr<MVGIcon>> icons;
    std::map<std::string, std::shared_ptr<MVGIcon>> iconMap;
    std::vector<std::shared_ptr<MoreGamesPage>> pages;
    int currentPage = 0;
    std::shared_ptr<MVGButton> button;
    std::unique_ptr<HandButtonWithBlick> backButton;
    std::string buttonKind;
    bool advertisement = false;
    ScreenFrame frame;

private:
    void release();
    void nextPageWhenGone();
};
