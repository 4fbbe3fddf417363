#pragma once
// Fixtures for the vevez field and its items: the vevez game's fixture with
// the items' pictures filed by id (opaque, so a click inside one hits it), a
// controller of no shop as `VevezISpy::current`, the counter texts in the
// text table, a working folder for the level file, and a parsed element.
#include <memory>
#include <string>
#include <vector>

#include <rapidxml.hpp>

#include "Support/TestTexts.h"
#include "Support/WorkingFolder.h"
#include "VevezTestSupport.h"
#include "Vevez/VevezISpyField.h"
#include "Vevez/VevezISpyItem.h"

// One element of a level file, parsed and kept alive with its text.
class ParsedElement
{
public:
    explicit ParsedElement(const std::string& xml) : text_(xml.begin(), xml.end())
    {
        text_.push_back('\0');
        document_.parse<0>(text_.data());
    }
    const Core::XmlNode* node() const { return document_.first_node(); }

private:
    std::vector<char> text_;
    rapidxml::xml_document<char> document_;
};

class VevezFieldTest : public VevezTest
{
protected:
    static void SetUpTestSuite()
    {
        VevezTest::SetUpTestSuite();
        const struct
        {
            const char* id;
            int w;
            int h;
        } pictures[] = {{"TestNail", 20, 40}, {"TestNailDown", 20, 10}, {"TestLeaf", 60, 40},
                        {"TestMag", 40, 30},  {"TestTin", 20, 20},      {"TestBox", 80, 60},
                        {"TestSpot", 30, 30}, {"TestHole", 80, 40},     {"TestMole", 40, 35},
                        {"TestFront", 80, 10}, {"TestPic", 100, 60}};
        for (const auto& p : pictures)
            FileDevicePictureAs(*dev, "VevezFieldTest", p.id, p.w, p.h, [](int, int) { return 0xFF808080u; });
        LoadTexts({{"tNail1", "", "nail"}, {"tNail2", "", "nails"}, {"tNail3", "", "nails!"},
                   {"tLast", "", "One left"}, {"tLast2", "", "One spot left"}, {"tEnd", "", "All done"},
                   {"tFind", "", "Find"}, {"tMole1", "", "mole"}, {"tMole2", "", "moles"},
                   {"tMole3", "", "moles!"}, {"tSpot", "", "spot"}});
    }
    void SetUp() override
    {
        VevezTest::SetUp();
        controller = std::make_unique<VevezISpy>(nullptr);
        VevezISpy::flyTarget = math::Vector3(750.0f, 23.0f, 0.0f);
        VevezISpy::sizeCurve.Clear();
        VevezISpy::flyingItems.clear();
        VevezISpy::box.reset();
        VevezISpy::holes.clear();
        Core::inputState.reset();
    }
    void TearDown() override
    {
        Core::inputState.reset();
        VevezISpy::flyingItems.clear();
        VevezISpy::box.reset();
        VevezISpy::holes.clear();
        VevezISpy::editMode = false;
        controller.reset();
        VevezTest::TearDown();
    }
    // The level file of these levels (and a size curve of 1 throughout).
    void writeLevels(const std::string& levels)
    {
        folder.write("VevezISpy_Settings.xml", "<VevezISpy><spline_size><key value='1'/><key value='1'/>"
                                               "</spline_size>" +
                                                   levels + "</VevezISpy>");
    }
    // The controller's panel in, as after the level's dialog.
    void panelIn() { controller->panelState = VevezISpy::PanelIn; }
    // Updates of the field of dt, for that long.
    void play(VevezISpyField& field, float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds; t += dt)
            field.Update(dt);
    }

    WorkingFolder folder;
    std::unique_ptr<VevezISpy> controller;
};

// An item element of the type with a picture at (x, y).
inline std::string ItemXml(const std::string& type, const std::string& picture, int x, int y,
                           const std::string& more = "", const std::string& children = "")
{
    return "<item type='" + type + "' name='" + type + std::to_string(x) + "' texID='" + picture + "' x='" +
           std::to_string(x) + "' y='" + std::to_string(y) + "' yBound='0' angle='0' size='1' " + more + ">" +
           children + "</item>";
}
