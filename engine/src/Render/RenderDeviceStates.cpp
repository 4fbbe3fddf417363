// The render device's states and the binding of pictures to texture
// stages with their combine modes.
#include "Render/RenderDeviceImpl.h"

#include "Core/Log.h"
#include "Render/CubeTexture.h"
#include "Render/DeviceTexture.h"
#include "Render/Target.h"
#include "Render/VolumeTexture.h"

#include <algorithm>
#include <cstring>

namespace Render {

namespace {

using Platform::GLBlend;
using Platform::StageArg;
using Platform::StageOp;

// Turns one combine code into an operation and its operands. Codes 0 and 1 leave the second
// operand alone, since selecting the first does not read it. Codes 6 and 7 put the texture first,
// because the order matters in a blend. An unknown code changes nothing, which ApplyCombineMode
// relies on.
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

void RenderDeviceImpl::SetBlendMode(int mode)
{
    // The mode is recorded even when it is unknown; the factors then stay those of the mode
    // before.
    blendMode_ = mode;
    switch (mode) {
    // Ordinary transparency: a source alpha of 0.25 gives a quarter of the new colour plus three
    // quarters of the old. Mode 1 multiplies the two colours, mode 2 adds the source weighted by
    // its alpha, and mode 3 overwrites.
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

// Replaces the whole colour with white at the given alpha, so a tint set earlier is lost: 128
// gives 0x80FFFFFF. Only the low eight bits count, so 256 becomes fully transparent.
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
    // With depth off, drawings also leave no depth behind, so later depth-tested ones are not
    // hidden by them.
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
    // The alpha bits are forced to opaque, whatever alpha the caller's colour has.
    state_.fogColor = color.ToARGB() | 0xFF000000u;
}

void RenderDeviceImpl::AddLight(const LightDescription& light)
{
    // Lights reach the mesh programs; the count starts again every frame.
    if (!light.enabled)
        return;
    // Lights are copied into slots in the order they arrive, so later changes to the description
    // have no effect. Once the slots are full further lights are dropped, although the count still
    // rises; DrawIndexed limits it.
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

// Turns each chosen edge into a plane that keeps the side holding the rectangle. Planes are added
// to those already active, so nested rectangles clip to their common area.
void RenderDeviceImpl::PushClipRect(const IRect& rect, bool left, bool top, bool right, bool bottom)
{
    const Matrix4& w = matrices_[0];
    // Points are row vectors, with the translation in row 3 of the matrix. Only x and y take part,
    // as the rectangle is flat.
    auto map = [&](float x, float y) {
        return FPoint(x * w(0, 0) + y * w(1, 0) + w(3, 0), x * w(0, 1) + y * w(1, 1) + w(3, 1));
    };
    float x = float(rect.x), y = float(rect.y), rw = float(rect.width), rh = float(rect.height);
    // The corners run so that side 0 is the left edge, side 1 the edge at y + height, side 2 the
    // right edge and side 3 the edge at y. The flags follow that order, so top means the larger y.
    FPoint p[4] = {map(x, y), map(x, y + rh), map(x + rw, y + rh), map(x + rw, y)};
    bool on[4] = {left, top, right, bottom};
    // Remembers how many planes were active before, which is all PopClipRect needs to undo this
    // push. It is stored even if no edge is chosen, so pushes and pops stay matched.
    clipStack_.push_back(state_.clipPlaneCount);
    for (int side = 0; side < 4; ++side) {
        const FPoint& a = p[side];
        const FPoint& b = p[(side + 1) % 4];
        // The line through a and b as a plane equation. For a rectangle at 0, 0 of 100 by 50 under
        // an identity matrix, the left edge gives (-50, 0, 0, 0). The opposite corner (100, 50)
        // yields -5000, so the signs are flipped and points with x >= 0 are kept. Testing that
        // corner keeps the result right under mirroring matrices too.
        float plane[4] = {a.y - b.y, b.x - a.x, 0.0f, a.x * b.y - b.x * a.y};
        const FPoint& opposite = p[(side + 2) % 4];
        if (plane[0] * opposite.x + plane[1] * opposite.y + plane[3] < 0)
            for (float& e : plane)
                e = -e;
        // When all the planes are taken, further edges are left out and do not clip.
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
    // Lowering the count is enough: the plane values stay in the array until a later push
    // overwrites them.
    state_.clipPlaneCount = clipStack_.back();
    clipStack_.pop_back();
}

void RenderDeviceImpl::ModulateByColor()
{
    // The colour is copied at this moment, so SetColor calls made afterwards need another call
    // here to take effect.
    state_.textureFactor = color_;
    Platform::StageState& s = state_.stages[0];
    // With a picture bound only the first operands change, and the operations and second operands
    // stay as the bind left them. After combine code 2, current times texture becomes factor times
    // texture.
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

void RenderDeviceImpl::ApplyCombineMode(Platform::StageState& s, int mode)
{
    // The low byte is the alpha code and the next byte the colour code: 0x0702 multiplies the
    // alphas and blends the colours by the texture's alpha. Alpha code 7 is turned into 8, which
    // setOp does not know, so the stage's alpha set-up stays as it was.
    setOp(s.alphaOp, s.alphaArg1, s.alphaArg2, (mode & 0xFF) == 7 ? 8 : mode & 0xFF);
    setOp(s.colorOp, s.colorArg1, s.colorArg2, (mode >> 8) & 0xFF);
}

void RenderDeviceImpl::defaultCombination(Platform::StageState& s, int colorOp)
{
    // Only the colour operation depends on the argument, with 1 multiplying and any other value
    // adding; alpha is multiplied either way.
    s.colorOp = colorOp == 1 ? StageOp::Modulate : StageOp::Add;
    s.colorArg1 = StageArg::Texture;
    s.colorArg2 = StageArg::Current;
    s.alphaOp = StageOp::Modulate;
    s.alphaArg1 = StageArg::Texture;
    s.alphaArg2 = StageArg::Current;
}

void RenderDeviceImpl::disableStages()
{
    // The second bound is needed because BindTarget raises stagesInUse_ even for a stage beyond
    // the array.
    for (int i = 0; i < stagesInUse_ && i < Platform::DrawState::kStages; ++i) {
        state_.stages[i].colorOp = StageOp::Disable;
        state_.stages[i].texture = 0;
        state_.stages[i].kind = Platform::GLTextureKind::Flat;
    }
    stagesInUse_ = 0;
}

void RenderDeviceImpl::ClearBinding()
{
    // Lowering the flag matters as much as dropping the pointer: Bind skips a texture still marked
    // current, so a stale flag would keep it from being set up again. One call clears one binding,
    // the first found in this order.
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

void RenderDeviceImpl::setFlatPicture(Platform::StageState& s, unsigned texture, int width, int height)
{
    s.texture = texture;
    s.kind = Platform::GLTextureKind::Flat;
    s.width = width;
    s.height = height;
}

void RenderDeviceImpl::uploadForBind(DeviceTexture& texture)
{
    if (texture.handle)
        return;
    // Loading the picture again on every frame would log the same failure
    // every frame: once it has failed, binds are counted until a release
    // (a group going up again) lets it try anew.
    if (texture.bindFailed) {
        ++texture.failedBinds;
        return;
    }
    Core::globalLog.WriteError("Bind Error", "Upload has not called for texture #" + texture.textureId());
    // When the texture cannot load itself for the bind, the plain upload is tried. A handle still
    // at 0 after both marks the failure.
    if (!texture.loadAndUploadForBind())
        Upload(texture);
    texture.bindFailed = texture.handle == 0;
}

void RenderDeviceImpl::Bind(DeviceTexture* texture, int stage, int mode)
{
    if (!texture || stage < 0)
        return;
    // A repeat of the same texture, stage and mode costs nothing. The flag is part of the test
    // because another picture may have been bound in between without changing the two remembered
    // values.
    if (texture->current && stage == lastBindStage_ && mode == lastBindMode_)
        return;
    lastBindStage_ = stage;
    lastBindMode_ = mode;
    // Stage 0 starts a new set-up and switches off all stages in use, so it has to be bound before
    // the higher ones. Only its texture is remembered as the bound one.
    if (stage == 0) {
        disableStages();
        ClearBinding();
        texture->current = true;
        boundTexture_ = texture;
    }
    // Must come before the handle is copied into the stage below. If the upload fails the texture
    // still counts as bound, with handle 0.
    uploadForBind(*texture);
    if (stage >= Platform::DrawState::kStages)
        return; // beyond the stages the programs draw with
    Platform::StageState& s = state_.stages[stage];
    setFlatPicture(s, texture->handle, texture->width, texture->height);
    stagesInUse_ = std::max(stagesInUse_, stage + 1);
    s.clamp = texture->addressMode == 1;
    s.linear = texture->filter;
    s.projected = (mode & 0x10000) != 0;
    // Projected pictures read coordinate set 3 whatever their stage; the others use the set with
    // the number of their stage.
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
    // Stages above 0 are left as they are, and so are stage 0's colour operation and second colour
    // operand. The mask takes effect within the combination already set up there.
    ClearBinding();
    texture->current = true;
    boundTexture_ = texture;
    uploadForBind(*texture);
    Platform::StageState& s = state_.stages[0];
    setFlatPicture(s, texture->handle, texture->width, texture->height);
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
    // Done for every stage, while Bind does it for stage 0 only: a target bound to a higher stage
    // also replaces the remembered picture.
    ClearBinding();
    if (stage == 0)
        disableStages();
    stagesInUse_ = std::max(stagesInUse_, stage + 1);
    boundTarget_ = target;
    target->current = true;
    if (stage >= Platform::DrawState::kStages)
        return;
    Platform::StageState& s = state_.stages[stage];
    setFlatPicture(s, target->gl.texture, target->gl.width, target->gl.height);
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
    setFlatPicture(s, target->gl.texture, target->gl.width, target->gl.height);
    // Unlike BindMask, this leaves the alpha operands, coordinate set and projection of stage 0 as
    // earlier calls set them.
    s.colorArg1 = StageArg::Diffuse;
    s.clamp = target->addressMode == 1;
    s.linear = target->filter;
    stagesInUse_ = std::max(stagesInUse_, 1);
}

void RenderDeviceImpl::EnableTexturing(bool on)
{
    // Takes the pictures out of all stages in both cases. Switching on puts back stage 0 alone, so
    // pictures on higher stages have to be bound again.
    for (int i = 0; i < stagesInUse_ && i < Platform::DrawState::kStages; ++i)
        state_.stages[i].texture = 0;
    if (on) {
        stagesInUse_ = 1;
        Platform::StageState& s = state_.stages[0];
        if (boundTexture_) {
            boundTexture_->current = true;
            setFlatPicture(s, boundTexture_->handle, boundTexture_->width, boundTexture_->height);
        } else if (boundTarget_) {
            boundTarget_->current = true;
            setFlatPicture(s, boundTarget_->gl.texture, boundTarget_->gl.width, boundTarget_->gl.height);
        }
    } else {
        stagesInUse_ = 0;
        // The pointer is kept so that switching on can restore the picture. With the flag lowered,
        // GetBoundTexture answers null meanwhile and Bind does not skip the texture as already
        // set.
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
    // Changes only the record of what is bound. The stages keep their picture, so drawing is not
    // affected until a bind or EnableTexturing(true).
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
            // The rectangle is scaled as two opposite corners and put together again in the order
            // both x values, then both y values. It stays untouched when no texture is current or
            // the texture needs no scaling.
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

} // namespace Render
