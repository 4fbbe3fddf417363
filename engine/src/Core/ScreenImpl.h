#pragma once
// What the player sees: a stack of layers drawn bottom up, the transitions
// that bring layers on or take them off (fade, slide, zoom, spin), and one
// optional debug layer over everything. It routes input from the top layer
// down and delivers the queued messages to the layers' handlers.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Core/InputState.h"
#include "Core/Message.h"

class Layer;

namespace Core {

// Guards the stack and the transitions; recursive, so end scripts and
// handlers run inside Update may change the stack again.
//
// Lock order, everywhere: ScreenLock first, then the script lock, then the
// resource manager's lock. A thread other than the main one never takes
// ScreenLock while it holds the script lock: its scripted stack changes are
// handed to the main thread (see ScreenImpl), and the layer uploader drops
// the script lock after the layer's "Init" before it queues its transition.
std::recursive_mutex& ScreenLock();
using ScreenLockGuard = std::lock_guard<std::recursive_mutex>;

struct ScreenTransition
{
    enum Kind { Replace = 0, Append = 1, Eliminate = 2 };

    float progress = 0.0f;
    int flags = 0;
    std::string endScript;
    int kind = Replace;
    std::vector<Layer*> layers;
};

// Flags of a transition.
constexpr int kTransitionSelectorMask = 0x007;
constexpr int kTransitionSpin = 0x004;
constexpr int kTransitionSlide = 0x020;
constexpr int kTransitionZoom = 0x040;
constexpr int kTransitionFade = 0x080;
constexpr int kTransitionOneSecond = 0x100;
constexpr int kTransitionEasingMask = 0xE00;
constexpr int kTransitionEaseBounce = 0x200;
constexpr int kTransitionEaseQuad = 0x400;
constexpr int kTransitionEaseElastic = 0x600;

// How the drawing of one transition looks at its progress: pure arithmetic,
// so that it can be checked without a device.
struct TransitionLook
{
    bool fade = false;
    float alpha = 1.0f; // pushed when fade is set
    float zoom = 1.0f;
    float extraAngle = 0.0f;
    bool slide = false;
    float offsetX = 0.0f, offsetY = 0.0f;
};
TransitionLook ComputeTransitionLook(const ScreenTransition& transition, int screenWidth, int screenHeight);

class ScreenImpl : public InputListener
{
public:
    ScreenImpl();
    ~ScreenImpl() override;
    ScreenImpl(const ScreenImpl&) = delete;
    ScreenImpl& operator=(const ScreenImpl&) = delete;

    // ---- changes of the stack at once
    void pushLayer(const std::string& layerName);
    void pushLayer(Layer* layer);
    void popLayer();
    void RemoveLayer(const std::string& layerName);
    void Clear();

    // ---- transitions
    void fadeToLayer(const std::string& layerName, const std::string& endScript, int flags);
    void fadeToLayer(Layer* layer, const std::string& endScript, int flags);
    void appendLayer(const std::string& layerName, const std::string& endScript, int flags);
    void appendLayer(Layer* layer, const std::string& endScript, int flags);
    void eliminateLayers(int count, const std::string& endScript, int flags);
    void eliminateLayer(const std::string& endScript, int flags);
    void eliminateLayer(const std::string& layerName, const std::string& endScript, int flags);
    // Uploads the layer's groups on a worker thread with a GL context of its
    // own; the append is queued only once the uploads are complete.
    void appendLayerThreaded(const std::string& layerName, const std::string& endScript, int flags);

    // ---- queries
    bool isLocked() const;
    bool isLayerOnScreen(const std::string& layerName) const;
    std::string getMainLayerName() const;
    // Null when the stack is too short.
    Layer* getTopLayer() const;
    Layer* getLayerBelowTop() const;
    // Whether the screen still shows the layer or will: on the stack, in a
    // transition, as the debug layer, in the stored snapshot, in a threaded
    // append still uploading, or in a change another thread handed to the
    // main thread. Such a layer must not be deleted.
    bool holdsLayer(const Layer* layer) const;
    void setDebugLayer(const std::string& layerName);
    void setDebugLayer(Layer* layer);

    // ---- messages
    void ProcessMessage(const Message& message);
    void processQueuedMessages();

    void StoreSnapShot();
    void LoadSnapShot();

    // ---- the frame
    void Update(float dt);
    void Draw();
    void DrawDebugInfo(const std::string& fontName);

    // ---- input, in virtual-screen coordinates
    void MouseMove(const IPoint& point) override;
    void MouseDown(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;
    void MouseDoubleClick(const IPoint& point) override;
    void MouseWheel(int delta) override;
    void KeyPress(int key) override;

    // Back to an empty screen without Deinit (tests, restarts).
    void reset();
    // The thread that owns the screen: stack changes asked by other threads
    // while they run scripts are carried out here, at the next Update.
    void setMainThread(std::thread::id id) { mainThread_ = id; }
    bool onMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // Number of threaded appends still uploading.
    int pendingUploads() const;
    // Blocks until no threaded append is uploading any more (tests, shut-down).
    void waitForUploads();

    // ---- state, in the order the engine has always kept it
    std::vector<Layer*> stack;
    Layer* debugLayer = nullptr;
    std::deque<ScreenTransition> transitions;
    std::vector<Layer*> snapshot;
    int savedFadeScreens = 0;
    float transitionTime = 0.5f;

private:
    friend class LayerUploader;

    void clearStack();
    void queueTransition(ScreenTransition transition);
    // Inits the layer on the calling thread; its transition is queued on the main one.
    void initAndQueue(Layer* layer, int kind, const std::string& endScript, int flags);
    void endTransition(ScreenTransition& transition);
    void deinitIfAllowed(Layer* layer);
    void takeOffStack(Layer* layer);
    void runOnMainThread(std::function<void()> change);
    void applyDeferred();
    void drawTransition(const ScreenTransition& transition);

    std::thread::id mainThread_;
    std::mutex deferredLock_;
    std::vector<std::function<void()>> deferred_;
    struct UploadState;
    std::shared_ptr<UploadState> uploads_;
};

// The job of one threaded append: the body of its worker thread.
class LayerUploader
{
public:
    LayerUploader(Layer* layer_, const std::string& endScript_, int flags_) : layer(layer_), endScript(endScript_), flags(flags_) {}
    void operator()();

    Layer* layer;
    std::string endScript;
    int flags;
};

// The one screen; scripts see it as the global "Screen".
extern ScreenImpl screen;

} // namespace Core
