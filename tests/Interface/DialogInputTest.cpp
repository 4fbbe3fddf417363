// The road of a key from the window to a script: a layer file with a dialog
// window, whose handler script sends it "SetParam"; Space and Enter as the
// window's key events reach that handler as the tutorial's ("Train-OK",
// "press"), a click beside the bubble too, other keys not at all.
#include <gtest/gtest.h>

#include "App/GameFixture.h"
#include "Core/Application.h"
#include "App/GameTypeCreators.h"
#include "Core/WidgetFactory.h"
#include "Core/Window.h"
#include "DialogTestSupport.h"
#include "People/Portrait.h"
#include "Support/PlatformEvents.h"

namespace {

using Platform::EventType;

// The frame the window needs; it has no screen, scripts or loading of its own.
class KeyApplication : public Core::Application
{
public:
    KeyApplication() : Core::Application(nullptr, 1, false, nullptr) { saveFileInfo = false; }
    void RegisterScriptInterface() override {}
    void LoadScripts() override {}
    void Draw() override {}
};

const char* const kLayers =
    "<Layers><Layer name='DlgInput'><Script>DlgInputHandler</Script><Controls>"
    "<DialogWindow name='DialogWindow' continue='true' continueWithoutButton='true' textId=''>"
    "<pos x='400' y='300'/></DialogWindow></Controls></Layer></Layers>";

const char* const kHandler =
    "dlgInputSeen = {}\n"
    "function DlgInputHandler(m)\n"
    "  if m:is('Layer', 'Init') then\n"
    "    local param = Message('SetParam')\n"
    "    param:getVariables():setString('text', 'dlgShort')\n"
    "    param:getVariables():setFloat('timeSpeak', 2.5)\n"
    "    GUI:getLayer('DlgInput'):getWidget('DialogWindow'):AcceptMessage(param)\n"
    "  else\n"
    "    table.insert(dlgInputSeen, m:getPublisher() .. '/' .. m:getData())\n"
    "  end\n"
    "end\n";

class DialogInput : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        EnsureGameScripting();
        Core::DoString(kHandler);
        WidgetFactory::Register("DialogWindow", &CreateGameWidget<DialogWindow>);
        app.EndLoading();
        window = std::make_unique<Core::Window>(app, true, "dialog input", "DialogInputTestClass");
        ASSERT_TRUE(window->isOpen());
        open(kLayers);
    }
    // The layers of the file text, the dialog layer shown.
    void open(const std::string& layers)
    {
        kit.reset();
        kit = std::make_unique<KitScreen>(layers, "DlgInput");
        dialog = kit->widget<DialogWindow>("DialogWindow");
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        kit.reset();
        window.reset();
        DialogTest::TearDown();
    }
    std::string seen()
    {
        kit->screen.processQueuedMessages();
        Core::DoString("dlgInputSeen2 = table.concat(dlgInputSeen, ' '); dlgInputSeen = {}");
        return LuaGlobal<std::string>("dlgInputSeen2");
    }

    KeyApplication app;
    std::unique_ptr<Core::Window> window;
    std::unique_ptr<KitScreen> kit;
    DialogWindow* dialog = nullptr;
};

TEST_F(DialogInput, SpaceAndEnterFromTheWindowReachTheHandlerAsTheContinueButton)
{
    EXPECT_EQ(dialog->GetState(), DialogWindow::kShowing) << "the script's \"SetParam\" showed it";
    ASSERT_NE(dialog->GetText(), nullptr);
    EXPECT_EQ(dialog->GetText()->getText(), TextOf("dlgShort"));

    window->HandleMessage(KeyEvent(EventType::KeyDown, 32));
    window->HandleMessage(CharEvent(32));
    EXPECT_EQ(seen(), "Train-OK/press");
    window->HandleMessage(KeyEvent(EventType::KeyDown, 13));
    window->HandleMessage(CharEvent(13));
    EXPECT_EQ(seen(), "Train-OK/press Enter/") << "Enter also gives the engine's own message";
    window->HandleMessage(KeyEvent(EventType::KeyDown, 'X'));
    window->HandleMessage(CharEvent('x'));
    EXPECT_EQ(seen(), "");
}

TEST_F(DialogInput, AClickBesideTheBubbleContinuesOnceItHasShownHalfASecond)
{
    kit->click(100, 100);
    EXPECT_EQ(seen(), "") << "too early";
    kit->update(0.6f);
    kit->click(450, 350);
    EXPECT_EQ(seen(), "") << "on the window";
    kit->click(100, 100);
    EXPECT_EQ(seen(), "Train-OK/press");
}

TEST_F(DialogInput, OnceTheFaceHasSpokenItsEyesFollowTheMouseOfTheWindow)
{
    FacesFolder faces;
    std::string layers = kLayers;
    layers.replace(layers.find("<pos "), 0, "<Avatar Left='false' name='Ann' speechPause='0'/>");
    open(layers);
    ASSERT_NE(dialog->GetPortrait(), nullptr);
    ASSERT_TRUE(dialog->HasAvatar());
    for (int step = 0; step < 40; ++step)
        kit->update(0.1f);
    ASSERT_EQ(dialog->GetPortrait()->mode, Portrait::kIdle) << "the talk of 2.5 seconds is over";

    // The platform's window counts y downward from its top row.
    for (int x : {1000, 10}) {
        window->HandleMessage(MouseEvent(EventType::MouseMove, x, 767 - 340));
        const float look = dialog->GetPortrait()->eyes.look.x;
        EXPECT_TRUE(x > 500 ? look > 0.5f : look < -0.5f) << "mouse at " << x << ", eyes at " << look;
    }
}

} // namespace
