#pragma once
// The frame every program on the engine derives from: it owns the main
// window, the frame timer and the key scripts, runs the start-up, the main
// message-and-frame loop with its frame limit, the drawing of a frame and the
// shut-down. Programs fill in the start steps and drawing hooks by
// overriding the virtual operations.
#include <atomic>
#include <memory>
#include <string>

#include "Core/FramePacer.h"
#include "Core/KeyMap.h"
#include "Core/Timer.h"

struct lua_State;
class TiXmlElement;
class LayerObject;

namespace Platform {
class SystemCursors;
class UploadContext;
}

namespace Core {

class NoticeBox;
class Window;

// Told of every load-progress step.
class LoadListener
{
public:
    virtual ~LoadListener() = default;
    virtual void OnLoadProgress(int loadedCount) = 0;
};

class Application
{
public:
    // instance and showCommand are kept for the window; the program has no
    // use for them here.
    Application(void* instance, int showCommand, bool fullScreen, LoadListener* loadListener);
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // ---- hooks, in the order the engine knows them
    virtual void Update(float dt);
    virtual void RegisterScriptInterface();
    virtual void OnLoadProgress();
    virtual void RegisterWidgetCreators();
    // A new cut-scene layer object for the element's tag, named by its
    // "name"; null without "name" or for a tag of no kind.
    virtual LayerObject* CreateLayerObject(const TiXmlElement* element);
    virtual void SetFullScreen(bool fullScreen);
    virtual void LoadingLoop();
    virtual void PushLoadScreen();
    virtual void LoadScripts();
    virtual void DrawBeforeScreen();
    virtual void Draw();
    virtual void DrawAfterScreen();
    virtual void DrawInactiveOverlay();
    virtual void DrawInWindowSpace();
    virtual void DrawDevInfo();
    virtual void SetInactive(bool inactive);
    virtual void EndLoading();
    virtual void OnWindowModeSwitched();
    // Nothing in the engine asks it.
    virtual bool IsDeveloperBuild() const;

    // ---- the life of the program
    void Start(bool threaded);
    void Run();
    void Shutdown();
    // The first request opens "..\play.url"; during the start-up load the
    // process ends at once, otherwise the loop ends after this turn.
    void RequestStop();
    void DestroyWindow();
    void LogSystemInfo();
    void LoadKeyMap();

    bool isLoading() const { return loading; }
    bool isRunning() const { return running; }
    bool isStarting() const { return starting; }
    // The start-up splashes are over: a loading loop that waits on the
    // start-up flag may end.
    void clearStarting() { starting = false; }
    bool isInactive() const { return inactive; }
    int getFps() const { return pacer.fps(); }
    int getLoadedCount() const { return loadedCount; }
    Window* getWindow() const { return window.get(); }
    Timer& getTimer() { return timer; }
    FramePacer& getPacer() { return pacer; }

    // ---- settings the program sets before Start
    bool fullScreen;
    bool texturedCursor = false;
    KeyScripts keyScripts;
    bool saveFileInfo = true;
    bool customCursor = false;
    bool drawDevInfo = false;
    int maxFps = 100;
    std::string registryKey = "Please change setting reg key";
    std::string applicationName = "Please change application name";
    std::string windowClassName = "Please change window name";
    int virtualWidth = 1024;
    int virtualHeight = 768;
    bool forceNativeResolution = false;

protected:
    bool loading = true;
    std::unique_ptr<Window> window;
    void* instance;
    int showCommand;
    // Raised by the resource readers on the preload thread while the load
    // screen reads it on the main thread every frame.
    std::atomic<int> loadedCount{0};
    std::unique_ptr<Platform::SystemCursors> systemCursors;
    bool running = false;
    LoadListener* loadListener;
    bool inactive = false;
    bool starting = false;
    Timer timer;
    FramePacer pacer;

    // A mode switch the user asked for: the program is told the new mode,
    // then the window switches. Nothing when none is pending.
    void applyPendingModeSwitch();

private:
    void runFrame();
    // What waits for the player, each text in the game's box over the frame
    // just drawn; a request to end the program while one is up ends it, as
    // OK and then that request would.
    void tellWaitingNotices();
    // False when the program is to end instead.
    bool tellPlayer(const std::string& text);

    // The box up now, drawn over the frame; null when none.
    const NoticeBox* shownNotice = nullptr;
    // Runs from the main loop's first frame: the first box waits until the
    // screen has come in (it fades in from black).
    Timer runClock;
    bool runClockStarted = false;

    // The threaded start's worker uploads in a context of its own, made
    // here on the main thread and dropped here once the loop has ended.
    std::unique_ptr<Platform::UploadContext> loadContext;
};

// The one application of the process, set by its constructor.
extern Application* application;

// The file opened at the first stop request.
extern const char* const kPlayLinkFile;

} // namespace Core
