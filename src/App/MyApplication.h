#pragma once
// The game's application: the engine's frame with the game's cursor, its
// widget kinds and script interface, its loading phase (splashes while a
// worker runs the preload script, then the load screen and the logic
// scripts), play time counted every frame, the "PAUSED" veil, the developer
// overlay, the window-mode switch, the screensaver's wake-up and the save at
// exit.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "App/ScreensaverWake.h"
#include "Core/Application.h"
#include "GUI/TText.h"

class MyCursor;
namespace Core {
class Cursor;
}
namespace Platform {
class UploadContext;
struct Event;
}

class MyApplication : public Core::Application
{
public:
    // Installs the game cursor and puts the active player's name, the dog's
    // name and an empty "NoSuchText" into the texts.
    MyApplication(void* instance, int showCommand, bool fullScreen);
    // Saves the game state once more and gives the engine its cursor back.
    ~MyApplication() override;

    // ---- the game's operations in the engine's slots
    void Update(float dt) override;
    void SetFullScreen(bool fullScreen) override;
    void LoadingLoop() override;
    void PushLoadScreen() override;
    void LoadScripts() override;
    void DrawDevInfo() override;

    // The game's widget and controller kinds, then the engine's widget kinds.
    void RegisterTypes();
    // The game's script interface with the engine's inside it.
    void RegisterScripts();
    // The veil over the inactive window, with "PAUSED" in its middle.
    void DrawPaused();
    // The engine's pause, then a running cut-scene pauses or resumes.
    void OnActivate(bool inactive);
    // Saves the game state (never in screensaver mode), then the engine's
    // shut-down. Once, after the main loop.
    void OnExit();

    // The preload script "Preload_Start.lua", run on its own thread with
    // its own generator and upload context; the flag tells the loading loop
    // that it has finished.
    class ThreadPreloadLoader
    {
    public:
        ThreadPreloadLoader(std::atomic<bool>* done, Platform::UploadContext* context)
            : done_(done), context_(context)
        {
        }
        void operator()() const;

    private:
        std::atomic<bool>* done_;
        Platform::UploadContext* context_;
    };

    // One window event of the loading loop; true when it asks the game to
    // quit (the system's quit, the window's close box, Alt+F4), which ends
    // the loop once the preload script is done and leaves the save to the
    // exit. Other events go to the window as in the main loop.
    bool TakeLoadingEvent(const Platform::Event& event);

    // The first start step gives up waiting for the preload script this
    // long after a quit, and ends the process as a stop while loading does.
    static constexpr float kPreloadGraceSeconds = 5.0f;

protected:
    // The engine's hooks, each handed to the game's operation of that slot.
    void RegisterWidgetCreators() override { RegisterTypes(); }
    void RegisterScriptInterface() override { RegisterScripts(); }
    void DrawInactiveOverlay() override { DrawPaused(); }
    void SetInactive(bool inactive) override { OnActivate(inactive); }

private:
    // One frame of the loading loop: the screen, drawn as the engine draws
    // it, without cursor, veil or overlays.
    void drawLoadingFrame();

    TText pausedText;
    std::atomic<bool> preloadDone{false};
    // A quit while the preload script runs, and when it came.
    bool quitWhileLoading = false;
    std::chrono::steady_clock::time_point quitTime;
    std::unique_ptr<MyCursor> gameCursor;
    Core::Cursor* engineCursor;
    // In front of the screen from the load screen on.
    ScreensaverWake screensaverWake;
};
