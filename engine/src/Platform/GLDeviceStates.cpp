/*
 * Carries a DrawState into GL and finds out where it can be drawn with less work. texelsOnPixels
 * marks the stages that need no filtering, and drawnState uses those marks to see whether blending
 * can be left out; both results then go to applyState together. applyState puts the program in
 * use, sends its uniforms and ends in applyRaster, which sets what no program holds. The program
 * in use, the enabled clip distances and the kind of texture on each unit are remembered to spare
 * calls, so GL calls made past these methods must keep those fields true.
 */
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLMatrices.h"

#include <cmath>
#include <cstring>

namespace Platform {

unsigned GLBlendFactor(GLBlend b)
{
    switch (b) {
    case GLBlend::Zero: return GL_ZERO;
    case GLBlend::One: return GL_ONE;
    case GLBlend::SrcColor: return GL_SRC_COLOR;
    case GLBlend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case GLBlend::SrcAlpha: return GL_SRC_ALPHA;
    case GLBlend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case GLBlend::DestColor: return GL_DST_COLOR;
    case GLBlend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case GLBlend::DestAlpha: return GL_DST_ALPHA;
    case GLBlend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    // For a value outside the enumerators.
    return GL_ONE;
}

// A location below zero means the program has no such uniform. GL keeps uniform values with each
// program, which is why the records of what was sent live in p and not in the device.
void GLDevice::applyState(const DrawState& s, GLStateProgram& p, unsigned exactStages)
{
    // Uniform calls act on the program in use, so this comes before all of them.
    if (p.id != currentProgram_) {
        gl.UseProgram(p.id);
        currentProgram_ = p.id;
    }
    float viewProj[16];
    // World, then view, then projection: the matrices work on row vectors, with the translation in
    // elements 12 to 14.
    MultiplyMatrices(s.view, s.projection, viewProj);
    if (p.worldViewProj >= 0) {
        float worldViewProj[16];
        MultiplyMatrices(s.world, viewProj, worldViewProj);
        if (p.sentWorldViewProj.update(worldViewProj, 16))
            gl.UniformMatrix4fv(p.worldViewProj, 1, GL_FALSE, worldViewProj);
    }
    if (p.world >= 0 && p.sentWorld.update(s.world, 16))
        gl.UniformMatrix4fv(p.world, 1, GL_FALSE, s.world);
    if (p.viewProj >= 0 && p.sentViewProj.update(viewProj, 16))
        gl.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj);
    if (p.view >= 0 && p.sentView.update(s.view, 16))
        gl.UniformMatrix4fv(p.view, 1, GL_FALSE, s.view);
    if (p.texMat >= 0) {
        // The matrices of all stages go as one array, so a change in one stage sends them all
        // again.
        float texMats[DrawState::kStages * 16];
        for (int i = 0; i < DrawState::kStages; ++i)
            std::memcpy(texMats + 16 * i, s.stages[i].texMatrix, sizeof(float) * 16);
        if (p.sentTexMat.update(texMats, DrawState::kStages * 16))
            gl.UniformMatrix4fv(p.texMat, DrawState::kStages, GL_FALSE, texMats);
    }
    float pixel[3];
    // Depends on the viewport and the target, not on s, so it can change while the state stays the
    // same.
    pixelAdjust(pixel);
    if (p.sentPixel.update(pixel, 3))
        gl.Uniform3f(p.pixel, pixel[0], pixel[1], pixel[2]);
    if (p.clip >= 0 && p.sentClip.update(&s.clipPlanes[0][0], 4 * p.clipPlanes))
        gl.Uniform4fv(p.clip, p.clipPlanes, &s.clipPlanes[0][0]);
    // Exactly the distances the program writes are enabled.
    enableClipDistances(p.clipPlanes);
    float c[4];
    if (p.factor >= 0) {
        unpackArgb(s.textureFactor, c);
        if (p.sentFactor.update(c, 4))
            gl.Uniform4f(p.factor, c[0], c[1], c[2], c[3]);
    }
    const float alphaRef = float(s.alphaRef);
    if (p.alphaRef >= 0 && p.sentAlphaRef.update(&alphaRef, 1))
        gl.Uniform1f(p.alphaRef, alphaRef);
    if (p.fog >= 0) {
        const float fog[4] = {s.fogStart, s.fogEnd, s.fogDensity, 0.0f};
        if (p.sentFog.update(fog, 4))
            gl.Uniform4fv(p.fog, 1, fog);
        unpackArgb(s.fogColor, c);
        // Three values only: the alpha of the fog colour is not used.
        if (p.sentFogColor.update(c, 3))
            gl.Uniform3f(p.fogColor, c[0], c[1], c[2]);
    }
    applyRaster(s, exactStages);
}

// GL leaves clipping undefined for a distance that is enabled but not written by the program, so
// the rest are switched off: a count of 2 enables distances 0 and 1 and disables those after them.
void GLDevice::enableClipDistances(int count)
{
    if (count == clipDistances_)
        return;
    for (int i = 0; i < DrawState::kClipPlanes; ++i) {
        if (i < count)
            gl.Enable(GL_CLIP_DISTANCE0 + i);
        else
            gl.Disable(GL_CLIP_DISTANCE0 + i);
    }
    clipDistances_ = count;
}

// Finds the scale and offset that take a position to window pixels, y upward. With a viewport 800
// wide, m[0] of 0.0025 and m[12] of -1 give sx 1 and ox 0.5, so x 10 lands on 10.5. On false, out
// is left unwritten.
bool GLDevice::placeOnWindow(const DrawState& s, WindowPlacement& out) const
{
    float viewProj[16], m[16];
    MultiplyMatrices(s.view, s.projection, viewProj);
    MultiplyMatrices(s.world, viewProj, m);
    // Upright and flat: x from x alone, y from y alone, no depth in either,
    // w always 1.
    if (m[1] != 0 || m[4] != 0 || m[8] != 0 || m[9] != 0 || m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1)
        return false;
    const int* given = guardBand_ ? guardSaved_ : viewport_; // not the squares' doubled one
    const float w = float(given[2]), h = float(given[3]);
    // the half-pixel placement of pixelAdjust (a target's turned rows keep
    // the same fractions)
    out.sx = m[0] * w / 2;
    out.sy = m[5] * h / 2;
    // The viewport's own corner is left out: it is a whole number of pixels, and callers look only
    // at fractions.
    out.ox = (m[12] + 1) * w / 2 + 0.5f;
    out.oy = (m[13] + 1) * h / 2 - 0.5f;
    return true;
}

unsigned GLDevice::texelsOnPixels(const DrawState& s, const QuadSpans& q) const
{
    WindowPlacement placed;
    return q.plain && placeOnWindow(s, placed) ? texelsOnPixels(s, placed, q) : 0;
}

// Corners must fall on whole pixels: with sx 1 and ox 0.5, corners at x 9.5 pass, as their
// fraction of 0.5 makes a whole number with ox, while corners at x 10 end half way between and
// give 0.
unsigned GLDevice::texelsOnPixels(const DrawState& s, const WindowPlacement& p, const QuadSpans& q) const
{
    if (!q.plain)
        return 0;
    // window x = sx * x + ox, window y = sy * y + oy up to whole pixels
    if (!isWhole(std::fabs(p.sx) - 1) || !isWhole(std::fabs(p.sy) - 1) || !isWhole(p.sx * q.fractionX + p.ox) ||
        !isWhole(p.sy * q.fractionY + p.oy))
        return 0;
    unsigned stages = 0;
    const int n = activeStages(s);
    for (int i = 0; i < n; ++i) {
        const StageState& st = s.stages[i];
        // A stage that does not filter needs no bit. The units a whole picture is spread over must
        // match its size in texels: a picture 64 wide passes over 64 units and fails over 32.
        if (st.texture && st.kind == GLTextureKind::Flat && st.linear && st.coordSet == 0 && !st.projected &&
            IsIdentityMatrix(st.texMatrix) && std::fabs(q.unitsX - float(st.width)) < 1e-3f &&
            std::fabs(q.unitsY - float(st.height)) < 1e-3f)
            stages |= 1u << i;
    }
    return stages;
}

// Stays with the program in use when programs_ finds that it serves this state as well, which
// spares a change of program. The result may therefore not be own, and uniforms must go to the one
// returned.
GLStateProgram& GLDevice::programInUseOr(GLStateProgram& own, const DrawState& s, bool white, bool pointSprite)
{
    if (own.id == currentProgram_)
        return own;
    GLStateProgram* alike = programs_.inUseAlike(s, white, pointSprite, currentProgram_);
    return alike ? *alike : own;
}

// The addresses are compared, not the contents: drawnState returns its own argument when it
// changes nothing, so drawn must come from a call with this same state. Null when no program can
// be had.
GLStateProgram* GLDevice::programToDraw(GLStateProgram& asked, const DrawState& state, const DrawState& drawn,
                                        bool white)
{
    GLStateProgram* own = &drawn == &state ? &asked : programs_.get(drawn, nullptr, error_, white);
    return own ? &programInUseOr(*own, drawn, white) : nullptr;
}

// Tells what alpha a stage's picture can give when sampled. Any is the cautious answer, also given
// for a picture with no entry in pictureAlpha_.
TexelAlpha GLDevice::sampledAlpha(const StageState& st, int i, unsigned exactStages)
{
    if (st.kind != GLTextureKind::Flat)
        return TexelAlpha::Any;
    if (!st.texture)
        return TexelAlpha::Opaque; // the device's white
    TexelAlpha alpha = TexelAlpha::Any;
    {
        // Held for the look-up alone; the value is copied out.
        std::lock_guard<std::mutex> lock(pictureAlphaMutex_);
        auto it = pictureAlpha_.find(st.texture);
        if (it != pictureAlpha_.end())
            alpha = it->second.alpha;
    }
    // Filtering mixes a cut-out's solid and clear texels at its edges.
    const bool filtered = st.linear && !(exactStages & (1u << i));
    // Only a cut-out changes under filtering: mixing opaque texels still gives opaque ones.
    return alpha == TexelAlpha::CutOut && filtered ? TexelAlpha::Any : alpha;
}

// Returns either s itself or unblended_, which a later call may overwrite, so a caller that needs
// the result across another draw must copy it, as drawSquares does.
const DrawState& GLDevice::drawnState(const DrawState& s, unsigned exactStages, bool white)
{
    if (!blendsBySourceAlpha(s))
        return s; // (no picture's alpha to look up)
    TexelAlpha stages[DrawState::kStages] = {};
    const int n = activeStages(s);
    for (int i = 0; i < n; ++i)
        stages[i] = sampledAlpha(s.stages[i], i, exactStages);
    return unblendedState(s, drawnAlpha(s, stages, white), unblended_) ? unblended_ : s;
}

// Clip space is 2 wide, so one over the viewport's width moves by half a pixel. For 800 by 600 the
// result is 0.00125, -0.00167, 1, and on a target 0.00125, 0.00167, -1. It reads the viewport in
// force, so the shift stays half a pixel in the guard band too.
void GLDevice::pixelAdjust(float out[3]) const
{
    // An empty viewport counts as one pixel, which avoids a division by zero.
    float vw = float(viewport_[2] > 0 ? viewport_[2] : 1), vh = float(viewport_[3] > 0 ? viewport_[3] : 1);
    out[0] = 1.0f / vw;
    out[1] = target_ ? 1.0f / vh : -1.0f / vh;
    out[2] = target_ ? -1.0f : 1.0f;
}

// The state of a draw that does not live in a program: textures of the
// stages, blending, colour mask, depth and culling.
void GLDevice::applyRaster(const DrawState& s, unsigned exactStages)
{
    int n = activeStages(s);
    // Goes over every unit and not just the active stages, so that a unit no longer used lets go
    // of its picture.
    for (int i = 0; i < DrawState::kStages; ++i) {
        gl.ActiveTexture(GL_TEXTURE0 + i);
        const GLTextureKind kind = i < n ? s.stages[i].kind : GLTextureKind::Flat;
        // A unit has a separate binding for each target, so binding a flat picture would not
        // replace a cube or volume left from an earlier draw.
        if (unitKinds_[i] != GLTextureKind::Flat && unitKinds_[i] != kind)
            gl.BindTexture(textureTarget(unitKinds_[i]), 0);
        unitKinds_[i] = kind;
        if (i >= n) {
            gl.BindTexture(GL_TEXTURE_2D, 0);
            continue;
        }
        const StageState& st = s.stages[i];
        if (kind != GLTextureKind::Flat) {
            // Cube and volume pictures are sampled by data programs only; the
            // flat sampler of the unit sees no picture.
            const GLenum target = textureTarget(kind);
            gl.BindTexture(GL_TEXTURE_2D, 0);
            gl.BindTexture(target, st.texture);
            GLint wrap = st.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            gl.TexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
            gl.TexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
            gl.TexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
            // A cube is read through its mipmap levels and needs a full chain of them; a volume is
            // read from its base level alone.
            gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER,
                             kind == GLTextureKind::Cube ? (st.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR)
                                                         : (st.linear ? GL_LINEAR : GL_NEAREST));
            gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, st.linear ? GL_LINEAR : GL_NEAREST);
            continue;
        }
        // A stage without a picture samples opaque white, so untextured
        // drawing shows the vertex colour.
        gl.BindTexture(GL_TEXTURE_2D, st.texture ? st.texture : whiteTexture_);
        if (st.texture) {
            // Wrap and filter are kept with the texture, not with the unit, so they are set on
            // each draw: the last one to use the picture may have wanted others.
            GLint wrap = st.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            GLint filter = st.linear && !(exactStages & (1u << i)) ? GL_LINEAR : GL_NEAREST;
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
    }
    // Texture calls made elsewhere without choosing a unit then act on unit 0.
    gl.ActiveTexture(GL_TEXTURE0);

    if (s.blend) {
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GLBlendFactor(s.srcBlend), GLBlendFactor(s.dstBlend));
    } else {
        gl.Disable(GL_BLEND);
    }
    gl.ColorMask(s.colorWrite[0], s.colorWrite[1], s.colorWrite[2], s.colorWrite[3]);
    if (s.depthTest) {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(s.depthLessEqual ? GL_LEQUAL : GL_LESS);
    } else {
        gl.Disable(GL_DEPTH_TEST);
    }
    // GL writes no depth while the depth test is disabled, so depthWrite has an effect only
    // together with depthTest.
    gl.DepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cullClockwise) {
        // Clockwise on a screen whose y runs down is counter-clockwise in GL's
        // window space; a target is drawn turned over, so there it stays clockwise.
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_BACK);
        gl.FrontFace(target_ ? GL_CCW : GL_CW);
    } else {
        gl.Disable(GL_CULL_FACE);
    }
}

} // namespace Platform
