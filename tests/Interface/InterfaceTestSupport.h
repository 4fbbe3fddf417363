#pragma once
// Fixtures for the interface kit: the kit's widget words and two test kinds
// registered for layer files (a host holding a hand-button list, and a
// recorder of the messages a widget is sent), layer files written and
// loaded, a screen that gets input through the engine's input state as
// window events deliver it, and the queued reports with their integers.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/TempFolder.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonList.h"
#include "Support/CountingCursor.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/TestTexts.h"
#include "Support/WorkingFolder.h"
#include "WidgetKinds/KindsTestSupport.h"

// A widget of the test's own that holds hand buttons, one per "button"
// child (read as glint buttons), and hands them its mouse, update and
// drawing; the buttons are laid out at offset (0, 0) and scale 1.
class ButtonHost : public GUI::Widget
{
public:
    ButtonHost(const std::string& name, const Core::XmlNode* element);
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Update(float dt) override;
    void Draw() override;

    HandButtonList list;
};

// Writes down every message it is sent, as "publisher/integer".
class Recorder : public GUI::Widget
{
public:
    using GUI::Widget::Widget;
    void AcceptMessage(const Message& message) override;
    std::vector<std::string> seen;
};

// "SolidRect", "CheckBoxTarvesh", "ListBoxTarvesh", "RandomTexture",
// "MyButton", "HelpWindow" and "CheckList" as the game's type table names them, "ButtonHost" and
// "Recorder"; the first call registers them for the whole program.
void RegisterKitWords();

// The help overlays' pictures on the device, 10 x 10 each: the arrows'
// shaft white, corner green, head red and tail end blue; and the hint box
// frame "HelpWindow", 64 x 64 in the grey level 0x40.
void FileHelpPictures(Render::RenderDeviceImpl& dev);

// The screen white, whatever picture is bound; texturing is left on.
void WhiteScreen(Render::RenderDeviceImpl& dev);

// "publisher/data/integer" of every queued message, the queue emptied.
std::vector<std::string> TakeReportsWithNumbers();

// A layer file of the test's own, loaded into the registry, and a screen
// showing one of its layers with the input state listening to it, the
// widgets' cursor handler counting. The registry is emptied when it goes.
class KitScreen : public LiveLayer
{
public:
    // The layers of the file text; the layer named `shown` is pushed.
    KitScreen(const std::string& layersXml, const std::string& shown);
    ~KitScreen();

    template <class W>
    W* widget(const std::string& name) const
    {
        auto* w = layer ? dynamic_cast<W*>(layer->getWidget(name)) : nullptr;
        EXPECT_NE(w, nullptr) << "no widget \"" << name << "\" of that kind";
        return w;
    }
    void update(float dt) { screen.Update(dt); }

    CountingCursor cursor;

private:
    Core::CursorHandler* savedCursor;
};
