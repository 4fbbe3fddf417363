#include "Core/ScreenImpl.h"

#include <algorithm>
#include <condition_variable>
#include <set>

#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Platform/UploadContext.h"
#include "Render/Font.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"

namespace Core {

std::recursive_mutex& ScreenLock()
{
    // Never destroyed: detached uploaders may still take it at exit.
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

// What the other threads share with the screen: the one upload context of
// the threaded appends (made lazily on the main thread, used by one worker at
// a time), the count of workers still running, and the layers on their way
// to the screen.
struct ScreenImpl::UploadState
{
    std::mutex contextLock;
    std::unique_ptr<Platform::UploadContext> context;
    std::mutex countLock;
    std::condition_variable countChanged;
    int running = 0;
    // Under countLock: the layers of the appends still uploading, and those
    // of the changes other threads handed to the main thread, not yet run.
    std::multiset<const Layer*> layers;

    // Counts the layer as on its way for as long as the returned token (kept
    // by the handed-over change) lives: until the change has run, or was
    // dropped with the rest by a reset.
    static std::shared_ptr<void> hold(const std::shared_ptr<UploadState>& state, const Layer* layer)
    {
        {
            std::lock_guard<std::mutex> guard(state->countLock);
            state->layers.insert(layer);
        }
        return std::shared_ptr<void>(nullptr, [state, layer](void*) {
            std::lock_guard<std::mutex> guard(state->countLock);
            state->layers.erase(state->layers.find(layer));
        });
    }
};

namespace {

float easeTransition(float r, int flags)
{
    switch (flags & kTransitionEasingMask) {
    case kTransitionEaseBounce:
        return EaseInOut(r, 1.1f);
    case kTransitionEaseQuad:
        return EaseInOutQuad(r);
    case kTransitionEaseElastic:
        return EaseInOutElastic(r, 1.1f, 0.3f);
    default:
        return r;
    }
}

ScreenTransition makeTransition(int kind, const std::string& endScript, int flags)
{
    ScreenTransition t;
    t.kind = kind;
    t.flags = flags;
    t.endScript = endScript;
    return t;
}

} // namespace

TransitionLook ComputeTransitionLook(const ScreenTransition& transition, int screenWidth, int screenHeight)
{
    TransitionLook look;
    const int flags = transition.flags;
    float r = transition.progress;
    if (transition.kind == ScreenTransition::Eliminate)
        r = 1.0f - transition.progress;
    if (flags & kTransitionFade) {
        look.fade = true;
        look.alpha = r;
    }
    r = easeTransition(r, flags);
    if (flags & kTransitionZoom) {
        switch (flags & 3) {
        case 0: look.zoom = 2.0f - r; break;
        case 1: look.zoom = 0.5f * r + 0.5f; break;
        case 2: look.zoom = 3.0f - 2.0f * r; break;
        default: look.zoom = 0.7f * r + 0.3f; break;
        }
        if (flags & kTransitionSpin)
            look.extraAngle = 360.0f * r;
    }
    if (flags & kTransitionSlide) {
        look.slide = true;
        const float t = 1.0f - r;
        const float w = float(screenWidth) * t;
        const float h = float(screenHeight) * t;
        static const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
        static const int dy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
        const int direction = flags & kTransitionSelectorMask;
        look.offsetX = float(dx[direction]) * w;
        look.offsetY = float(dy[direction]) * h;
    }
    return look;
}

ScreenImpl::ScreenImpl() : mainThread_(std::this_thread::get_id()), uploads_(std::make_shared<UploadState>()) {}

ScreenImpl::~ScreenImpl() = default;

void ScreenImpl::runOnMainThread(std::function<void()> change)
{
    std::lock_guard<std::mutex> guard(deferredLock_);
    deferred_.push_back(std::move(change));
}

void ScreenImpl::applyDeferred()
{
    std::vector<std::function<void()>> changes;
    {
        std::lock_guard<std::mutex> guard(deferredLock_);
        changes.swap(deferred_);
    }
    for (auto& change : changes)
        change();
}

void ScreenImpl::deinitIfAllowed(Layer* layer)
{
    if (layer && layer->allowDeinit)
        layer->Deinit();
}

void ScreenImpl::takeOffStack(Layer* layer)
{
    // The upper occurrence: Deinit's handler may have changed the stack itself.
    auto it = std::find(stack.rbegin(), stack.rend(), layer);
    if (it != stack.rend())
        stack.erase(std::next(it).base());
}

// ---- changes of the stack at once

void ScreenImpl::pushLayer(const std::string& layerName) { pushLayer(guiManager.getLayer(layerName)); }

void ScreenImpl::pushLayer(Layer* layer)
{
    if (!layer)
        return;
    if (!onMainThread()) {
        // The layer is not on the screen yet, so its uploads may run here.
        layer->Init();
        runOnMainThread([this, layer, held = UploadState::hold(uploads_, layer)] {
            ScreenLockGuard guard(ScreenLock());
            stack.push_back(layer);
            messageManager.ClearMainQueue();
        });
        return;
    }
    ScreenLockGuard guard(ScreenLock());
    layer->Init();
    stack.push_back(layer);
    messageManager.ClearMainQueue();
}

void ScreenImpl::popLayer()
{
    if (!onMainThread()) {
        runOnMainThread([this] { popLayer(); });
        return;
    }
    ScreenLockGuard guard(ScreenLock());
    if (stack.empty())
        return;
    Layer* top = stack.back();
    deinitIfAllowed(top);
    takeOffStack(top);
    messageManager.ClearMainQueue();
}

void ScreenImpl::RemoveLayer(const std::string& layerName)
{
    if (!onMainThread()) {
        runOnMainThread([this, layerName] { RemoveLayer(layerName); });
        return;
    }
    ScreenLockGuard guard(ScreenLock());
    auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const Layer* l) { return l->name == layerName; });
    if (it == stack.rend())
        return;
    // The layer is still on the stack while its handler hears "Deinit".
    Layer* layer = *it;
    deinitIfAllowed(layer);
    takeOffStack(layer);
    messageManager.ClearMainQueue();
}

void ScreenImpl::Clear()
{
    if (!onMainThread()) {
        runOnMainThread([this] { Clear(); });
        return;
    }
    ScreenLockGuard guard(ScreenLock());
    clearStack();
}

void ScreenImpl::clearStack()
{
    while (!stack.empty()) {
        Layer* top = stack.back();
        deinitIfAllowed(top);
        takeOffStack(top);
        messageManager.ClearMainQueue();
    }
}

// ---- transitions

void ScreenImpl::queueTransition(ScreenTransition transition)
{
    ScreenLockGuard guard(ScreenLock());
    transitions.push_back(std::move(transition));
}

void ScreenImpl::fadeToLayer(const std::string& layerName, const std::string& endScript, int flags)
{
    fadeToLayer(guiManager.getLayer(layerName), endScript, flags);
}

void ScreenImpl::fadeToLayer(Layer* layer, const std::string& endScript, int flags)
{
    initAndQueue(layer, ScreenTransition::Replace, endScript, flags);
}

void ScreenImpl::appendLayer(const std::string& layerName, const std::string& endScript, int flags)
{
    appendLayer(guiManager.getLayer(layerName), endScript, flags);
}

void ScreenImpl::appendLayer(Layer* layer, const std::string& endScript, int flags)
{
    initAndQueue(layer, ScreenTransition::Append, endScript, flags);
}

void ScreenImpl::initAndQueue(Layer* layer, int kind, const std::string& endScript, int flags)
{
    if (!layer)
        return;
    layer->Init();
    ScreenTransition t = makeTransition(kind, endScript, flags);
    t.layers.push_back(layer);
    if (!onMainThread()) {
        runOnMainThread([this, t, held = UploadState::hold(uploads_, layer)] { queueTransition(t); });
        return;
    }
    queueTransition(std::move(t));
}

void ScreenImpl::eliminateLayers(int count, const std::string& endScript, int flags)
{
    if (!onMainThread()) {
        runOnMainThread([this, count, endScript, flags] { eliminateLayers(count, endScript, flags); });
        return;
    }
    ScreenLockGuard guard(ScreenLock());
    ScreenTransition t = makeTransition(ScreenTransition::Eliminate, endScript, flags);
    // A count beyond the stack takes what there is.
    for (int i = 0; i < count && !stack.empty(); ++i) {
        t.layers.push_back(stack.back());
        stack.pop_back();
        messageManager.ClearMainQueue();
    }
    transitions.push_back(std::move(t));
}

void ScreenImpl::eliminateLayer(const std::string& endScript, int flags) { eliminateLayers(1, endScript, flags); }

void ScreenImpl::eliminateLayer(const std::string& layerName, const std::string& endScript, int flags)
{
    if (!onMainThread()) {
        runOnMainThread([this, layerName, endScript, flags] { eliminateLayer(layerName, endScript, flags); });
        return;
    }
    ScreenLockGuard guard(ScreenLock());
    auto it = std::find_if(stack.rbegin(), stack.rend(), [&](const Layer* l) { return l->name == layerName; });
    if (it == stack.rend())
        return;
    ScreenTransition t = makeTransition(ScreenTransition::Eliminate, endScript, flags);
    t.layers.push_back(*it);
    stack.erase(std::next(it).base());
    messageManager.ClearMainQueue();
    transitions.push_back(std::move(t));
}

void ScreenImpl::appendLayerThreaded(const std::string& layerName, const std::string& endScript, int flags)
{
    Layer* layer = guiManager.getLayer(layerName);
    std::shared_ptr<UploadState> state = uploads_;
    {
        // The context must be made where the drawing context is current.
        std::lock_guard<std::mutex> guard(state->contextLock);
        if (!state->context && onMainThread() && Render::device) {
            state->context = std::make_unique<Platform::UploadContext>();
            if (!state->context->isValid())
                LogError("Threaded layer upload without a context of its own: " + state->context->error());
        }
    }
    {
        std::lock_guard<std::mutex> guard(state->countLock);
        ++state->running;
        state->layers.insert(layer);
    }
    std::thread([state, job = LayerUploader(layer, endScript, flags)]() mutable {
        // The job has queued its transition, which holds the layer from now on.
        job();
        std::lock_guard<std::mutex> guard(state->countLock);
        --state->running;
        state->layers.erase(state->layers.find(job.layer));
        state->countChanged.notify_all();
    }).detach();
}

void LayerUploader::operator()()
{
    if (!layer)
        return;
    std::shared_ptr<ScreenImpl::UploadState> state = screen.uploads_;
    if (Render::device)
        Render::device->BeginThreadedUpload();
    {
        std::lock_guard<std::mutex> guard(state->contextLock);
        Platform::UploadContext* context =
            state->context && state->context->isValid() ? state->context.get() : nullptr;
        if (context && !context->begin())
            context = nullptr;
        // The resource manager uploads the groups under its own lock; the
        // handler's "Init" takes the script lock and has dropped it again
        // when Init returns.
        layer->Init();
        // Nobody may draw the layer before its textures are complete.
        if (context)
            context->finish();
    }
    ScreenTransition t = makeTransition(ScreenTransition::Append, endScript, flags);
    t.layers.push_back(layer);
    screen.queueTransition(std::move(t));
    if (Render::device)
        Render::device->EndThreadedUpload();
}

int ScreenImpl::pendingUploads() const
{
    std::lock_guard<std::mutex> guard(uploads_->countLock);
    return uploads_->running;
}

void ScreenImpl::waitForUploads()
{
    std::unique_lock<std::mutex> guard(uploads_->countLock);
    uploads_->countChanged.wait(guard, [this] { return uploads_->running == 0; });
}

// ---- queries

bool ScreenImpl::isLocked() const
{
    ScreenLockGuard guard(ScreenLock());
    return !transitions.empty();
}

bool ScreenImpl::isLayerOnScreen(const std::string& layerName) const
{
    return std::any_of(stack.begin(), stack.end(), [&](const Layer* l) { return l->name == layerName; });
}

std::string ScreenImpl::getMainLayerName() const { return stack.empty() ? std::string() : stack.back()->name; }

Layer* ScreenImpl::getTopLayer() const { return stack.empty() ? nullptr : stack.back(); }

Layer* ScreenImpl::getLayerBelowTop() const { return stack.size() < 2 ? nullptr : stack[stack.size() - 2]; }

// The layers on their way count as held: a threaded append's, and one of a
// change another thread handed to the main thread, which has not run yet.
bool ScreenImpl::holdsLayer(const Layer* layer) const
{
    ScreenLockGuard guard(ScreenLock());
    auto in = [layer](const std::vector<Layer*>& layers) {
        return std::find(layers.begin(), layers.end(), layer) != layers.end();
    };
    if (layer == debugLayer || in(stack) || in(snapshot))
        return true;
    if (std::any_of(transitions.begin(), transitions.end(),
                    [&](const ScreenTransition& transition) { return in(transition.layers); }))
        return true;
    std::lock_guard<std::mutex> uploadsGuard(uploads_->countLock);
    return uploads_->layers.count(layer) != 0;
}

void ScreenImpl::setDebugLayer(const std::string& layerName) { setDebugLayer(guiManager.getLayer(layerName)); }

void ScreenImpl::setDebugLayer(Layer* layer) { debugLayer = layer; }

// ---- messages

void ScreenImpl::ProcessMessage(const Message& message)
{
    Layer* target = nullptr;
    if (!message.getTargetLayer().empty())
        target = guiManager.getLayer(message.getTargetLayer());
    else if (!stack.empty())
        target = stack.back();
    if (target)
        MessageManagerImpl::deliverSafely([target](const Message& m) { target->PassMessageToHandler(m); }, message);
    if (Layer* debug = debugLayer)
        MessageManagerImpl::deliverSafely([debug](const Message& m) { debug->PassMessageToHandler(m); }, message);
}

void ScreenImpl::processQueuedMessages()
{
    while (messageManager.hasMessages())
        ProcessMessage(messageManager.popMessage());
}

void ScreenImpl::StoreSnapShot()
{
    snapshot = stack;
    // A missing function is the calling script's error: it is not caught here.
    ScriptLockGuard guard(ScriptLock());
    savedFadeScreens = luabind::call_function<int>(CurrentLuaState, "GetFadeScreensNumber");
}

void ScreenImpl::LoadSnapShot()
{
    stack = snapshot;
    {
        ScriptLockGuard guard(ScriptLock());
        luabind::call_function<void>(CurrentLuaState, "SetFadeScreensNumber", savedFadeScreens);
    }
    messageManager.ClearMainQueue();
}

// ---- the frame

void ScreenImpl::endTransition(ScreenTransition& transition)
{
    switch (transition.kind) {
    case ScreenTransition::Replace:
        clearStack();
        stack = transition.layers;
        break;
    case ScreenTransition::Append:
        stack.insert(stack.end(), transition.layers.begin(), transition.layers.end());
        break;
    default:
        for (Layer* layer : transition.layers)
            deinitIfAllowed(layer);
        break;
    }
    transition.layers.clear();
    messageManager.ClearMainQueue();
}

void ScreenImpl::Update(float dt)
{
    ScreenLockGuard guard(ScreenLock());
    applyDeferred();

    // Only the transitions queued before this update advance in it; end
    // scripts may queue more, which start with the next update.
    std::size_t toScan = transitions.size();
    std::size_t i = 0;
    while (toScan-- > 0 && i < transitions.size()) {
        ScreenTransition& t = transitions[i];
        if (t.progress < 1.0f) {
            if (t.flags == 0)
                t.progress += 1.0f;
            else if (t.flags & kTransitionOneSecond)
                t.progress += dt;
            else
                t.progress += transitionTime > 0.0f ? dt / transitionTime : 1.0f;
        }
        if (t.progress < 1.0f) {
            ++i;
            continue;
        }
        endTransition(t);
        const std::string endScript = t.endScript;
        if (!endScript.empty())
            DoString(endScript);
        // The end script may only have added transitions behind this one.
        transitions.erase(transitions.begin() + std::ptrdiff_t(i));
    }

    const std::vector<Layer*> layers = stack;
    for (Layer* layer : layers)
        layer->Update(dt);
    for (std::size_t k = 0; k < transitions.size(); ++k) {
        const std::vector<Layer*> shown = transitions[k].layers;
        for (Layer* layer : shown)
            layer->Update(dt);
    }
    if (debugLayer)
        debugLayer->Update(dt);
    if (!stack.empty())
        processQueuedMessages();
}

void ScreenImpl::drawTransition(const ScreenTransition& transition)
{
    Render::RenderDeviceInterface* device = Render::device;
    const TransitionLook look =
        ComputeTransitionLook(transition, device ? device->GetWidth() : 0, device ? device->GetHeight() : 0);
    if (look.fade)
        Render::PushAlpha(look.alpha);
    if (look.slide && device) {
        device->PushMatrix();
        device->Translate(math::Vector3(look.offsetX, look.offsetY, 0.0f));
    }
    for (Layer* layer : transition.layers)
        layer->Draw(look.zoom, look.extraAngle);
    if (look.slide && device)
        device->PopMatrix();
    if (look.fade)
        Render::PopAlpha();
}

void ScreenImpl::Draw()
{
    ScreenLockGuard guard(ScreenLock());
    for (Layer* layer : stack)
        layer->Draw(1.0f, 0.0f);
    for (const ScreenTransition& t : transitions)
        if (t.progress < 1.0f)
            drawTransition(t);
    if (debugLayer)
        debugLayer->Draw(1.0f, 0.0f);
}

void ScreenImpl::DrawDebugInfo(const std::string& fontName)
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, 64));
    Render::DrawRect(IRect(0, 0, 800, 600));
    Render::PopColor();
    device->EnableTexturing(true);

    Render::SetCurrentFont(fontName);
    Render::PrintStringAt(280, 580, "Layers(" + std::to_string(stack.size()) + "):", 1.0f, 0, false, false);
    int y = 560;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it, y -= 15)
        Render::PrintStringAt(280, y, (*it)->name, 1.0f, 0, false, false);

    // std::set: no repeats, in byte order.
    std::set<std::string> groups;
    ResourceManagerImpl& resources = ResourceManagerImpl::Instance();
    for (const auto& entry : resources.textureMap().entries())
        if (entry.second.uploaded)
            groups.insert(entry.second.group);
    for (const auto& entry : resources.animationMap().entries())
        if (entry.second.uploaded)
            groups.insert(entry.second.group);
    Render::PrintStringAt(400, 580, "Resource groups(" + std::to_string(groups.size()) + "):", 1.0f, 0, false, false);
    y = 560;
    for (const std::string& group : groups) {
        Render::PrintStringAt(400, y, group, 1.0f, 0, false, false);
        y -= 15;
    }
}

// ---- input

namespace {

// Offers an input event to the layers from the top down until one that is not
// input-transparent has had it, then to the debug layer. The stack is copied
// first: a handler may push or pop layers while it runs. The debug layer is
// read after the layers, so a handler that swaps it is heard at once.
template <typename Deliver>
void DeliverFromTheTop(const std::vector<Layer*>& stack, Layer* const& debugLayer, Deliver deliver)
{
    const std::vector<Layer*> layers = stack;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        deliver(**it);
        if (!(*it)->isInputTransparent())
            break;
    }
    if (debugLayer)
        deliver(*debugLayer);
}

} // namespace

void ScreenImpl::MouseMove(const IPoint& point)
{
    DeliverFromTheTop(stack, debugLayer, [&](Layer& layer) { layer.MouseMove(point); });
}

void ScreenImpl::MouseUp(const IPoint& point)
{
    DeliverFromTheTop(stack, debugLayer, [&](Layer& layer) { layer.MouseUp(point); });
}

void ScreenImpl::MouseDown(const IPoint& point)
{
    if (isLocked())
        return;
    // A layer that takes the press stops it even when it is input-transparent.
    const std::vector<Layer*> layers = stack;
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if ((*it)->MouseDown(point) || !(*it)->isInputTransparent())
            break;
    }
    if (debugLayer)
        debugLayer->MouseDown(point);
}

void ScreenImpl::MouseDoubleClick(const IPoint& point)
{
    if (isLocked())
        return;
    DeliverFromTheTop(stack, debugLayer, [&](Layer& layer) { layer.MouseDoubleClick(point); });
}

void ScreenImpl::MouseWheel(int delta)
{
    if (isLocked())
        return;
    DeliverFromTheTop(stack, debugLayer, [&](Layer& layer) { layer.MouseWheel(delta); });
}

void ScreenImpl::KeyPress(int key)
{
    if (isLocked())
        return;
    DeliverFromTheTop(stack, debugLayer, [&](Layer& layer) { layer.KeyPress(key); });
}

void ScreenImpl::reset()
{
    ScreenLockGuard guard(ScreenLock());
    {
        std::lock_guard<std::mutex> deferredGuard(deferredLock_);
        deferred_.clear();
    }
    stack.clear();
    transitions.clear();
    snapshot.clear();
    debugLayer = nullptr;
    savedFadeScreens = 0;
    transitionTime = 0.5f;
}

} // namespace Core
