// The render device's life cycle: creation on the window, capabilities and
// default states, display modes, loss and reset, the frame, and the placement
// of the virtual screen in the back buffer.
#include "Render/RenderDeviceImpl.h"

#include "Core/Log.h"
#include "Platform/GLContext.h"
#include "Platform/MessageBox.h"
#include "Platform/Window.h"
#include "Render/DeviceTexture.h"
#include "Render/Target.h"
#include "Render/VertexBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Render {

RenderDeviceInterface* device = nullptr;

namespace {

bool envPow2Only()
{
    const char* v = std::getenv("ORCHAVEL_POW2_ONLY");
    return v && std::strcmp(v, "1") == 0;
}

// The device whose context holds the names of the particles' shared buffer:
// the one made last, as its Init sizes the buffer afresh.
RenderDeviceImpl* sharedBufferDevice = nullptr;

// The device that held the shared buffer is going: its names are freed
// already or die with its context. The program's device, when it is another
// one, draws on: its context current again, and the buffer sized afresh in
// it, as its own Init did.
void handOverSharedBuffer(const RenderDeviceImpl* leaving, RenderDeviceImpl* primary,
                          Platform::GLContext* primaryContext)
{
    if (sharedBufferDevice != leaving)
        return;
    sharedBufferDevice = nullptr;
    sharedIndexedBuffer.deviceBuffer = 0;
    sharedIndexedBuffer.deviceIndexBuffer = 0;
    if (primary && primary != leaving && primaryContext && primaryContext->makeCurrent()) {
        sharedIndexedBuffer.ResizeQuads(300);
        sharedBufferDevice = primary;
    }
}

} // namespace

RenderDeviceImpl::RenderDeviceImpl()
{
    for (int i = 0; i < 3; ++i)
        stacks_[i].reserve(32);
    SetDisplayModes(Platform::DisplayModes(), Platform::DesktopDisplayMode());
    fatalExit_ = [](int code) { std::exit(code); };
    if (!device)
        device = this;
    // The construction defaults of the stage states equal the default combination.
    defaultCombination(state_.stages[0], 1);
}

RenderDeviceImpl::~RenderDeviceImpl()
{
    if (device == this)
        device = nullptr;
    // Dropped without Release: the context goes with the names it holds.
    RenderDeviceImpl* primary = deviceImpl();
    handOverSharedBuffer(this, primary, primary ? primary->context_.get() : nullptr);
}

// ---------------------------------------------------------------- life cycle

void RenderDeviceImpl::SetDisplayModes(const std::vector<Platform::DisplayMode>& enumerated,
                                       const Platform::DisplayMode& desktop)
{
    desktop_ = desktop;
    modes_.clear();
    modes_.reserve(50);
    for (const auto& m : enumerated) {
        auto same = std::find_if(modes_.begin(), modes_.end(), [&](const Platform::DisplayMode& o) {
            return o.width == m.width && o.height == m.height;
        });
        if (same == modes_.end())
            modes_.push_back(m);
        else if (m.refreshRate > same->refreshRate)
            *same = m;
    }
    std::stable_sort(modes_.begin(), modes_.end(), [](const Platform::DisplayMode& a, const Platform::DisplayMode& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
}

bool RenderDeviceImpl::createDevice(std::string& reason)
{
    context_.reset();
    context_ = std::make_unique<Platform::GLContext>(*window_);
    if (!context_->isValid()) {
        reason = context_->error();
        context_.reset();
        return false;
    }
    if (!gl_.init()) {
        reason = gl_.error();
        context_.reset();
        return false;
    }
    context_->setVSync(vsync_);
    return true;
}

bool RenderDeviceImpl::Init(Platform::Window* window, int width, int height)
{
    backWidth_ = width;
    backHeight_ = height;
    window_ = window;
    windowed_ = window && window->isFullScreen() ? 0 : 1;
    if (!window) {
        Core::LogError("Render device", "no window to draw into");
        fatalExit_(1);
        return false;
    }
    // Two attempts, as with hardware and then software vertex processing;
    // without a device nothing can be drawn, so the program stops.
    std::string reason;
    if (!createDevice(reason)) {
        std::string first = reason;
        if (!createDevice(reason)) {
            std::string text = "Could not create the render device: " + reason;
            if (first != reason)
                text += " (first attempt: " + first + ")";
            Core::LogError("Render device", text);
            Platform::ShowMessageBox("Error", text, Platform::MessageBoxKind::Error, window);
            fatalExit_(1);
            return false;
        }
    }
    gl_.setBackBufferSize(width, height);
    gl_.bindTarget(nullptr);
    lostState_ = LostState::Ok;
    ReadCaps();
    // Names another device made belong to its context, which frees them: here
    // they would name objects of this one.
    if (sharedBufferDevice && sharedBufferDevice != this) {
        sharedIndexedBuffer.deviceBuffer = 0;
        sharedIndexedBuffer.deviceIndexBuffer = 0;
    }
    sharedIndexedBuffer.ResizeQuads(300);
    sharedBufferDevice = this;
    SetScreenViewport();
    // GL has no separate vertex declaration object: the layouts are bound with
    // every draw, so nothing can fail here.
    return true;
}

void RenderDeviceImpl::Release()
{
    // Every name deleted here is one of this device's context: with another
    // device's context current, objects of that device would go instead.
    if (context_ && !context_->isCurrent())
        context_->makeCurrent();
    for (Target* t : targets_) {
        gl_.deleteTarget(t->gl);
        t->valid = false;
    }
    for (DeviceTexture* t : textures_)
        ReleaseTexture(*t);
    // The shared buffer outlives the device; its GPU names die with the
    // context that made them.
    if (sharedBufferDevice == this) {
        ReleaseVertexBuffer(sharedIndexedBuffer);
        ReleaseIndexBuffer(sharedIndexedBuffer);
    }
    releasePrograms();
    gl_.shutdown();
    context_.reset();
    textureBytes_ = 0;
    RenderDeviceImpl* primary = deviceImpl();
    handOverSharedBuffer(this, primary, primary ? primary->context_.get() : nullptr);
}

void RenderDeviceImpl::ReadCaps()
{
    bool pow2 = envPow2Only();
    bool conditional = false;
    Core::globalLog.Write(std::string("Textures pow2: ") + (pow2 ? "true" : "false") +
                          " conditional non-pow2: " + (conditional ? "true" : "false"));
    pow2Only_ = pow2 && !conditional;

    state_.cullClockwise = false;
    lighting_ = false;
    state_.depthTest = false;
    state_.depthWrite = false;
    state_.blend = true;
    SetAlphaTest(alphaRef_);
    state_.fog = false;
    state_.fogStart = 0.0f;
    state_.fogEnd = 1.0f;
    state_.fogMode = 3;
    state_.fogPerVertex = false;
    state_.fogColor = 0xFF012F8D;
    SetBlendMode(0);
}

void RenderDeviceImpl::LogDriverInfo()
{
    Core::globalLog.WriteLine("Render driver: " + gl_.vendor());
    Core::globalLog.WriteLine("Description: " + gl_.renderer());
    // The first four numbers of the version text stand for the driver
    // version's four parts.
    std::string text = gl_.version(), line = "Version: ";
    int found = 0;
    for (size_t i = 0; i < text.size() && found < 4;) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            line += std::to_string(std::atoi(text.substr(i, j - i).c_str()) & 0xFFFF) + ".";
            ++found;
            i = j;
        } else {
            ++i;
        }
    }
    for (; found < 4; ++found)
        line += "0.";
    Core::globalLog.WriteLine(line);
}

int RenderDeviceImpl::GetUsedVideoMemoryMb() const { return int(textureBytes_ >> 20); }

IRect RenderDeviceImpl::ChooseDisplayMode(int w, int h)
{
    float wanted = h ? float(w) / float(h) : 0.0f;
    float desk = desktop_.height ? float(desktop_.width) / float(desktop_.height) : 0.0f;
    if (!forceNativeResolution_ && std::fabs(wanted - desk) > 0.005f)
        return IRect(0, 0, desktop_.width, desktop_.height);
    for (const auto& m : modes_)
        if (m.width == w && m.height == h)
            return IRect(0, 0, m.width, m.height);
    for (const auto& m : modes_)
        if (std::fabs(float(m.width) / float(m.height) - wanted) < 0.005f && m.width > w)
            return IRect(0, 0, m.width, m.height);
    if (modes_.empty()) // nothing enumerated: the desktop is the one mode we know works
        return IRect(0, 0, desktop_.width, desktop_.height);
    return IRect(0, 0, modes_.back().width, modes_.back().height);
}

bool RenderDeviceImpl::CheckDeviceLost()
{
    if (lostState_ == LostState::Lost)
        return true;
    if (lostState_ == LostState::NotReset) {
        Reset(windowed_, backWidth_, backHeight_);
        return false;
    }
    return false;
}

void RenderDeviceImpl::SimulateDeviceRestored()
{
    if (lostState_ == LostState::Lost)
        lostState_ = LostState::NotReset;
}

void RenderDeviceImpl::Reset(int windowed, int width, int height)
{
    if (drawingIntoTarget_)
        EndTarget();
    // The picking target is made again by the next BeginPicking.
    if (pickTarget_) {
        Target* pick = pickTarget_; // DeleteTarget forgets pickTarget_ itself
        DeleteTarget(pick);
    }
    picking_ = false;
    for (Target* t : targets_) {
        if (t->valid) {
            t->valid = false;
            gl_.deleteTarget(t->gl);
        }
    }
    if (!ready())
        return;
    for (DeviceTexture* t : textures_)
        ReleaseTexture(*t);
    ClearBinding();
    // A reset device starts from the default texture-stage states.
    for (auto& stage : state_.stages)
        stage = Platform::StageState();
    defaultCombination(state_.stages[0], 1);
    stagesInUse_ = 0;
    state_.clipPlaneCount = 0;
    clipStack_.clear();
    windowed_ = windowed;
    backWidth_ = width;
    backHeight_ = height;
    if (context_)
        context_->setVSync(vsync_);
    gl_.setBackBufferSize(width, height);
    currentTarget_ = nullptr;
    gl_.bindTarget(nullptr);
    lostState_ = LostState::Ok;
    ReadCaps();
    matrices_[0].SetIdentity();
    matrices_[1].SetIdentity();
    matrices_[2].SetIdentity();
    SetScreenViewport();
    for (DeviceTexture* t : textures_) {
        Upload(*t);
        t->uploaded = false;
    }
    for (Target* t : targets_)
        restoreTarget(*t);
}

void RenderDeviceImpl::restoreTarget(Target& t)
{
    t.valid = gl_.createTarget(t.gl, t.textureWidth, t.textureHeight, t.alpha, t.depth);
    t.needsRedraw = true;
}

void RenderDeviceImpl::BeginFrame()
{
    gl_.clear(true, 0xFF000000, true, 1.0f, true, 0);
    lightsInUse_ = 0;
}

void RenderDeviceImpl::EndFrame() { gl_.flushQuads(); }

void RenderDeviceImpl::Present()
{
    gl_.flushQuads(); // the frame shown has every quad drawn into it
    if (context_)
        context_->present();
}

void RenderDeviceImpl::ClearAndPresent()
{
    gl_.clear(true, 0xFF000000, true, 1.0f, true, 0);
    Present();
}

void RenderDeviceImpl::ClearDepth() { gl_.clear(false, 0, true, 1.0f); }

bool RenderDeviceImpl::SupportsVertexShader(int major, int minor) const
{
    // GLSL 3.30 covers every shader model the data asks for.
    return ready() && (major < 3 || (major == 3 && minor <= 0));
}

bool RenderDeviceImpl::SupportsPixelShader(int major, int minor) const { return SupportsVertexShader(major, minor); }

int RenderDeviceImpl::GetMaxTextureStages() const
{
    return ready() ? std::min(gl_.maxTextureUnits(), int(Platform::DrawState::kStages)) : 0;
}

// ---------------------------------------------------------------- placement

void RenderDeviceImpl::SetVirtualScreenSize(int width, int height)
{
    virtualWidth_ = width;
    virtualHeight_ = height;
}

int RenderDeviceImpl::GetWidth() const { return currentTarget_ ? currentTarget_->width : virtualWidth_; }
int RenderDeviceImpl::GetHeight() const { return currentTarget_ ? currentTarget_->height : virtualHeight_; }

bool RenderDeviceImpl::IsWideScreen() const
{
    if (windowed_ || backHeight_ <= 0)
        return false;
    float va = float(GetWidth()) / float(GetHeight()), ba = float(backWidth_) / float(backHeight_);
    return std::fabs(va - ba) >= 0.005f && va < ba;
}

bool RenderDeviceImpl::IsTallScreen() const
{
    if (windowed_ || backHeight_ <= 0)
        return false;
    float va = float(GetWidth()) / float(GetHeight()), ba = float(backWidth_) / float(backHeight_);
    return std::fabs(va - ba) >= 0.005f && va > ba;
}

FRect RenderDeviceImpl::GetScreenPixelRect() const
{
    float bw = float(backWidth_), bh = float(backHeight_);
    float va = float(GetWidth()) / float(GetHeight());
    if (IsWideScreen()) {
        float s = va * bh, x0 = (bw - s) / 2;
        return FRect(x0, x0 + s, 0, bh);
    }
    if (IsTallScreen()) {
        float s = bw / va, y0 = (bh - s) / 2;
        return FRect(0, bw, y0, y0 + s);
    }
    return FRect(0, bw, 0, bh);
}

FRect RenderDeviceImpl::GetScreenRect() const
{
    float vw = float(GetWidth()), vh = float(GetHeight());
    float ba = backHeight_ > 0 ? float(backWidth_) / float(backHeight_) : vw / vh;
    if (IsWideScreen()) {
        float e = (ba * vh - vw) / 2;
        return FRect(e, e + vw, 0, vh);
    }
    if (IsTallScreen()) {
        float e = (vw / ba - vh) / 2;
        return FRect(0, vw, e, e + vh);
    }
    return FRect(0, vw, 0, vh);
}

} // namespace Render
