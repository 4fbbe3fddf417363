/*
 * Builds the screen from three description files and drives it by messages: "Init" loads, "Appear"
 * starts the slides, the arrow keys turn the page and "Release" empties the lists. Items lie
 * behind the current page, and the frame, the wide-screen bars and the back button are drawn over
 * it. Turning a page takes two steps: an arrow key hides the current icons, and a later Update
 * starts the next page once all of them are off. "Appear" must come before the first Update, which
 * would otherwise find the icons off and move on a page.
 */
#include "Extras/MoreVelmoraGamesWidget.h"

#include <algorithm>
#include <set>

#include "App/GameInfo.h"
#include "App/GameScriptFunctions.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "GUI/WidgetReports.h"
#include "Interface/WideScreen.h"
#include "Render/Font.h"
#include "Scene/DescriptionFile.h"

namespace {

constexpr const char* kLogTitle = "MoreVelmoraGamesWidget";
constexpr int kReloadKey = 114; // 'r'

// False as long as there is no game info.
bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

} // namespace

MoreVelmoraGamesWidget::MoreVelmoraGamesWidget(const std::string& name_, const Core::XmlNode* element)
    : GUI::Widget(name_, element)
{
    frame.Load();
}

MoreVelmoraGamesWidget::MoreVelmoraGamesWidget(const std::string& name_, const TiXmlElement* element)
    : GUI::Widget(name_, element)
{
    frame.Load();
}

MoreVelmoraGamesWidget::~MoreVelmoraGamesWidget() = default;

// Reads everything anew, in an order that matters: the icons must be in the map before the pages
// look them up, and the layouts before any page is laid out.
void MoreVelmoraGamesWidget::Load()
{
    advertisement = gameInfo ? gameInfo->getGlobalBool("advertisement", true) : true;
    // A button needs both the game's consent to show more games and a kind in the global settings;
    // without game info there is none.
    buttonKind = gameInfo && gameInfo->ShowMoreGames() ? gameInfo->getGlobalString("mvg_type", kNoButton) : kNoButton;

    const DescriptionFile settingsFile(kSettingsFile, kLogTitle);
    const Core::XmlNode* settingsRoot = settingsFile.root();
    items.clear();
    pages.clear();
    for (const Core::XmlNode* e = settingsRoot ? settingsRoot->first_node("Item") : nullptr; e;
         e = e->next_sibling("Item"))
        if (auto item = MVGBaseItem::Create(e, this))
            items.push_back(item);
    // Points into settingsFile, which therefore has to live until the last Layout call below.
    const Core::XmlNode* layouts = settingsRoot ? settingsRoot->first_node("Settings") : nullptr;

    // Of two links of one name the first counts, as in the game's link
    // table, which decides what a click opens.
    const DescriptionFile linksFile(kLinksFile, kLogTitle);
    std::set<std::string> entered;
    for (const Core::XmlNode* link = linksFile.root() ? linksFile.root()->first_node("Link") : nullptr; link;
         link = link->next_sibling("Link")) {
        auto icon = std::make_shared<MVGIcon>(link);
        // The list keeps every icon, even one with a repeated name; the pages find theirs through
        // the map.
        icons.push_back(icon);
        if (entered.insert(icon->name).second)
            iconMap[icon->name] = icon;
    }

    const DescriptionFile resourcesFile(kResourcesFile, kLogTitle);
    const Core::XmlNode* resources = resourcesFile.root();
    const Core::XmlNode* page = resources ? resources->first_node("Page") : nullptr;
    // Logged only when the file has a root, so a file that gave none isn't reported as lacking a
    // page.
    if (resources && !page)
        Core::LogError(kLogTitle, std::string(kResourcesFile) + " has no \"Page\": no game is shown");
    auto filling = std::make_shared<MoreGamesPage>();
    for (const Core::XmlNode* link = page ? page->first_node("link") : nullptr; link;
         link = link->next_sibling("link")) {
        // A refusal means the page is full: it is laid out and stored, and the same link opens the
        // next one. With 13 usable links the pages get 6, 6 and 1.
        if (!filling->AddLink(link)) {
            filling->Layout(page, iconMap, layouts);
            pages.push_back(filling);
            filling = std::make_shared<MoreGamesPage>();
            filling->AddLink(link);
        }
    }
    // Stores the last, partly filled page. It is empty when no link was usable, or when those
    // after a full page had no address, and is then dropped.
    if (filling->GetLinkCount() > 0) {
        filling->Layout(page, iconMap, layouts);
        pages.push_back(filling);
    }
    // The second page comes first; with fewer pages the index wraps.
    currentPage = pages.empty() ? 0 : 1 % int(pages.size());

    if (buttonKind != kNoButton && advertisement) {
        // The kind is the end of the element's name, so a new kind needs only a matching element
        // in the resources file.
        const std::string element = "TryMore" + buttonKind;
        if (const Core::XmlNode* tryMore = resources ? resources->first_node(element.c_str()) : nullptr) {
            button = std::make_shared<MVGButton>(tryMore, this);
            button->AddLink("try-more-games");
        } else {
            // Without its element the button counts as absent, which lets the "IfNoButtonTexture"
            // items be drawn in its place.
            buttonKind = kNoButton;
        }
    }

    // The old button is destroyed before a new one of the same name is made.
    backButton.reset();
    backButton = MakeFrameBackButton("MoreVelmoraGamesBack", this);
}

void MoreVelmoraGamesWidget::release()
{
    items.clear();
    icons.clear();
    iconMap.clear();
    pages.clear();
    currentPage = 0;
    backButton.reset();
}

MoreGamesPage* MoreVelmoraGamesWidget::CurrentPage() const
{
    // Covers the empty list too: index 0 is then out of range and callers get null.
    if (currentPage < 0 || currentPage >= int(pages.size()))
        return nullptr;
    return pages[std::size_t(currentPage)].get();
}

bool MoreVelmoraGamesWidget::ButtonShown() const { return buttonKind != kNoButton && advertisement && button; }

void MoreVelmoraGamesWidget::AcceptMessage(const Message& message)
{
    if (message.is("KeyPress")) {
        if (devMode() && Core::StringToInt(message.getData()) == kReloadKey) {
            // Release has to come first, because Load adds to the icon list without emptying it.
            // Appear comes last, since freshly loaded icons are off.
            AcceptMessage(Message("Release"));
            AcceptMessage(Message("Init"));
            AcceptMessage(Message("Appear"));
        }
    } else if (message.is("Appear")) {
        // Starts the icons of all pages, but only those of the current page are updated and drawn;
        // the others are started again when their page's turn comes.
        for (auto& icon : icons)
            icon->StartAppear();
    } else if (message.is("Init")) {
        Load();
    } else if (message.is("Release")) {
        release();
    } else if (message.is("LeftArrow", "press") || message.is("RightArrow", "press")) {
        MoreGamesPage* page = CurrentPage();
        // A key pressed during a slide is ignored. Both arrows do the same: they only start the
        // hiding, and nextPageWhenGone picks the page.
        if (page && page->AllShown())
            page->Hide();
    }
}

void MoreVelmoraGamesWidget::Draw()
{
    const bool buttonKindShown = buttonKind != kNoButton && advertisement;
    std::vector<MVGBaseItem*> drawn;
    // Items of type "IfNoButtonTexture" stand in for the button, so they are left out while a
    // button kind is active.
    for (auto& item : items)
        if (!(buttonKindShown && item->GetType() == "IfNoButtonTexture"))
            drawn.push_back(item.get());
    if (ButtonShown())
        drawn.push_back(button.get());
    std::stable_sort(items.begin(), items.end(), CompareItemsByYBound);
    for (MVGBaseItem* item : drawn)
        item->Draw();
    if (MoreGamesPage* page = CurrentPage())
        page->Draw();
    frame.Draw();
    DrawWideScreenBars();
    if (backButton)
        backButton->Layout(IPoint(0, 0), 1.0f);
    if (devMode()) {
        Render::SetCurrentFont("arial");
        Render::PrintString(IPoint(20, 20), CurrentMemoryText(), 1.0f, 0, false, true);
    }
}

// Steps to the following page, from the last back to the first, once every icon is off. With three
// pages the order is 1, 2, 0, 1; a single page slides out and comes back in. A page without icons
// counts as gone and is passed over at the next Update.
void MoreVelmoraGamesWidget::nextPageWhenGone()
{
    MoreGamesPage* page = CurrentPage();
    if (!page || !page->AllGone())
        return;
    ++currentPage;
    if (currentPage >= int(pages.size()))
        currentPage = 0;
    if (MoreGamesPage* next = CurrentPage())
        next->Start();
}

void MoreVelmoraGamesWidget::Update(float dt)
{
    for (auto& item : items)
        item->Update(dt);
    if (MoreGamesPage* page = CurrentPage())
        page->Update(dt);
    // Comes after the page's update, so the step that turns the last icon off also starts the next
    // page.
    nextPageWhenGone();
    if (ButtonShown())
        button->Update(dt);
    if (backButton)
        backButton->Update(dt);
}

void MoreVelmoraGamesWidget::MouseMove(IPoint point)
{
    for (auto& item : items)
        item->MouseMove(point);
    if (MoreGamesPage* page = CurrentPage())
        page->MouseMove(point);
    if (ButtonShown())
        button->MouseMove(point);
    if (!backButton)
        return;
    // Starts as false, so neither the items nor the icons keep the back button from seeing the
    // move.
    bool taken = false;
    backButton->MouseMove(point, &taken);
    if (backButton->IsMouseOver())
        GUI::SetCursorActive();
}

bool MoreVelmoraGamesWidget::MouseDown(IPoint point)
{
    // Without advertisement the icons still show and react to hovering, but take no clicks. The
    // page's answer is not used, so the press goes on to the buttons.
    if (advertisement)
        if (MoreGamesPage* page = CurrentPage())
            page->MouseDown(point);
    if (backButton && backButton->MouseDown(point))
        return true;
    // Reached only if the back button didn't take the press, so one press can't start both
    // buttons.
    return ButtonShown() && button->MouseDown(point);
}

void MoreVelmoraGamesWidget::MouseUp(IPoint point)
{
    if (advertisement)
        if (MoreGamesPage* page = CurrentPage())
            page->MouseUp(point);
    // Unlike a press, a release goes to both buttons, so each can end a press it had taken.
    if (ButtonShown())
        button->MouseUp(point);
    if (backButton)
        backButton->MouseUp(point);
}
