#pragma once
// The garden's developer editors in tests: boxes whose rectangle stands at
// their position, parents whose children are boxes too, the keyboard's
// Shift and Control, the mouse buttons, and the garden in developer mode.
#include "GardenPersonsSupport.h"

#include "Core/InputState.h"
#include "Core/StringUtils.h"
#include "Garden/SceneUtility.h"
#include "Platform/Keys.h"
#include "Support/GameScripting.h"

// A scene object covering w x h from its position, telling what it is told.
class Box : public RecordingObject
{
public:
    Box(const std::string& name, int w, int h) : RecordingObject(name, 0.0f, 0.0f), width(w), height(h) {}
    IRect GetRect() const override { return IRect(int(x), int(y), width, height); }
    int width, height;
};

class GardenEditorTest : public GardenPersonsTest
{
protected:
    void SetUp() override
    {
        GardenPersonsTest::SetUp();
        EnsureGameScripting();
        Platform::ResetVirtualKeyStates();
        game.info.setBool("DevMode", true);
    }
    void TearDown() override
    {
        Platform::ResetVirtualKeyStates();
        Core::inputState.reset();
        GardenPersonsTest::TearDown();
    }

    Box* box(const std::string& name, int x, int y, int w, int h, bool enabled = true)
    {
        auto* made = new Box(name, w, h);
        made->x = float(x);
        made->y = float(y);
        made->SetEnabled(enabled);
        delete garden->objects[name];
        garden->objects[name] = made;
        return made;
    }
    // An object of the map whose children are boxes: "Name:x:y:w:h" each.
    GardenObject* parent(const std::string& name, const std::vector<std::string>& children)
    {
        const GardenObject::Creator kept = GardenObject::GetCreator();
        GardenObject::SetCreator([](const std::string&, const Core::XmlNode* element, const std::string& childName) {
            auto* made = new Box(childName, Core::StrToInt(Core::GetStringAttr(element, "w")),
                                 Core::StrToInt(Core::GetStringAttr(element, "h")));
            made->x = Core::StrToFloat(Core::GetStringAttr(element, "x"));
            made->y = Core::StrToFloat(Core::GetStringAttr(element, "y"));
            return made;
        });
        std::string xml = "<Object name='" + name + "'><Children>";
        for (const std::string& child : children) {
            std::vector<std::string> f;
            SplitByAnyOf(child, f, ":");
            xml += "<Object name='" + f[0] + "' type='box' x='" + f[1] + "' y='" + f[2] + "' w='" + f[3] + "' h='" +
                   f[4] + "'/>";
        }
        xml += "</Children></Object>";
        XmlText text(xml);
        auto* made = new GardenObject(text.root(), name);
        GardenObject::SetCreator(kept);
        made->SetEnabled(true);
        garden->objects[name] = made;
        return made;
    }

    void key(int code) { garden->AcceptMessage(Message("KeyPress", std::to_string(code))); }
    static void hold(int vk, bool down = true) { Platform::SetVirtualKeyState(vk, down); }
    // The mouse comes to the point and the button goes down there.
    void pressAt(int x, int y)
    {
        garden->MouseMove(IPoint(x, y));
        garden->MouseDown(IPoint(x, y));
    }
    void rightPressAt(int x, int y)
    {
        garden->MouseMove(IPoint(x, y));
        Core::inputState.OnRightButtonDown();
        garden->MouseDown(IPoint(x, y));
        Core::inputState.OnRightButtonUp();
    }
    std::vector<std::string> selection() const
    {
        std::vector<std::string> names;
        for (const GardenObject* object : garden->editSelection)
            names.push_back(object->name);
        return names;
    }
    // A point set of the name and number with the segments given in list 0.
    static PointSet pointSet(const std::string& name, int number, const std::vector<IRect>& segments = {})
    {
        std::string xml = "<Points name='" + name + "' Number='" + std::to_string(number) + "'>";
        for (const IRect& s : segments)
            xml += "<Point0 x='" + std::to_string(s.x) + "' y='" + std::to_string(s.y) + "' z='0' x2='" +
                   std::to_string(s.width) + "' y2='" + std::to_string(s.height) + "' z2='0'/>";
        xml += "</Points>";
        XmlText text(xml);
        PointSet set;
        set.Load(text.root());
        return set;
    }
};
