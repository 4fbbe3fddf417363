#pragma once
// Fixtures for the shop widget: a working folder holding a catalogue of n
// purchases and a settings file with every element the shop reads (each can
// be left out or replaced), and a shop built from them.
#include <map>
#include <memory>
#include <string>

#include "ShopTestSupport.h"
#include "Shop/Shop.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"

// A catalogue of n purchases "P0".., each with the given number of designs
// priced 10 x (row + 1) (before the multiplier), their icons "icon<row>".
inline std::string CatalogueXml(int n, int designs = 3)
{
    std::string rows;
    for (int i = 0; i < n; ++i) {
        std::string icons;
        for (int d = 0; d < designs; ++d)
            icons += "<Icon tex=\"icon" + std::to_string(i) + "\" text=\"P" + std::to_string(i) + "_" +
                     std::to_string(d) + "\" posTriangle=\"0.5\" price=\"" + std::to_string(10 * (i + 1)) +
                     "\" designPrice=\"3\"/>";
        rows += "<Purchase Name=\"P" + std::to_string(i) +
                "\" StateToolTip=\"Top\" numObjects=\"1\"><PosIcons x=\"400\" y=\"300\"/>"
                "<PosToolTip x=\"400\" y=\"420\"/>" +
                icons + "</Purchase>";
    }
    return "<SlotIcons><Purchases>" + rows + "</Purchases></SlotIcons>";
}

// An instant panel, in at (x, y), of the element's name.
inline std::string InPanel(const std::string& name, int x, int y, const std::string& children = "")
{
    const std::string at = "x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"";
    return "<" + name + " time=\"0.5\" state=\"in\"><path><key time=\"0\" " + at +
           "/><key time=\"1\" x=\"" + std::to_string(x) + "\" y=\"-400\"/></path>" + children + "</" + name + ">";
}

// The elements of a settings file by name; a test replaces
// or erases one before writing.
inline std::map<std::string, std::string> SettingsElements()
{
    std::map<std::string, std::string> e;
    for (const char* name : {"MenuPanelLeft", "MenuPanelRight", "UsersPanel", "MenuPanel", "SkipHistoryPanel",
                             "FinishPanel", "ExtrasPanel", "PremiumShopPanel"})
        e[name] = InPanel(name, 0, 0);
    e["ShopPanel"] = InPanel("ShopPanel", 100, 300, "<Textures><Texture texture=\"#ShopBack\"/></Textures>");
    e["ShopPanelLeft"] =
        InPanel("ShopPanelLeft", 0, 0, ButtonXml("simple", "Back", 60, 60) + ButtonXml("simple", "Design", 60, 120));
    e["ShopPanelRight"] = InPanel("ShopPanelRight", 0, 0, ButtonXml("simple", "StartGame", 900, 60));
    e["designPanel"] = InPanel("designPanel", 200, 0, ButtonXml("eye", "left", 150, 50) +
                                                          ButtonXml("eye", "right", 600, 50));
    e["Shop"] = "<Shop><Button><ButtonDog name=\"Dog\"><state normal=\"Dog.n\" active=\"Dog.a\" pressed=\"Dog.p\"/>"
                "<position x=\"10\" y=\"20\"/></ButtonDog></Button></Shop>";
    e["Begunok"] = "<Begunok><Begunok name=\"thumb\"><state normal=\"Thumb\" active=\"Thumb\" pressed=\"Thumb\"/>"
                   "<position x=\"0\" y=\"0\"/></Begunok><Line name=\"line\"><state normal=\"Line\" "
                   "active=\"Line\" pressed=\"Line\"/><position x=\"0\" y=\"0\"/></Line></Begunok>";
    return e;
}

inline std::string SettingsXml(const std::map<std::string, std::string>& elements)
{
    std::string body;
    for (const auto& [name, text] : elements)
        body += text;
    return "<Shop_Settings>" + body + "</Shop_Settings>";
}

class ShopFixture
{
public:
    explicit ShopFixture(int purchases = 20)
    {
        folder.write("SlotIcons.xml", CatalogueXml(purchases));
        folder.write("Shop_Settings.xml", SettingsXml(SettingsElements()));
    }
    Shop& make()
    {
        XmlText element("<Shop name=\"Shop\"><position x=\"0\" y=\"0\"/></Shop>");
        shop = std::make_unique<Shop>("Shop", element.root());
        return *shop;
    }

    WorkingFolder folder;
    ScopedGameInfo game;
    std::unique_ptr<Shop> shop;
};
