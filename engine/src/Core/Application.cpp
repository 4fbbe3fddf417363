#include "Core/Application.h"
#include "Core/ResourceManagerImpl.h"
#include "MM/Manager.h"
#include "Render/DecodeBuffers.h"
#include "Render/PictureInfoCache.h"
#include "Render/ResourceFactory.h"

#include <cstdlib>
#include <optional>
#include <thread>

#include <sys/utsname.h>

#include "Core/ControllerManager.h"
#include "Core/Cursor.h"
#include "Core/EffectsContainer.h"
#include "Core/GUIManager.h"
#include "Core/ScreenImpl.h"
#include "Core/GameSpeed.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/LuaThread.h"
#include "Core/MessageManager.h"
#include "Core/NoticeBox.h"
#include "Core/PlayLink.h"
#include "Core/PlayerNotices.h"
#include "Core/Process.h"
#include "Core/TimeMachine.h"
#include "Core/WidgetCreators.h"
#include "Core/Window.h"
#include "GUI/Widget.h"
#include "Platform/Cursor.h"
#include "Platform/Memory.h"
#include "Platform/MessageBox.h"
#include "Platform/Process.h"
#include "Platform/UploadContext.h"
#include "Platform/VideoSubsystem.h"
#include "Render/RenderDeviceInterface.h"
#include "math/Color.h"
#include "math/Vector3.h"

namespace Core {

Application* application = nullptr;
const char* const kPlayLinkFile = "..\\play.url";

namespace {

std::string KernelVersion()
{
    utsname name{};
    if (uname(&name) != 0)
        return "unknown";
    // "6.1.0-18-amd64" gives major, minor and build as three decimals.
    int major = 0, minor = 0, build = 0;
    std::sscanf(name.release, "%d.%d.%d", &major, &minor, &build);
    return std::string(name.sysname) + " " + std::to_string(major) + "." + std::to_string(minor) + "." +
           std::to_string(build);
}

// What of the window's events reaches the game while its message box is
// up: the pointer moves, keys come up, and the window keeps its size and
// focus; presses and keys going down are the box's alone. A button the game
// saw go down and that comes up over the box is released for the game once
// the box is gone, where the pointer is then, so that nothing stays held for
// it and its next press counts.
class EventsUnderTheBox
{
public:
    explicit EventsUnderTheBox(Window& window) : window_(window) {}

    void pass(const Platform::Event& event)
    {
        using Platform::EventType;
        switch (event.type) {
        case EventType::LeftButtonUp:
        case EventType::RightButtonUp:
            (event.type == EventType::LeftButtonUp ? leftRelease_ : rightRelease_) = event;
            [[fallthrough]];
        case EventType::LeftButtonDown:
        case EventType::RightButtonDown:
            // Where the box hears the button.
            inputState.OnMouse(event.x, event.y);
            pointer_ = event;
            break;
        case EventType::MouseMove:
            pointer_ = event;
            [[fallthrough]];
        case EventType::KeyUp:
        case EventType::Size:
        case EventType::Activate:
        case EventType::Deactivate:
            window_.HandleMessage(event);
            break;
        default:
            break;
        }
    }

    // With the game's input listener back; a release of a button the game
    // did not hear go down changes nothing.
    void releaseHeldButtons()
    {
        for (std::optional<Platform::Event>* release : {&leftRelease_, &rightRelease_}) {
            if (!*release)
                continue;
            (*release)->x = pointer_.x;
            (*release)->y = pointer_.y;
            window_.HandleMessage(**release);
            release->reset();
        }
    }

private:
    Window& window_;
    std::optional<Platform::Event> leftRelease_, rightRelease_;
    Platform::Event pointer_;
};

} // namespace

Application::Application(void* instance_, int showCommand_, bool fullScreen_, LoadListener* loadListener_)
    : fullScreen(fullScreen_), instance(instance_), showCommand(showCommand_), loadListener(loadListener_),
      pacer(timer)
{
    SeedRandomFromCounter();
    application = this;
    Render::DecodeBuffers::Instance();
    Render::LoadGfxFileInfo();
    // The engine's own factory serves until the game installs its own.
    TheResourceFactory();
}

Application::~Application()
{
    if (saveFileInfo) {
        Render::SaveGfxFileInfo();
        ResourceManagerImpl::Instance().SaveParticleGroups();
    }
    window.reset();
    if (application == this)
        application = nullptr;
}

void Application::Update(float) {}

void Application::RegisterScriptInterface()
{
    RegisterEngineBindings(MainLuaState);
}

void Application::OnLoadProgress()
{
    const int counted = ++loadedCount;
    if (loadListener)
        loadListener->OnLoadProgress(counted);
}

void Application::RegisterWidgetCreators() { RegisterEngineWidgetCreators(); }

void Application::SetFullScreen(bool) {}
void Application::LoadingLoop() {}
void Application::PushLoadScreen() {}
void Application::LoadScripts() {}
void Application::DrawBeforeScreen() {}
void Application::DrawAfterScreen() {}
void Application::DrawInWindowSpace() {}
void Application::DrawDevInfo() {}
void Application::OnWindowModeSwitched() {}
bool Application::IsDeveloperBuild() const { return false; }

void Application::DrawInactiveOverlay()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->EnableTexturing(false);
    device->SetColor(Color(0, 0, 0, 175));
    const std::uint32_t veil = device->GetColorArgb();
    const float w = static_cast<float>(virtualWidth);
    const float h = static_cast<float>(virtualHeight);
    device->DrawQuad(math::Vector3(0, 0, 0), math::Vector3(w, 0, 0), math::Vector3(0, h, 0), math::Vector3(w, h, 0),
                     veil, veil, veil, veil, 0.0f, 1.0f, 0.0f, 1.0f);
    device->SetColor(Color(255, 255, 255, 255));
    device->EnableTexturing(true);
}

void Application::SetInactive(bool inactive_)
{
    inactive = inactive_;
    inputState.setInactive(inactive_);
    MM::Manager::Instance().SetPause(inactive_);
    if (!inactive_)
        timer.Restart();
}

void Application::EndLoading() { loading = false; }

void Application::Start(bool threaded)
{
    globalLog.WriteColored("Application start!", "Green");
    MM::Manager::Instance().StartThread();
    loadedCount = 0;
    screen.setMainThread(std::this_thread::get_id());
    inputState.setListener(&screen);
    RegisterWidgetCreators();
    LuaInit();
    RegisterScriptInterface();

    window = std::make_unique<Window>(*this, !fullScreen, applicationName, windowClassName);
    if (!window->isOpen()) {
        // Nothing to show the game in: the start ends here and Run returns.
        window.reset();
        return;
    }
    LogSystemInfo();
    LoadKeyMap();

    texturedCursor = customCursor;
    if (cursor) {
        cursor->Load();
        GUI::Widget::setCursorHandler(cursor);
    }
    systemCursors = std::make_unique<Platform::SystemCursors>();
    systemCursors->set(Platform::SystemCursor::Arrow);

    running = true;
    starting = true;
    LoadingLoop();
    starting = false;
    if (!running)
        return;

    PushLoadScreen();
    if (threaded) {
        // The scripts load resources while the loop draws: their textures go
        // up in the worker's own context, complete before loading ends.
        loadContext = std::make_unique<Platform::UploadContext>();
        if (!loadContext->isValid())
            LogError("Threaded loading without a context of its own: " + loadContext->error());
        std::thread([this, context = loadContext.get()] {
            SeedRandomFromCounter();
            const bool uploads = context->isValid() && context->begin();
            LoadScripts();
            if (uploads)
                context->finish();
            EndLoading();
        }).detach();
    } else {
        LoadScripts();
        EndLoading();
    }
    if (inactive && !loading)
        Draw();
}

void Application::Run()
{
    if (!running || !window)
        return;
    pacer.begin();
    controllerManager.FlushAdded();
    StartEffectObserver(controllerManager);

    bool keepRunning = true;
    do {
        keepRunning = running;
        Platform::Event event;
        bool taken;
        if (inactive && !loading && running) {
            window->waitEvent(event); // a failed wait counts as a taken message
            taken = true;
        } else {
            taken = window->pollEvent(event);
        }

        if (taken) {
            if (cursor)
                cursor->SetNormal();
            if (event.type == Platform::EventType::Quit) {
                keepRunning = false;
                running = false;
            } else if (event.type != Platform::EventType::None) {
                window->HandleMessage(event);
            }
        } else {
            runFrame();
        }
        if (!loading)
            LuaGcStep();
        // A stop request inside this turn ends the loop after it.
        if (!running)
            keepRunning = false;
    } while (keepRunning);

    // Loading has ended (a stop while loading never gets here), so the
    // worker is done with its context.
    loadContext.reset();
    window.reset();
}

void Application::runFrame()
{
    // A lost device resets itself; until then nothing is updated or drawn.
    if (Render::device && Render::device->CheckDeviceLost())
        return;
    applyPendingModeSwitch();
    screen.processQueuedMessages();
    if (controllerManager.hasAdded())
        controllerManager.FlushAdded();

    const float dt = pacer.frameTime(gameSpeed.Factor(), maxFps);

    timeMachine.Update(dt);
    Update(dt);
    screen.Update(dt);
    controllerManager.update(dt);
    if (!loading)
        luaThreadManager.update(dt);
    if (cursor)
        cursor->Update(dt);

    if (controllerManager.hasAdded())
        controllerManager.FlushAdded();
    Draw();
    pacer.countFrame();
    // What the player must be told waits for a frame with the window up, and
    // shows over it; the frame after the box is as long as a frame may be,
    // no longer.
    tellWaitingNotices();
    if (controllerManager.hasAdded())
        controllerManager.FlushAdded();
    messageManager.FlushDeferred();
}

void Application::tellWaitingNotices()
{
    constexpr float kScreenComesIn = 1.0f;
    if (!runClockStarted) {
        runClockStarted = true;
        runClock.Restart();
    }
    if (runClock.Elapsed() < kScreenComesIn)
        return;
    for (const std::string& text : PlayerNotices::Instance().TakeWaiting())
        if (!tellPlayer(text))
            return;
}

bool Application::tellPlayer(const std::string& text)
{
    const std::string told = "Told the player: " + text;
    NoticeBox box;
    // Without a screen nobody could answer it, and without its font the
    // game cannot write it: the system's box (or stderr) serves then.
    if (!window || Platform::VideoSubsystem::isHeadless() || !box.Layout(text)) {
        globalLog.WriteColored(told, "DarkBlue");
        Platform::ShowMessageBox(applicationName, text, Platform::MessageBoxKind::Warning,
                                 window ? &window->platformWindow() : nullptr);
        return true;
    }
    // The game under the box holds still and hears nothing of the mouse.
    InputListener* listener = inputState.listener();
    inputState.setListener(nullptr);
    shownNotice = &box;
    bool shown = false;
    EventsUnderTheBox under(*window);
    const NoticeBox::Answer answer = box.Run(
        [&] {
            Draw();
            // The log says so once the box is on the screen.
            if (!shown)
                globalLog.WriteColored(told, "DarkBlue");
            shown = true;
        },
        [this](Platform::Event& event) { return window && window->waitEvent(event); },
        [&under](const Platform::Event& event) { under.pass(event); }, [] { return inputState.GetMousePos(); });
    shownNotice = nullptr;
    inputState.setListener(listener);
    under.releaseHeldButtons();
    if (window && box.TypedCharacter() != 0)
        window->DropNextCharacter(box.TypedCharacter());
    if (answer == NoticeBox::Answer::Close) {
        RequestStop();
        return false;
    }
    if (answer == NoticeBox::Answer::Quit) {
        running = false;
        return false;
    }
    return true;
}

void Application::applyPendingModeSwitch()
{
    if (!window || !window->pendingModeSwitch)
        return;
    const bool toFullScreen = window->isWindowed() != 0;
    SetFullScreen(toFullScreen);
    // A program that clears the mark has answered the request itself (a
    // screensaver ends instead): the window keeps its mode.
    if (window && window->pendingModeSwitch)
        window->SetFullscreen(toFullScreen ? 0 : 1);
    if (window)
        window->pendingModeSwitch = false;
}

void Application::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!window || !device)
        return;
    device->SetFullViewport();
    device->BeginFrame();
    device->SetScreenViewport();
    device->Begin2D();
    DrawBeforeScreen();
    screen.Draw();
    DrawAfterScreen();
    if (shownNotice)
        shownNotice->Draw(inputState.GetMousePos());
    if (inactive && !loading)
        DrawInactiveOverlay();
    const FRect r = device->GetScreenRect();
    if (device->IsTallScreen() || device->IsWideScreen()) {
        device->SetOrtho(r.xStart + r.xEnd, r.yStart + r.yEnd, -1000.0f, 1000.0f);
        device->Translate(math::Vector3(r.xStart, r.yStart, 0.0f));
        device->SetFullViewport();
        DrawInWindowSpace();
    }
    if (cursor)
        texturedCursor = DrawCursor(*cursor, fullScreen, customCursor, window->IsMouseInClient(), systemCursors.get());
    if (drawDevInfo)
        DrawDevInfo();
    device->End2D();
    device->EndFrame();
    device->Present();
    pacer.waitAfterDraw();
}

void Application::RequestStop()
{
    OpenPlayLinkOnce(kPlayLinkFile);
    if (loading) {
        // Nothing is saved or shut down during the start-up load; a worker
        // may still be loading, so no static destructors run either.
        std::_Exit(0);
    }
    running = false;
    starting = false;
}

void Application::DestroyWindow()
{
    if (window)
        window->Destroy();
}

void Application::Shutdown()
{
    // A desktop opener still running may end after the log and the
    // player's notices are gone: what it reports from now on is dropped.
    Platform::CloseProcessWatches();
    MM::Manager::Instance().Shutdown();
    // Uploaders still running hold layers of the registry and upload
    // textures. The layers go before the textures: their widgets keep the
    // textures the manager hands out (a bone's picture, an effect's) until
    // they are deleted.
    screen.waitForUploads();
    screen.reset();
    guiManager.clear();
    ResourceManagerImpl::Instance().DestroyTextures();
    globalLog.WriteColored("Application shutdown!", "DarkBlue");
    Platform::ShowSystemCursor(true);
}

void Application::LogSystemInfo()
{
    globalLog.WriteColored("System information", "Blue");
    globalLog.WriteLine("OS: " + KernelVersion());
    Platform::SystemMemory memory;
    Platform::ReadSystemMemory(memory);
    globalLog.WriteLine("Memory: " + std::to_string(memory.totalPhysicalBytes / 1024) + "K total, " +
                        std::to_string(memory.availablePhysicalBytes / 1024) + "K free");
    if (Render::device)
        Render::device->LogDriverInfo();
}

void Application::LoadKeyMap() { LoadKeyMapFile("KeyMap.xml", keyScripts); }

} // namespace Core
