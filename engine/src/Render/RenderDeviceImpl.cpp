#include "Render/RenderDeviceImpl.h"

#include "Core/Log.h"
#include "Platform/GLContext.h"
#include "Platform/MessageBox.h"
#include "Platform/Window.h"
#include "Render/DecodeBuffers.h"
#include "Render/DeviceErrors.h"
#include "Render/DeviceTexture.h"
#include "Render/Texture.h"
#include "Render/CubeTexture.h"
#include "Render/VolumeTexture.h"
#include "Platform/AtomicFile.h"
#include "Platform/Paths.h"
#include "Render/Target.h"
#include "Render/Vertex.h"
#include "Render/VertexBuffer.h"
#include "math/MathUtils.h"

#include <algorithm>
#include <png.h>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Render {

RenderDeviceInterface* device = nullptr;

namespace {

using Platform::GLBlend;
using Platform::GLPrimitive;
using Platform::StageArg;
using Platform::StageOp;

// GL reports no reason for a failed buffer; the log names it as running out of
// video memory, with that condition's result code.

bool envPow2Only()
{
    const char* v = std::getenv("ORCHAVEL_POW2_ONLY");
    return v && std::strcmp(v, "1") == 0;
}

math::Vector3 cross(const math::Vector3& a, const math::Vector3& b)
{
    return math::Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float dot(const math::Vector3& a, const math::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

math::Vector3 normalized(const math::Vector3& v)
{
    float l = std::sqrt(dot(v, v));
    return l > 0 ? math::Vector3(v.x / l, v.y / l, v.z / l) : v;
}

Matrix4 rotationAxis(const math::Vector3& axis, float radians)
{
    math::Vector3 a = normalized(axis);
    float c = std::cos(radians), s = std::sin(radians), t = 1.0f - c;
    return Matrix4(t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y, 0,
                   t * a.x * a.y - s * a.z, t * a.y * a.y + c, t * a.y * a.z + s * a.x, 0,
                   t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c, 0,
                   0, 0, 0, 1);
}

Render::Vertex vertex(const math::Vector3& p, uint32_t c, float u, float v)
{
    Render::Vertex out;
    out.x = p.x;
    out.y = p.y;
    out.z = p.z;
    out.color = c;
    out.u = u;
    out.v = v;
    return out;
}

void setOp(StageOp& op, StageArg& a1, StageArg& a2, int code)
{
    switch (code) {
    case 0: op = StageOp::SelectArg1; a1 = StageArg::Current; break;
    case 1: op = StageOp::SelectArg1; a1 = StageArg::Texture; break;
    case 2: op = StageOp::Modulate; a1 = StageArg::Current; a2 = StageArg::Texture; break;
    case 3: op = StageOp::Modulate; a1 = StageArg::Current; a2 = StageArg::InvTexture; break;
    case 4: op = StageOp::Add; a1 = StageArg::Current; a2 = StageArg::Texture; break;
    case 5: op = StageOp::Subtract; a1 = StageArg::Current; a2 = StageArg::Texture; break;
    case 6: op = StageOp::BlendDiffuseAlpha; a1 = StageArg::Texture; a2 = StageArg::Current; break;
    case 7: op = StageOp::BlendTextureAlpha; a1 = StageArg::Texture; a2 = StageArg::Current; break;
    default: break;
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
    sharedIndexedBuffer.ResizeQuads(300);
    SetScreenViewport();
    // GL has no separate vertex declaration object: the layouts are bound with
    // every draw, so nothing can fail here.
    return true;
}

void RenderDeviceImpl::Release()
{
    for (Target* t : targets_) {
        gl_.deleteTarget(t->gl);
        t->valid = false;
    }
    for (DeviceTexture* t : textures_)
        ReleaseTexture(*t);
    // The shared buffer outlives the device; its GPU names die with the context.
    ReleaseVertexBuffer(sharedIndexedBuffer);
    ReleaseIndexBuffer(sharedIndexedBuffer);
    releasePrograms();
    gl_.shutdown();
    context_.reset();
    textureBytes_ = 0;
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
    Core::globalLog.WriteLine("D3D Driver: " + gl_.vendor());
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

void RenderDeviceImpl::EndFrame() {}

void RenderDeviceImpl::Present()
{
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

// ---------------------------------------------------------------- transforms

void RenderDeviceImpl::SetViewport(int x, int y, int w, int h)
{
    FRect r = currentTarget_ ? FRect(0, float(currentTarget_->width), 0, float(currentTarget_->height))
                             : GetScreenPixelRect();
    float vw = float(GetWidth()), vh = float(GetHeight());
    int X = int(r.xStart + (r.xEnd - r.xStart) * x / vw);
    int Y = int(r.yStart + (r.yEnd - r.yStart) * y / vh);
    int W = int((r.xEnd - r.xStart) * w / vw);
    int H = int((r.yEnd - r.yStart) * h / vh);
    viewport_ = IRect(X, Y, W, H);
    gl_.setViewport(X, Y, W, H);
}

void RenderDeviceImpl::SetFullViewport()
{
    viewport_ = IRect(0, 0, backWidth_, backHeight_);
    gl_.setViewport(0, 0, backWidth_, backHeight_);
}

void RenderDeviceImpl::SetScreenViewport() { SetViewport(0, 0, GetWidth(), GetHeight()); }

void RenderDeviceImpl::SetOrtho(float w, float h, float zn, float zf)
{
    Matrix4 m;
    for (float& e : m.m)
        e = 0.0f;
    m(0, 0) = 2.0f / w;
    m(1, 1) = 2.0f / h;
    m(2, 2) = 1.0f / (zf - zn);
    m(3, 0) = (0.5f * w + 0.5f) * (-2.0f) / w;
    m(3, 1) = (0.5f * h - 0.5f) * (-2.0f) / h;
    m(3, 2) = zn / (zn - zf);
    m(3, 3) = 1.0f;
    matrices_[1] = m;
    lastNear = zn;
    lastFar = zf;
    syncMatrices();
}

void RenderDeviceImpl::SetPerspective(float l, float r, float b, float t, float zn, float zf)
{
    matrices_[1] = Matrix4(2 * zn / (r - l), 0, 0, 0,
                           0, 2 * zn / (t - b), 0, 0,
                           (l + r) / (r - l), (t + b) / (t - b), zf / (zn - zf), -1,
                           0, 0, zn * zf / (zn - zf), 0);
    lastNear = zn;
    lastFar = zf;
    syncMatrices();
}

void RenderDeviceImpl::SetLookAt(float ex, float ey, float ez, float tx, float ty, float tz)
{
    math::Vector3 eye(ex, ey, ez);
    math::Vector3 z = normalized(eye - math::Vector3(tx, ty, tz));
    math::Vector3 x = normalized(cross(math::Vector3(0, 1, 0), z));
    math::Vector3 y = cross(z, x);
    matrices_[0] = Matrix4(x.x, y.x, z.x, 0, x.y, y.y, z.y, 0, x.z, y.z, z.z, 0,
                           -dot(x, eye), -dot(y, eye), -dot(z, eye), 1);
    syncMatrices();
}

Matrix4* RenderDeviceImpl::currentMatrix()
{
    return matrixMode_ >= 1 && matrixMode_ <= 10 ? &matrices_[matrixMode_ - 1] : nullptr;
}

void RenderDeviceImpl::syncMatrices()
{
    std::memcpy(state_.world, matrices_[0].m, sizeof state_.world);
    std::memcpy(state_.projection, matrices_[1].m, sizeof state_.projection);
    std::memcpy(state_.view, view_.m, sizeof state_.view);
    for (int i = 0; i < Platform::DrawState::kStages; ++i)
        std::memcpy(state_.stages[i].texMatrix, matrices_[2 + i].m, sizeof(float) * 16);
}

void RenderDeviceImpl::LoadIdentity()
{
    if (Matrix4* m = currentMatrix()) {
        m->SetIdentity();
        syncMatrices();
    }
}

void RenderDeviceImpl::MultMatrix(const Matrix4& x)
{
    if (Matrix4* m = currentMatrix()) {
        *m = x * *m;
        syncMatrices();
    }
}

void RenderDeviceImpl::LoadMatrix(const Matrix4& x)
{
    if (Matrix4* m = currentMatrix()) {
        *m = x;
        syncMatrices();
    }
}

void RenderDeviceImpl::Translate(const math::Vector3& v)
{
    Matrix4* m = currentMatrix();
    if (!m)
        return;
    if (matrixMode_ >= 3) {
        // 2D texture coordinates take their offset from the third row.
        m->SetIdentity();
        (*m)(2, 0) = v.x;
        (*m)(2, 1) = v.y;
    } else {
        *m = Matrix4::Translation(v.x, v.y, v.z) * *m;
    }
    syncMatrices();
}

void RenderDeviceImpl::Rotate(const math::Vector3& axis, float degrees)
{
    if (Matrix4* m = currentMatrix()) {
        *m = rotationAxis(axis, degrees / 360.0f * 6.2831855f) * *m;
        syncMatrices();
    }
}

void RenderDeviceImpl::Scale(float x, float y, float z)
{
    if (Matrix4* m = currentMatrix()) {
        *m = Matrix4::Scaling(x, y, z) * *m;
        syncMatrices();
    }
}

void RenderDeviceImpl::ScaleUniform(float s)
{
    Matrix4* m = currentMatrix();
    if (!m)
        return;
    if (matrixMode_ >= 3) {
        float tx = (*m)(2, 0), ty = (*m)(2, 1);
        Matrix4 r;
        for (float& e : r.m)
            e = 0.0f;
        r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = s;
        r(2, 0) = tx;
        r(2, 1) = ty;
        *m = r;
    } else {
        *m = Matrix4::Scaling(s, s, s) * *m;
    }
    syncMatrices();
}

void RenderDeviceImpl::SetWorldMatrices(const std::vector<Matrix4>& matrices)
{
    // Kept for vertex blending by shader programs; fixed-function drawing uses world 0.
    worldMatrices_ = matrices;
}

void RenderDeviceImpl::PushMatrix()
{
    if (Matrix4* m = currentMatrix())
        stacks_[matrixMode_ - 1].push_back(*m);
}

void RenderDeviceImpl::PopMatrix()
{
    Matrix4* m = currentMatrix();
    if (!m || stacks_[matrixMode_ - 1].empty())
        return;
    *m = stacks_[matrixMode_ - 1].back();
    stacks_[matrixMode_ - 1].pop_back();
    syncMatrices();
}

int RenderDeviceImpl::GetMatrixStackDepth(int mode) const
{
    return mode >= 1 && mode <= 10 ? int(stacks_[mode - 1].size()) : 0;
}

void RenderDeviceImpl::SaveMatrices()
{
    savedWorld_ = matrices_[0];
    savedView_ = view_;
    savedProjection_ = matrices_[1];
    savedViewport_ = viewport_;
}

Matrix4 RenderDeviceImpl::GetViewProjectionMatrix() const { return view_ * matrices_[1]; }

Matrix4 RenderDeviceImpl::GetWorldViewProjectionMatrix() const { return matrices_[0] * view_ * matrices_[1]; }

IPoint RenderDeviceImpl::ProjectPoint(const math::Vector3& p) const
{
    Matrix4 m = savedWorld_ * savedView_ * savedProjection_;
    float x = p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0);
    float y = p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1);
    float w = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
    if (w != 0.0f) {
        x /= w;
        y /= w;
    }
    const IRect& v = savedViewport_;
    return IPoint(int(v.x + (1.0f + x) * v.width / 2.0f), int(v.y + (1.0f - y) * v.height / 2.0f));
}

void RenderDeviceImpl::Begin2D()
{
    SetMatrixMode(2);
    PushMatrix();
    SetMatrixMode(1);
    PushMatrix();
    lastNear = defaultNear;
    lastFar = defaultFar;
    SetOrtho(float(GetWidth()), float(GetHeight()), -1000.0f, 1000.0f);
    matrices_[0].SetIdentity();
    view_.SetIdentity();
    syncMatrices();
}

void RenderDeviceImpl::Begin2DViewport(int x, int y, int width, int height)
{
    SetViewport(x, y, width, height);
    SetMatrixMode(2);
    PushMatrix();
    SetMatrixMode(1);
    PushMatrix();
    lastNear = defaultNear;
    lastFar = defaultFar;
    SetOrtho(float(width), float(height), -1000.0f, 1000.0f);
    matrices_[0].SetIdentity();
    view_.SetIdentity();
    syncMatrices();
}

void RenderDeviceImpl::End2D()
{
    SetMatrixMode(1);
    PopMatrix();
    SetMatrixMode(2);
    PopMatrix();
    SetMatrixMode(1);
}

// ---------------------------------------------------------------- states

void RenderDeviceImpl::SetBlendMode(int mode)
{
    blendMode_ = mode;
    switch (mode) {
    case 0: state_.srcBlend = GLBlend::SrcAlpha; state_.dstBlend = GLBlend::InvSrcAlpha; break;
    case 1: state_.srcBlend = GLBlend::DestColor; state_.dstBlend = GLBlend::Zero; break;
    case 2: state_.srcBlend = GLBlend::SrcAlpha; state_.dstBlend = GLBlend::One; break;
    case 3: state_.srcBlend = GLBlend::One; state_.dstBlend = GLBlend::Zero; break;
    case 4: state_.srcBlend = GLBlend::Zero; state_.dstBlend = GLBlend::InvSrcColor; break;
    default: break;
    }
}

void RenderDeviceImpl::SetAlphaTest(int reference)
{
    alphaRef_ = reference;
    state_.alphaRef = reference;
}

void RenderDeviceImpl::SetAlpha(int alpha) { color_ = (uint32_t(alpha & 0xFF) << 24) + 0xFFFFFFu; }

void RenderDeviceImpl::SetColorWriteMask(bool red, bool green, bool blue, bool alpha)
{
    state_.colorWrite[0] = red;
    state_.colorWrite[1] = green;
    state_.colorWrite[2] = blue;
    state_.colorWrite[3] = alpha;
}

void RenderDeviceImpl::EnableDepth(bool on)
{
    state_.depthTest = on;
    state_.depthWrite = on;
}

void RenderDeviceImpl::SetFog(float start, float end, float density, int mode, int kind, const Color& color)
{
    state_.fogStart = start;
    state_.fogEnd = end;
    state_.fogDensity = density;
    state_.fogMode = mode >= 1 && mode <= 3 ? mode : 0;
    state_.fogPerVertex = kind == 1;
    state_.fogColor = color.ToARGB() | 0xFF000000u;
}

void RenderDeviceImpl::AddLight(const LightDescription& light)
{
    // Lights reach the mesh programs; the count starts again every frame.
    if (!light.enabled)
        return;
    if (lightsInUse_ < Platform::MeshState::kLights) {
        Platform::MeshLight& l = meshState_.lights[lightsInUse_];
        int type = light.lightType();
        l.type = type >= 0 && type <= 2 ? type : 0;
        l.position[0] = light.position.x;
        l.position[1] = light.position.y;
        l.position[2] = light.position.z;
        l.direction[0] = light.direction.x;
        l.direction[1] = light.direction.y;
        l.direction[2] = light.direction.z;
        std::memcpy(l.ambient, light.ambient, sizeof l.ambient);
        std::memcpy(l.diffuse, light.diffuse, sizeof l.diffuse);
        l.range = light.range;
        l.attenuation[0] = light.attenuation0;
        l.attenuation[1] = light.attenuation1;
        l.attenuation[2] = light.attenuation2;
        l.innerCone = light.innerCone;
        l.outerCone = light.outerCone;
        l.falloff = light.falloff;
    }
    ++lightsInUse_;
}

void RenderDeviceImpl::PushClipRect(const IRect& rect, bool left, bool top, bool right, bool bottom)
{
    const Matrix4& w = matrices_[0];
    auto map = [&](float x, float y) {
        return FPoint(x * w(0, 0) + y * w(1, 0) + w(3, 0), x * w(0, 1) + y * w(1, 1) + w(3, 1));
    };
    float x = float(rect.x), y = float(rect.y), rw = float(rect.width), rh = float(rect.height);
    FPoint p[4] = {map(x, y), map(x, y + rh), map(x + rw, y + rh), map(x + rw, y)};
    bool on[4] = {left, top, right, bottom};
    clipStack_.push_back(state_.clipPlaneCount);
    for (int side = 0; side < 4; ++side) {
        const FPoint& a = p[side];
        const FPoint& b = p[(side + 1) % 4];
        float plane[4] = {a.y - b.y, b.x - a.x, 0.0f, a.x * b.y - b.x * a.y};
        const FPoint& opposite = p[(side + 2) % 4];
        if (plane[0] * opposite.x + plane[1] * opposite.y + plane[3] < 0)
            for (float& e : plane)
                e = -e;
        if (on[side] && state_.clipPlaneCount < Platform::DrawState::kClipPlanes) {
            std::memcpy(state_.clipPlanes[state_.clipPlaneCount], plane, sizeof plane);
            ++state_.clipPlaneCount;
        }
    }
}

void RenderDeviceImpl::PopClipRect()
{
    if (clipStack_.empty())
        return;
    state_.clipPlaneCount = clipStack_.back();
    clipStack_.pop_back();
}

void RenderDeviceImpl::ModulateByColor()
{
    state_.textureFactor = color_;
    Platform::StageState& s = state_.stages[0];
    s.colorArg1 = StageArg::Factor;
    s.alphaArg1 = StageArg::Factor;
    bool textured = (boundTexture_ && boundTexture_->current) || boundTarget_;
    if (!textured) {
        s.colorOp = StageOp::Modulate;
        s.colorArg2 = StageArg::Current;
        s.alphaArg2 = StageArg::Current;
        s.alphaOp = StageOp::Modulate;
    }
}

// ---------------------------------------------------------------- pictures

void RenderDeviceImpl::ApplyCombineMode(Platform::StageState& s, int mode)
{
    setOp(s.alphaOp, s.alphaArg1, s.alphaArg2, (mode & 0xFF) == 7 ? 8 : mode & 0xFF);
    setOp(s.colorOp, s.colorArg1, s.colorArg2, (mode >> 8) & 0xFF);
}

void RenderDeviceImpl::defaultCombination(Platform::StageState& s, int colorOp)
{
    s.colorOp = colorOp == 1 ? StageOp::Modulate : StageOp::Add;
    s.colorArg1 = StageArg::Texture;
    s.colorArg2 = StageArg::Current;
    s.alphaOp = StageOp::Modulate;
    s.alphaArg1 = StageArg::Texture;
    s.alphaArg2 = StageArg::Current;
}

void RenderDeviceImpl::disableStages()
{
    for (int i = 0; i < stagesInUse_ && i < Platform::DrawState::kStages; ++i) {
        state_.stages[i].colorOp = StageOp::Disable;
        state_.stages[i].texture = 0;
        state_.stages[i].kind = Platform::GLTextureKind::Flat;
    }
    stagesInUse_ = 0;
}

void RenderDeviceImpl::ClearBinding()
{
    if (boundTexture_) {
        boundTexture_->current = false;
        boundTexture_ = nullptr;
    } else if (boundTarget_) {
        boundTarget_->current = false;
        boundTarget_ = nullptr;
    } else if (boundVolume_) {
        boundVolume_->current = false;
        boundVolume_ = nullptr;
    } else if (boundCube_) {
        boundCube_->current = false;
        boundCube_ = nullptr;
    }
}

void RenderDeviceImpl::Bind(DeviceTexture* texture, int stage, int mode)
{
    if (!texture || stage < 0)
        return;
    if (texture->current && stage == lastBindStage_ && mode == lastBindMode_)
        return;
    lastBindStage_ = stage;
    lastBindMode_ = mode;
    if (stage == 0) {
        disableStages();
        ClearBinding();
        texture->current = true;
        boundTexture_ = texture;
    }
    if (!texture->handle) {
        Core::globalLog.WriteError("Bind Error", "Upload has not called for texture #" + texture->textureId());
        if (!texture->loadAndUploadForBind())
            Upload(*texture);
    }
    if (stage >= Platform::DrawState::kStages)
        return; // beyond the stages the programs draw with
    Platform::StageState& s = state_.stages[stage];
    s.texture = texture->handle;
    s.kind = Platform::GLTextureKind::Flat;
    s.width = texture->width;
    s.height = texture->height;
    stagesInUse_ = std::max(stagesInUse_, stage + 1);
    s.clamp = texture->addressMode == 1;
    s.linear = texture->filter;
    s.projected = (mode & 0x10000) != 0;
    s.coordSet = s.projected ? 3 : stage;
    if (mode != 0)
        ApplyCombineMode(s, mode);
    else
        defaultCombination(s, texture->colorOp);
}

void RenderDeviceImpl::BindMask(DeviceTexture* texture)
{
    if (!texture)
        return;
    ClearBinding();
    texture->current = true;
    boundTexture_ = texture;
    if (!texture->handle) {
        Core::globalLog.WriteError("Bind Error", "Upload has not called for texture #" + texture->textureId());
        if (!texture->loadAndUploadForBind())
            Upload(*texture);
    }
    Platform::StageState& s = state_.stages[0];
    s.texture = texture->handle;
    s.kind = Platform::GLTextureKind::Flat;
    s.width = texture->width;
    s.height = texture->height;
    s.linear = texture->filter;
    s.colorArg1 = StageArg::Diffuse;
    s.coordSet = 0;
    s.projected = false;
    s.alphaOp = StageOp::Modulate;
    s.alphaArg1 = StageArg::Texture;
    s.alphaArg2 = StageArg::Current;
    stagesInUse_ = std::max(stagesInUse_, 1);
}

void RenderDeviceImpl::BindTarget(Target* target, int stage, int mode)
{
    if (!target || stage < 0)
        return;
    ClearBinding();
    if (stage == 0)
        disableStages();
    stagesInUse_ = std::max(stagesInUse_, stage + 1);
    boundTarget_ = target;
    target->current = true;
    if (stage >= Platform::DrawState::kStages)
        return;
    Platform::StageState& s = state_.stages[stage];
    s.texture = target->gl.texture;
    s.kind = Platform::GLTextureKind::Flat;
    s.width = target->gl.width;
    s.height = target->gl.height;
    s.coordSet = stage;
    s.projected = false;
    s.clamp = target->addressMode == 1;
    s.linear = target->filter;
    if (mode != 0)
        ApplyCombineMode(s, mode);
    else
        defaultCombination(s, 1);
}

void RenderDeviceImpl::BindTargetMask(Target* target)
{
    if (!target)
        return;
    ClearBinding();
    boundTarget_ = target;
    target->current = true;
    Platform::StageState& s = state_.stages[0];
    s.texture = target->gl.texture;
    s.kind = Platform::GLTextureKind::Flat;
    s.width = target->gl.width;
    s.height = target->gl.height;
    s.colorArg1 = StageArg::Diffuse;
    s.clamp = target->addressMode == 1;
    s.linear = target->filter;
    stagesInUse_ = std::max(stagesInUse_, 1);
}

void RenderDeviceImpl::EnableTexturing(bool on)
{
    for (int i = 0; i < stagesInUse_ && i < Platform::DrawState::kStages; ++i)
        state_.stages[i].texture = 0;
    if (on) {
        stagesInUse_ = 1;
        Platform::StageState& s = state_.stages[0];
        if (boundTexture_) {
            boundTexture_->current = true;
            s.texture = boundTexture_->handle;
            s.width = boundTexture_->width;
            s.height = boundTexture_->height;
        } else if (boundTarget_) {
            boundTarget_->current = true;
            s.texture = boundTarget_->gl.texture;
            s.width = boundTarget_->gl.width;
            s.height = boundTarget_->gl.height;
        }
    } else {
        stagesInUse_ = 0;
        if (boundTexture_)
            boundTexture_->current = false;
        else if (boundTarget_)
            boundTarget_->current = false;
    }
}

DeviceTexture* RenderDeviceImpl::GetBoundTexture() const
{
    return boundTexture_ && boundTexture_->current ? boundTexture_ : nullptr;
}

void RenderDeviceImpl::SetBoundTexture(DeviceTexture* texture)
{
    if (boundTexture_)
        boundTexture_->current = false;
    boundTexture_ = texture;
    if (texture)
        texture->current = true;
}

void RenderDeviceImpl::ScaleUvPoints(FPoint& a, FPoint& b)
{
    if (DeviceTexture* t = GetBoundTexture())
        if (t->needsUvScale()) {
            t->scaleUv(a);
            t->scaleUv(b);
        }
}

void RenderDeviceImpl::ScaleUvRect(FRect& uv)
{
    if (DeviceTexture* t = GetBoundTexture())
        if (t->needsUvScale()) {
            FPoint a(uv.xStart, uv.yStart), b(uv.xEnd, uv.yEnd);
            t->scaleUv(a);
            t->scaleUv(b);
            uv = FRect(a.x, b.x, a.y, b.y);
        }
}

void RenderDeviceImpl::AdjustRectUv(FRect& rect, FRect& uv)
{
    if (DeviceTexture* t = GetBoundTexture())
        if (t->needsUvScale())
            t->adjustRectUv(rect, uv);
}

void RenderDeviceImpl::Upload(DeviceTexture& texture)
{
    if (texture.handle || !ready())
        return;
    // Uploads come from worker threads too and read the shared decode buffer.
    auto lock = DecodeBuffers::Instance().lock();
    const bool registered = textures_.count(&texture) != 0;
    long result = kDeviceOk;
    if (texture.width <= 0 || texture.height <= 0 || texture.width > gl_.maxTextureSize() ||
        texture.height > gl_.maxTextureSize()) {
        result = kInvalidCall;
    } else if (!registered && texture.uploadBlocks().fourCC != 0) {
        size_t bytes = 0;
        texture.handle = uploadBlocks(texture, texture.uploadBlocks(), bytes);
        if (!texture.handle) {
            D3DErrorName("RenderDeviceImpl::Upload, 2", kInvalidCall);
            return;
        }
        // No compression step follows a picture that is compressed already.
        textureBytes_ += bytes;
        texture.uploaded = true;
        return;
    } else {
        // Every GL texture can be rewritten in place, so registered textures
        // need no separate dynamic kind; the pixels go up with the creation.
        texture.handle = gl_.createTexture(texture.width, texture.height, texture.alpha, texture.uploadPixels());
        if (!texture.handle)
            result = kOutOfVideoMemory;
    }
    if (registered && result != kDeviceOk)
        D3DErrorName("RenderDeviceImpl::Upload, 1", result);
    D3DErrorName("RenderDeviceImpl::Upload, 3", result);
    if (result == kOutOfVideoMemory)
        Core::globalLog.WriteError("Out of video memory", "Used mem:" + std::to_string(GetUsedVideoMemoryMb()));
    if (result != kDeviceOk)
        return;
    // No compression format is chosen on this device, so neither the global
    // switch nor a texture's own request changes the upload.
    textureBytes_ += size_t(texture.width) * texture.height * 4;
    texture.uploaded = true;
}

void RenderDeviceImpl::RefreshTexture(DeviceTexture& texture)
{
    if (!texture.handle)
        return;
    auto lock = DecodeBuffers::Instance().lock();
    if (const void* pixels = texture.uploadPixels())
        gl_.updateTexture(texture.handle, 0, 0, texture.width, texture.height, pixels);
}

bool RenderDeviceImpl::LockTexture(DeviceTexture& texture, unsigned char*& pixels)
{
    pixels = nullptr;
    if (!texture.handle || texture.width <= 0 || texture.height <= 0)
        return false;
    lockBuffer_.clear();
    // A registered texture's old contents are discarded; others keep theirs.
    if (textures_.count(&texture) == 0)
        gl_.readTexture(texture.handle, texture.width, texture.height, lockBuffer_);
    lockBuffer_.resize(size_t(texture.width) * texture.height * 4);
    lockedTexture_ = &texture;
    pixels = lockBuffer_.data();
    return true;
}

void RenderDeviceImpl::UnlockTexture(DeviceTexture& texture)
{
    if (lockedTexture_ != &texture || !texture.handle)
        return;
    gl_.updateTexture(texture.handle, 0, 0, texture.width, texture.height, lockBuffer_.data());
    lockedTexture_ = nullptr;
    lockBuffer_.clear();
}

namespace {

void pngWrite(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}

void pngFlush(png_structp) {}

// BGRA rows, row 0 the picture's bottom, as an RGBA PNG top row first.
bool encodePng(const std::vector<uint8_t>& bgra, int width, int height, std::string& out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> row(size_t(width) * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, pngWrite, pngFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* src = &bgra[size_t(y) * width * 4];
        for (int x = 0; x < width; ++x) {
            row[x * 4 + 0] = src[x * 4 + 2];
            row[x * 4 + 1] = src[x * 4 + 1];
            row[x * 4 + 2] = src[x * 4 + 0];
            row[x * 4 + 3] = src[x * 4 + 3];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

long RenderDeviceImpl::SaveTexture(DeviceTexture& texture, const std::string& path)
{
    if (!texture.handle)
        Upload(texture);
    std::vector<uint8_t> bgra;
    if (!texture.handle || !gl_.readTexture(texture.handle, texture.width, texture.height, bgra))
        return kInvalidCall;
    if (!texture.alpha)
        for (size_t i = 3; i < bgra.size(); i += 4)
            bgra[i] = 255;
    std::string png;
    if (!encodePng(bgra, texture.width, texture.height, png))
        return kInvalidCall;
    return Platform::WriteFileAtomically(Platform::ResolveDataPath(path), png) ? kDeviceOk : kInvalidCall;
}

void RenderDeviceImpl::ReleaseTexture(DeviceTexture& texture)
{
    if (boundTexture_ == &texture) {
        texture.current = false;
        boundTexture_ = nullptr;
    }
    if (lockedTexture_ == &texture)
        lockedTexture_ = nullptr;
    texture.uploaded = false;
    if (!texture.handle)
        return;
    gl_.deleteTexture(texture.handle);
    size_t bytes = size_t(texture.width) * texture.height * 4;
    textureBytes_ = textureBytes_ > bytes ? textureBytes_ - bytes : 0;
    for (auto& s : state_.stages)
        if (s.texture == texture.handle)
            s.texture = 0;
    texture.handle = 0;
}

void RenderDeviceImpl::RegisterTexture(DeviceTexture* texture)
{
    if (texture)
        textures_.insert(texture);
}

void RenderDeviceImpl::UnregisterTexture(DeviceTexture* texture) { textures_.erase(texture); }

Target* RenderDeviceImpl::CreateTarget(int width, int height, bool alpha, bool multisampled, bool depth)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    auto* t = new Target(width, height);
    if (pow2Only_) {
        t->textureWidth = math::NextPowerOfTwo(width);
        t->textureHeight = math::NextPowerOfTwo(height);
    }
    t->alpha = alpha;
    t->multisampled = multisampled && multisample_ > 0;
    t->depth = depth;
    restoreTarget(*t);
    targets_.push_back(t);
    return t;
}

void RenderDeviceImpl::DeleteTarget(Target*& target)
{
    if (!target)
        return;
    if (currentTarget_ == target)
        EndTarget();
    if (boundTarget_ == target)
        ClearBinding();
    if (pickTarget_ == target)
        pickTarget_ = nullptr;
    for (auto& s : state_.stages)
        if (target->gl.texture && s.texture == target->gl.texture)
            s.texture = 0;
    gl_.deleteTarget(target->gl);
    targets_.erase(std::remove(targets_.begin(), targets_.end(), target), targets_.end());
    delete target;
    target = nullptr;
}

void RenderDeviceImpl::BeginTarget(Target* target, const Color& clear)
{
    if (!target || !target->valid)
        return;
    drawingIntoTarget_ = true;
    gl_.bindTarget(&target->gl);
    viewport_ = IRect(0, 0, target->textureWidth, target->textureHeight);
    gl_.setViewport(0, 0, target->textureWidth, target->textureHeight);
    gl_.clear(true, clear.ToARGB(), target->depth, 1.0f, target->depth, 0);
    lastNear = defaultNear;
    lastFar = defaultFar;
    SetOrtho(float(target->textureWidth), float(target->textureHeight), -1000.0f, 1000.0f);
    // y' = height - y: what is drawn with the engine's upward y lands bottom
    // row first in the texture, like every decoded picture.
    PushMatrix();
    Scale(1, -1, 1);
    Translate(math::Vector3(0, -float(target->textureHeight), 0));
    target->needsRedraw = false;
    currentTarget_ = target;
}

void RenderDeviceImpl::EndTarget()
{
    if (!currentTarget_ && !drawingIntoTarget_)
        return;
    drawingIntoTarget_ = false;
    PopMatrix();
    gl_.bindTarget(nullptr);
    // Multisampled surfaces are never made here, so there is nothing to resolve.
    currentTarget_ = nullptr;
    SetScreenViewport();
}

bool RenderDeviceImpl::ReadTarget(Target* target, DeviceTexture* texture)
{
    if (!target || !texture || !target->valid || !target->gl.texture)
        return false;
    const int w = math::NextPowerOfTwo(target->width), h = math::NextPowerOfTwo(target->height);
    std::vector<uint8_t> pixels;
    if (!gl_.readTexture(target->gl.texture, target->textureWidth, target->textureHeight, pixels))
        return false;
    if (!DecodeBuffers::fits(size_t(w), size_t(h), 4))
        return false;
    auto lock = DecodeBuffers::Instance().lock();
    unsigned char* buffer = DecodeBuffers::Instance().main();
    std::memset(buffer, 0, size_t(w) * h * 4);
    const int rows = std::min(h, target->textureHeight), columns = std::min(w, target->textureWidth);
    for (int y = 0; y < rows; ++y)
        std::memcpy(buffer + size_t(y) * w * 4, &pixels[size_t(y) * target->textureWidth * 4], size_t(columns) * 4);
    if (texture->handle && (texture->width != w || texture->height != h))
        ReleaseTexture(*texture);
    auto* picture = dynamic_cast<Texture*>(texture);
    if (picture) {
        Image& image = picture->image();
        image = Image();
        image.width = unsigned(w);
        image.height = unsigned(h);
        image.bytesPerPixel = 4;
        image.format = kFormat8888;
        image.hasAlpha = true;
        image.TakeFrameBuffer();
        picture->AdoptReadBack(target->width, target->height);
    } else {
        texture->width = w;
        texture->height = h;
        texture->alpha = true;
    }
    if (!texture->handle)
        texture->handle = gl_.createTexture(w, h, true, buffer);
    else
        gl_.updateTexture(texture->handle, 0, 0, w, h, buffer);
    if (!texture->handle)
        return false;
    texture->uploaded = true;
    return true;
}

void RenderDeviceImpl::BeginPicking()
{
    if (!pickTarget_) {
        pickTarget_ = CreateTarget(GetWidth(), GetHeight(), true, false, true);
        if (!pickTarget_)
            return;
        // The picking surface keeps the virtual-screen size on every device.
        if (pickTarget_->textureWidth != pickTarget_->width || pickTarget_->textureHeight != pickTarget_->height) {
            gl_.deleteTarget(pickTarget_->gl);
            pickTarget_->textureWidth = pickTarget_->width;
            pickTarget_->textureHeight = pickTarget_->height;
            restoreTarget(*pickTarget_);
        }
    }
    BeginTarget(pickTarget_, Color(255, 255, 255, 255));
    picking_ = true;
}

uint32_t RenderDeviceImpl::ReadPickColor(const IPoint& point)
{
    picking_ = false;
    if (!pickTarget_)
        return 0xFFFFFF;
    if (drawingIntoTarget_)
        EndTarget();
    const int row = GetHeight() - point.y;
    if (!pickTarget_->valid || point.x < 0 || point.x >= pickTarget_->textureWidth || row < 0 ||
        row >= pickTarget_->textureHeight)
        return 0xFFFFFF;
    std::vector<uint8_t> p;
    gl_.bindTarget(&pickTarget_->gl);
    const bool ok = gl_.readPixels(point.x, row, 1, 1, p);
    gl_.bindTarget(nullptr);
    SetScreenViewport();
    if (!ok || p.size() < 4)
        return 0xFFFFFF;
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[0]);
}

bool RenderDeviceImpl::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& bgra)
{
    return gl_.readPixels(x, y, width, height, bgra);
}

// ---------------------------------------------------------------- drawing

void RenderDeviceImpl::drawImmediate(GLPrimitive primitive, int uvSets, const void* vertices, int count)
{
    Platform::VertexLayout layout;
    layout.uvSets = uvSets;
    gl_.draw(state_, primitive, layout, vertices, count);
}

void RenderDeviceImpl::DrawLine(const math::Vector3& a, const math::Vector3& b)
{
    Vertex v[2] = {vertex(a, color_, 0, 0), vertex(b, color_, 1, 1)};
    drawImmediate(GLPrimitive::Lines, 1, v, 2);
}

void RenderDeviceImpl::DrawQuad(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                                const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                float uStart, float uEnd, float vStart, float vEnd)
{
    Vertex v[4] = {vertex(p1, c1, uStart, vStart), vertex(p2, c2, uEnd, vStart), vertex(p3, c3, uStart, vEnd),
                   vertex(p4, c4, uEnd, vEnd)};
    drawImmediate(GLPrimitive::TriangleStrip, 1, v, 4);
}

void RenderDeviceImpl::DrawQuadUvPoints(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                                        const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                        const FPoint& uv1, const FPoint& uv2, const FPoint& uv3, const FPoint& uv4)
{
    Vertex v[4] = {vertex(p1, c1, uv1.x, uv1.y), vertex(p2, c2, uv2.x, uv2.y), vertex(p3, c3, uv3.x, uv3.y),
                   vertex(p4, c4, uv4.x, uv4.y)};
    drawImmediate(GLPrimitive::TriangleStrip, 1, v, 4);
}

void RenderDeviceImpl::DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1,
                                    const FPoint& uv2, const FPoint& uv3)
{
    if ((color_ >> 24) == 0)
        return;
    Vertex v[3] = {vertex(p1.ToVector3(), color_, uv1.x, uv1.y), vertex(p2.ToVector3(), color_, uv2.x, uv2.y),
                   vertex(p3.ToVector3(), color_, uv3.x, uv3.y)};
    drawImmediate(GLPrimitive::Triangles, 1, v, 3);
}

void RenderDeviceImpl::DrawTriangleUv2(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& a1,
                                       const FPoint& a2, const FPoint& a3, const FPoint& b1, const FPoint& b2,
                                       const FPoint& b3)
{
    if ((color_ >> 24) == 0)
        return;
    const FPoint* p[3] = {&p1, &p2, &p3};
    const FPoint* a[3] = {&a1, &a2, &a3};
    const FPoint* b[3] = {&b1, &b2, &b3};
    Vertex2Uv v[3];
    for (int i = 0; i < 3; ++i) {
        v[i].x = p[i]->x;
        v[i].y = p[i]->y;
        v[i].color = color_;
        v[i].u = a[i]->x;
        v[i].v = a[i]->y;
        v[i].u2 = b[i]->x;
        v[i].v2 = b[i]->y;
    }
    drawImmediate(GLPrimitive::Triangles, 2, v, 3);
}

void RenderDeviceImpl::DrawTriangleColors(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1,
                                          const FPoint& uv2, const FPoint& uv3, uint32_t c1, uint32_t c2,
                                          uint32_t c3)
{
    Vertex v[3] = {vertex(p1.ToVector3(), c1, uv1.x, uv1.y), vertex(p2.ToVector3(), c2, uv2.x, uv2.y),
                   vertex(p3.ToVector3(), c3, uv3.x, uv3.y)};
    drawImmediate(GLPrimitive::Triangles, 1, v, 3);
}

void RenderDeviceImpl::DrawQuadStrip(const Vertex* v) { drawImmediate(GLPrimitive::TriangleStrip, 1, v, 4); }
void RenderDeviceImpl::DrawQuadStripUv2(const Vertex2Uv* v) { drawImmediate(GLPrimitive::TriangleStrip, 2, v, 4); }
void RenderDeviceImpl::DrawQuadStripUv3(const Vertex3Uv* v) { drawImmediate(GLPrimitive::TriangleStrip, 3, v, 4); }

void RenderDeviceImpl::DrawTriangles(const Vertex* v, int count)
{
    if (count >= 3)
        drawImmediate(GLPrimitive::Triangles, 1, v, count / 3 * 3);
}

void RenderDeviceImpl::DrawStrip(const std::vector<Vertex>& v)
{
    state_.depthTest = true;
    state_.depthLessEqual = true;
    if (v.size() >= 3)
        drawImmediate(GLPrimitive::TriangleStrip, 1, v.data(), int(v.size()));
}

void RenderDeviceImpl::DrawFan(const std::vector<Vertex>& v)
{
    state_.depthTest = true;
    state_.depthLessEqual = true;
    if (v.size() >= 3)
        drawImmediate(GLPrimitive::TriangleFan, 1, v.data(), int(v.size()));
}

// ---------------------------------------------------------------- vertex buffers

void RenderDeviceImpl::CreateVertexBuffer(VertexBuffer& b, int count)
{
    ReleaseVertexBuffer(b);
    if (count <= 0 || !ready())
        return;
    b.deviceBuffer = gl_.createBuffer(size_t(count) * sizeof(Vertex), false);
    if (!b.deviceBuffer)
        Core::globalLog.Error("couldn't create vertex buffer: " + std::to_string(kOutOfVideoMemory));
}

void RenderDeviceImpl::CreateIndexBuffer(VertexBufferIndexed& b, int count)
{
    ReleaseIndexBuffer(b);
    if (count <= 0 || !ready())
        return;
    b.deviceIndexBuffer = gl_.createBuffer(size_t(count) * sizeof(uint16_t), true);
}

void RenderDeviceImpl::UploadVertices(VertexBuffer& b, int count)
{
    int n = b.GetVertexCount();
    if (count <= 0 || count > n)
        count = n;
    if (b.deviceBuffer && count > 0) {
        gl_.uploadBuffer(b.deviceBuffer, false, 0, b.GetVertices().data(), size_t(count) * sizeof(Vertex));
        // What the buffer now holds, for the draws that sample its pictures.
        const int perQuad = dynamic_cast<const VertexBufferIndexed*>(&b) ? 4 : 6;
        b.deviceQuads = Platform::summariseQuads(b.GetVertices().data(), int(sizeof(Vertex)), count, perQuad);
    }
}

void RenderDeviceImpl::UploadIndices(VertexBufferIndexed& b)
{
    int n = b.UploadedIndexCount();
    if (b.deviceIndexBuffer && n > 0) {
        const std::vector<uint16_t>& indices = b.GetIndices();
        gl_.uploadBuffer(b.deviceIndexBuffer, true, 0, indices.data(), size_t(n) * sizeof(uint16_t));
        int quads = 0;
        for (; 6 * quads + 6 <= n; ++quads) {
            const uint16_t* x = &indices[size_t(6) * quads];
            const int a = 4 * quads;
            if (x[0] != a || x[1] != a + 1 || x[2] != a + 2 || x[3] != a + 1 || x[4] != a + 3 || x[5] != a + 2)
                break;
        }
        b.deviceQuadIndices = 6 * quads;
    }
}

void RenderDeviceImpl::ReleaseVertexBuffer(VertexBuffer& b)
{
    gl_.deleteBuffer(b.deviceBuffer);
    b.deviceBuffer = 0;
    b.deviceQuads = Platform::QuadSpans();
}

void RenderDeviceImpl::ReleaseIndexBuffer(VertexBufferIndexed& b)
{
    gl_.deleteBuffer(b.deviceIndexBuffer);
    b.deviceIndexBuffer = 0;
    b.deviceQuadIndices = 0;
}

void RenderDeviceImpl::DrawVertexBuffer(VertexBuffer& b, int count)
{
    int n = b.GetVertexCount();
    if (count <= 0 || count > n)
        count = n;
    Platform::VertexLayout layout;
    const int drawn = count / 3 * 3;
    const Platform::QuadSpans& quads = b.deviceQuads;
    const bool knownQuads = quads.perQuad == 6 && drawn <= quads.vertices;
    gl_.drawBuffers(state_, GLPrimitive::Triangles, layout, b.deviceBuffer, drawn, 0, 0, false,
                    knownQuads ? &quads : nullptr);
}

void RenderDeviceImpl::DrawIndexedVertexBuffer(VertexBufferIndexed& b)
{
    Platform::VertexLayout layout;
    int n = b.UploadedIndexCount();
    const int drawn = n / 3 * 3;
    const Platform::QuadSpans& quads = b.deviceQuads;
    const bool knownQuads = quads.perQuad == 4 && drawn % 6 == 0 && drawn <= b.deviceQuadIndices &&
                            drawn / 6 * 4 <= quads.vertices;
    gl_.drawBuffers(state_, GLPrimitive::Triangles, layout, b.deviceBuffer, b.GetVertexCount(),
                    b.deviceIndexBuffer, drawn, false, knownQuads ? &quads : nullptr);
}

} // namespace Render
