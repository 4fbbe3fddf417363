// The game's three start steps: the loading loop over the splashes while
// the preload script runs on its own thread, the load screen, and the
// logic scripts with the start script.
#include "App/MyApplication.h"

#include <chrono>
#include <thread>

#include "App/GameInfo.h"
#include "App/LayerWidgets.h"
#include "Core/ControllerManager.h"
#include "Core/Cursor.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/Process.h"
#include "Core/ScreenImpl.h"
#include "Core/Window.h"
#include "GUI/Widget.h"
#include "Platform/UploadContext.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const char* const kSplashesFile = "Splashes.xml";
const char* const kSplashesLayer = "Splashes";
const char* const kSplashesWidget = "Splashes";
const char* const kGuiScript = "gui.lua";
const char* const kPreloadScript = "Preload_Start.lua";
const char* const kLoadScreenLayer = "LoadScreen";
const char* const kStartScript = "start.lua";
const char* const kScreensaverStartScript = "start_ss.lua";
const float kMaxFrameTime = 0.1f;

// In the order they build on each other.
const char* const kLogicScripts[] = {
    "history.lua",        "Dialog_Logic.lua",     "Radur.lua",           "Tom.lua",
    "Linda.lua",          "Person_Logic.lua",     "SomeMult.lua",        "LongAction.lua",
    "LP_Logic.lua",       "TalkGood.lua",         "Tom_ActiveTalk.lua",  "Radur_ActiveTalk.lua",
    "Linda_ActiveTalk.lua", "SkeletalAnimation.lua", "VevezISpy_Logic.lua",
};

} // namespace

void MyApplication::ThreadPreloadLoader::operator()() const
{
    Core::SeedRandomFromCounter();
    // The script loads resources while the main thread draws: their
    // textures go up in this thread's context, complete before "done".
    const bool uploads = context_ && context_->isValid() && context_->begin();
    Core::Include(kPreloadScript);
    if (uploads)
        context_->finish();
    done_->store(true);
}

void MyApplication::LoadingLoop()
{
    Core::guiManager.LoadLayers(kSplashesFile);
    Layer* splashes =
        Core::guiManager.hasLayer(kSplashesLayer) ? Core::guiManager.getLayer(kSplashesLayer) : nullptr;
    if (splashes)
        Core::screen.pushLayer(splashes);
    // Only the splash widget ends the splashes, clearing the start-up flag
    // after its last picture; without it nothing would.
    const bool splashWidget = splashes && splashes->getWidget(kSplashesWidget);
    if (!splashWidget) {
        Core::LogError("Splashes", std::string("No widget \"") + kSplashesWidget + "\" in a layer \"" +
                                       kSplashesLayer + "\" of " + kSplashesFile +
                                       ": the start goes on without splashes");
        starting = false;
    }

    Core::Include(kGuiScript);
    if (loadListener)
        loadListener->OnLoadProgress(loadedCount);

    timer.Restart();
    preloadDone = false;
    // Made here, where the drawing context is current, so the two share.
    Platform::UploadContext uploadContext;
    if (!uploadContext.isValid())
        Core::LogError("Preload without a context of its own: " + uploadContext.error());
    std::thread preload{ThreadPreloadLoader(&preloadDone, &uploadContext)};

    using Clock = std::chrono::steady_clock;
    quitWhileLoading = false;
    bool keepLooping = true;
    for (;;) {
        if (!keepLooping && preloadDone)
            break;
        keepLooping = starting;
        if (quitWhileLoading && !preloadDone &&
            std::chrono::duration<float>(Clock::now() - quitTime).count() > kPreloadGraceSeconds) {
            Core::LogError("Loading", std::string(kPreloadScript) +
                                          " is still running 5 s after the quit: the program ends without it");
            // Still loading: the stop ends the process at once.
            RequestStop();
        }

        Platform::Event event;
        if (window->pollEvent(event)) {
            if (Core::cursor)
                Core::cursor->SetNormal();
            if (TakeLoadingEvent(event))
                keepLooping = false;
            continue;
        }
        if (Render::device && Render::device->CheckDeviceLost())
            continue;
        applyPendingModeSwitch();
        if (Core::controllerManager.hasAdded())
            Core::controllerManager.FlushAdded();
        float dt = timer.Elapsed();
        if (dt > kMaxFrameTime)
            dt = kMaxFrameTime;
        timer.Restart();
        Core::screen.Update(dt);
        drawLoadingFrame();
        if (Core::controllerManager.hasAdded())
            Core::controllerManager.FlushAdded();
    }

    Core::screen.Clear();
    if (splashWidget)
        SendToLayerWidget(kSplashesLayer, kSplashesWidget, Message("Release"));
    preload.join();
}

bool MyApplication::TakeLoadingEvent(const Platform::Event& event)
{
    // Closing the window is the player's quit too: the saved state was
    // loaded before the window opened, and the exit saves it.
    if (event.type != Platform::EventType::Quit && !Core::Window::IsCloseRequest(event)) {
        if (event.type != Platform::EventType::None && window)
            window->HandleMessage(event);
        return false;
    }
    running = false;
    // The splashes end with the quit, so the loop ends as soon as the
    // preload script is done.
    starting = false;
    if (!quitWhileLoading) {
        quitWhileLoading = true;
        quitTime = std::chrono::steady_clock::now();
    }
    return true;
}

void MyApplication::drawLoadingFrame()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->SetFullViewport();
    device->BeginFrame();
    device->SetScreenViewport();
    device->Begin2D();
    Core::screen.Draw();
    device->End2D();
    device->EndFrame();
    device->Present();
}

void MyApplication::PushLoadScreen()
{
    // From here on a screensaver ends at the user's first input, whichever
    // screen its scripts show.
    Core::inputState.setListener(&screensaverWake);
    // The scripts that ran so far have loaded it; a missing one is logged.
    if (Layer* layer = Core::guiManager.getLayer(kLoadScreenLayer))
        Core::screen.pushLayer(layer);
}

void MyApplication::LoadScripts()
{
    // Each script reports its own failures; the next one runs regardless.
    for (const char* script : kLogicScripts)
        Core::Include(script);
    Core::Include(gameInfo->IsScreenSaver() ? kScreensaverStartScript : kStartScript);
}
