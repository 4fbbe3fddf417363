#pragma once
// One page of the more-games page: up to six game icons shown together, in
// the layout of the settings' "icons" element made for that many, each
// starting its slide 0.1 s after the one before it.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Extras/MVGIcon.h"

class MoreGamesPage
{
public:
    static constexpr int kMaxLinks = 6;

    // False when the page is full. A link whose name has no address in the
    // game's link table is taken without being added (it is skipped).
    bool AddLink(const Core::XmlNode* link);
    int GetLinkCount() const { return linkCount; }
    // Places the icons of this page's names, in the order of the "link"
    // children of the page element, at the positions of the first "icons"
    // layout of the settings whose "count" is the page's link count. A page
    // without such a layout, or with too few positions in it, shows the
    // icons it cannot place nowhere (logged).
    void Layout(const Core::XmlNode* page, const std::map<std::string, std::shared_ptr<MVGIcon>>& icons,
                const Core::XmlNode* settings);

    void Draw();
    void Update(float dt);
    void Start();
    void Hide();
    void MouseMove(IPoint point);
    // True at the first icon that takes the press.
    bool MouseDown(IPoint point);
    void MouseUp(IPoint point);
    // Every icon shown / every icon off; both true for a page without icons.
    bool AllShown() const;
    bool AllGone() const;

    std::vector<std::shared_ptr<MVGIcon>> icons;
    std::list<std::string> linkNames;
    int linkCount = 0;
};
