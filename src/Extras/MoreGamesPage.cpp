/*
 * Collects link names first and turns them into placed icons afterwards. All AddLink calls must
 * come before Layout, because the final count selects the layout. From then on the page passes
 * drawing, time and mouse events to its icons, and AllShown and AllGone tell the widget when a
 * slide has ended. The icons are shared with the widget's own list and map.
 */
#include "Extras/MoreGamesPage.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/Log.h"

namespace {

constexpr const char* kLogTitle = "MoreVelmoraGamesWidget";
constexpr float kDelayStep = 0.1f;

const Core::XmlNode* layoutFor(const Core::XmlNode* settings, int count)
{
    // The count must match exactly; a layout for more icons is not used instead. A missing "count"
    // reads as 0, which no page with links matches.
    for (const Core::XmlNode* icons = settings ? settings->first_node("icons") : nullptr; icons;
         icons = icons->next_sibling("icons"))
        if (Core::GetIntAttrOr(icons, "count", 0) == count)
            return icons;
    return nullptr;
}

} // namespace

bool MoreGamesPage::AddLink(const Core::XmlNode* link)
{
    // Tested before the address, so a full page refuses even a link it would skip. The caller then
    // offers the refused link to a new page.
    if (linkCount >= kMaxLinks)
        return false;
    const std::string name = Core::GetStringAttr(link, "name");
    if (!gameInfo || gameInfo->GetLink(name).empty())
        return true;
    linkNames.push_back(name);
    ++linkCount;
    return true;
}

void MoreGamesPage::Layout(const Core::XmlNode* page, const std::map<std::string, std::shared_ptr<MVGIcon>>& iconMap,
                           const Core::XmlNode* settings)
{
    const Core::XmlNode* layout = layoutFor(settings, linkCount);
    if (!layout) {
        Core::LogError(kLogTitle, "no \"icons\" layout for a page of " + std::to_string(linkCount) +
                                      " games: the page shows none of them");
        return;
    }
    const Core::XmlNode* place = layout->first_node("icon");
    float delay = 0.0f;
    // The page element holds the links of all pages, so the walk passes over names that this page
    // didn't collect.
    for (const Core::XmlNode* link = page ? page->first_node("link") : nullptr; link;
         link = link->next_sibling("link")) {
        const std::string name = Core::GetStringAttr(link, "name");
        auto icon = iconMap.find(name);
        if (std::find(linkNames.begin(), linkNames.end(), name) == linkNames.end() || icon == iconMap.end())
            continue;
        if (!place) {
            Core::LogError(kLogTitle, "the layout for a page of " + std::to_string(linkCount) +
                                          " games has too few \"icon\" places: \"" + name + "\" is not shown");
            continue;
        }
        icon->second->Place(link, IPoint(Core::GetIntAttr(place, "x"), Core::GetIntAttr(place, "y")),
                            Core::GetStringAttr(place, "dir"), delay);
        // The place and the delay advance only for an icon that was placed, so a skipped link
        // leaves neither a gap nor a pause. Six icons start at 0, 0.1 and so on up to 0.5 s.
        place = place->next_sibling("icon");
        delay += kDelayStep;
        icons.push_back(icon->second);
    }
}

void MoreGamesPage::Draw()
{
    for (auto& icon : icons)
        icon->Draw();
}

void MoreGamesPage::Update(float dt)
{
    for (auto& icon : icons)
        icon->Update(dt);
}

void MoreGamesPage::Start()
{
    for (auto& icon : icons)
        icon->StartAppear();
}

void MoreGamesPage::Hide()
{
    for (auto& icon : icons)
        icon->StartDisappear();
}

void MoreGamesPage::MouseMove(IPoint point)
{
    for (auto& icon : icons)
        icon->MouseMove(point);
}

bool MoreGamesPage::MouseDown(IPoint point)
{
    return std::any_of(icons.begin(), icons.end(), [&](const auto& icon) { return icon->MouseDown(point); });
}

void MoreGamesPage::MouseUp(IPoint point)
{
    // Every icon hears the release, wherever it lands, so that the pressed one can clear its flag.
    for (auto& icon : icons)
        icon->MouseUp(point);
}

bool MoreGamesPage::AllShown() const
{
    return std::all_of(icons.begin(), icons.end(), [](const auto& icon) { return icon->IsShown(); });
}

bool MoreGamesPage::AllGone() const
{
    return std::all_of(icons.begin(), icons.end(), [](const auto& icon) { return icon->IsOff(); });
}
