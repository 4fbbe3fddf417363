#include "App/MyApplication.h"

#include "App/GameInfo.h"
#include "App/GameScriptInterface.h"
#include "App/LayerWidgets.h"
#include "App/VevezResourceFactory.h"
#include "Core/Cursor.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/StringUtils.h"
#include "Core/Window.h"
#include "GUI/Widget.h"
#include "Menus/MyCursor.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"

namespace {

// Right edge of the developer overlay on the 1024-wide virtual screen.
const float kDevInfoRight = 1010.0f;
const int kAlignRight = 1;
const int kAlignCentre = 2;

} // namespace

MyApplication::MyApplication(void* instance, int showCommand, bool fullScreen)
    : Core::Application(instance, showCommand, fullScreen, nullptr), gameCursor(std::make_unique<MyCursor>()),
      engineCursor(Core::cursor), screensaverWake(Core::screen)
{
    Core::cursor = gameCursor.get();
    // The factory that counts uploads for the load screen; the one installed
    // before goes.
    InstallResourceFactory(std::make_unique<VevezResourceFactory>());

    gameInfo->setString("local:ActivePlayer", gameInfo->getName());
    gameInfo->setString("local:DogName", gameInfo->GetDogName());
    gameInfo->setString("local:NoSuchText", "");
    Core::ResourceManagerImpl::Instance().RefreshTexts();
}

MyApplication::~MyApplication()
{
    // Shut-down has emptied the layer registry by now: whatever the save
    // tells scenes goes by name and finds none, never a freed layer.
    gameInfo->Save();
    delete loadListener;
    loadListener = nullptr;
    if (GUI::Widget::cursorHandler() == gameCursor.get())
        GUI::Widget::setCursorHandler(engineCursor);
    if (Core::cursor == gameCursor.get())
        Core::cursor = engineCursor;
    if (Core::inputState.listener() == &screensaverWake)
        Core::inputState.setListener(&Core::screen);
}

void MyApplication::Update(float dt) { gameInfo->UpdatePlayTime(dt); }

void MyApplication::RegisterScripts() { RegisterGameScripts(Core::MainLuaState); }

void MyApplication::SetFullScreen(bool fullScreen)
{
    if (gameInfo->IsScreenSaver()) {
        // The screensaver has no windowed mode: the key ends it instead, and
        // the window keeps the mode the start gave it.
        Core::globalLog.Error("alt+enter");
        Core::messageManager.putMessage(Message("CloseWindow"));
        if (Core::Window* w = getWindow())
            w->pendingModeSwitch = false;
        return;
    }
    gameInfo->setBool("FullScreen", fullScreen);
    if (!Core::guiManager.hasLayer("Shop"))
        return;
    // The options' check box follows the switch.
    if (Layer* options = Core::guiManager.getLayer("Options"))
        if (GUI::Widget* box = options->getWidget("Fullscreen"))
            box->AcceptMessage(Message("SetState", fullScreen ? "1" : "0"));
}

void MyApplication::DrawPaused()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // A missing text is logged by the lookup, which runs again next frame.
    if (pausedText.getSource().empty())
        pausedText.assign(*Core::ResourceManagerImpl::Instance().GetText("PAUSED"));
    Core::Application::DrawInactiveOverlay();
    Render::SetCurrentFont("BigMoney");
    Render::PrintStringF(device->GetWidth() / 2.0f, device->GetHeight() / 2.0f, pausedText.getText(), 1.0f,
                         kAlignCentre, false, false);
}

void MyApplication::DrawDevInfo()
{
    if (!gameInfo->getBool("DevMode"))
        return;
    Render::SetCurrentFont("arial");
    Render::PrintStringF(kDevInfoRight, 750.0f, "fps " + Core::IntToString(getFps()), 1.0f, kAlignRight, false,
                         false);
    const int memory = Render::device ? Render::device->GetUsedVideoMemoryMb() : 0;
    Render::PrintStringF(kDevInfoRight, 735.0f, "mem " + Core::IntToString(memory), 1.0f, kAlignRight, false, false);
}

void MyApplication::OnActivate(bool inactive)
{
    Core::Application::SetInactive(inactive);
    if (Core::guiManager.hasLayer("MoviePlayer"))
        SendToLayerWidget("MoviePlayer", "MoviePlayerWidget", Message(inactive ? "Pause" : "Unpause"));
}

void MyApplication::OnExit()
{
    gameInfo->Save();
    Shutdown();
}
