/*
 * Runs and draws particles whose parameters follow curves drawn afresh at each birth. The system's
 * own parameters act as templates: spawning turns them into a particle's private curves, the steps
 * refresh its current values from those curves by age, and drawing turns the values into quads.
 * Resetting, spawning and updating go through shared legacy helpers that take the system itself,
 * with lambdas for what differs here. The two draw routes are not interchangeable: one handles the
 * emitter picture, hot point, additive blending and fog, the other applies the alpha multiplier.
 * Batched quads start at 0 in a shared buffer and are drawn before the routine returns.
 */
#include "SceneGraph/ParticleSystemVer2.h"

#include <algorithm>
#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Render/VertexBuffer.h"
#include "SceneGraph/ParticleEmitterShape.h"
#include "SceneGraph/ParticleSystemSteps.h"
#include "math/FRect.h"
#include "math/Vector3.h"

namespace SceneGraph {

namespace {

// Sprites of systems up to this many particles are drawn one by one.
constexpr int DirectDrawLimit = 10;

} // namespace

// The step in which x and y come straight from their curves, so the position depends on age alone
// and does not build up from step to step. All values are read at the same t; only the frames also
// need dt.
void ParticleVer2::updateCurves(float dt)
{
    const float t = normalisedAge();
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha})
        follow(i, t);
    stepFrames(dt, t);
    follow(ParamYSize, t);
}

// The step for particles that move by speed and turn instead of by the x and y curves. ParamX and
// ParamY are therefore not refreshed here and keep what they held before; the movement itself is
// left to travel.
void ParticleVer2::updateVelocity(float dt)
{
    const float t = normalisedAge();
    for (int i : {ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha})
        follow(i, t);
    stepFrames(dt, t);
    follow(ParamYSize, t);
    // The move uses the speed and turn of the previous step.
    travel(values[ParamV], values[ParamSpin], dt);
    follow(ParamV, t);
    follow(ParamSpin, t);
}

// Readies a particle for a new life. Each parameter fills the matching curve and returns the
// starting value, which follow keeps for good when the curve has fewer than two keys.
void ParticleVer2::initCurves(const ParticleParam (&params)[ParamCount])
{
    // Particle objects are used again for later lives, so the way covered and the heading of the
    // last one must be cleared.
    travelled = FPoint(0.0f, 0.0f);
    direction = 0.0f;
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha, ParamFps,
                  ParamYSize, ParamV, ParamSpin})
        values[i] = params[i].instantiateVer2(curves[i]);
    initFrames();
}

// Needs the fps curve to be filled already, which is why initCurves calls it last. The value at t
// = 0 replaces the one returned when the curve was drawn.
void ParticleVer2::initFrames()
{
    values[ParamFps] = curves[ParamFps].getValue(0.0f);
    startFrames(values[ParamFps]);
}

// Reads the fps curve directly, so values[ParamFps] stays as it was at the start of the life. With
// a single frame there is nothing to advance.
void ParticleVer2::stepFrames(float dt, float t)
{
    if (firstFrame == lastFrame)
        return;
    advanceFrames(curves[ParamFps].getValue(t), dt);
}

ParticleSystemVer2::ParticleSystemVer2() : ParticleSystemKind(2)
{
    struct Default {
        float a, b, factor;
    };
    // Rows are matched to parameters by index alone, both here and in ParticleParamNames, so their
    // order must follow the Param constants. The factor lets angle and spin be given in degrees
    // while the code works in radians.
    static const Default defaults[ParamCount] = {
        {0, 300, 1},                // x
        {0, 300, 1},                // y
        {5, 0, 1},                  // size
        {0, 0, ParticleDegToRad},   // angle
        {0, 0, 1},                  // v
        {0, 0, ParticleDegToRad},   // spin
        {255, 0, 1},                // red
        {255, 0, 1},                // green
        {255, 0, 1},                // blue
        {255, 0, 1},                // alpha
        {0, 0, 1},                  // fps
        {0, 0, 1},                  // ySize
    };
    for (int i = 0; i < ParamCount; ++i)
    {
        params[i] = ParticleParam(ParticleParamNames[i], defaults[i].a, defaults[i].b);
        params[i].factor = defaults[i].factor;
    }
}

AbstractParticleSystem* ParticleSystemVer2::clone() const
{
    auto* copy = new ParticleSystemVer2(*this);
    // Everything else is carried over by the copy constructor; only the group starts out empty in
    // the clone.
    copy->group.clear();
    return copy;
}

void ParticleSystemVer2::upload()
{
    uploadParticlePictures(*this);
}

void ParticleSystemVer2::release()
{
    releaseParticlePictures(*this);
}

void ParticleSystemVer2::loadTexture(const std::string& pictureName)
{
    loadLegacyTexture(*this, group, pictureName);
}

void ParticleSystemVer2::loadMask(const std::string& pictureName)
{
    loadParticleMask(*this, pictureName);
}

void ParticleSystemVer2::setParticleCount(int n)
{
    // Clamping comes before the cast below, as a negative count would turn into a huge size. With
    // a limit of 300, 500 gives 300 and -5 gives 0.
    numOfParticles = std::max(0, std::min(n, MaxParticles));
    particles.resize(static_cast<std::size_t>(numOfParticles));
}

void ParticleSystemVer2::reset()
{
    // Without animation the last frame is 0, so the particles have no range of frames to run
    // through. The empty lambda means version 2 adds nothing of its own per particle.
    const int last = isAnimation ? lastSheetFrame(texture, frameWidth, frameHeight) : 0;
    resetLegacyParticles(*this, last, [](ParticleVer2&) {});
}

void ParticleSystemVer2::spawn(ParticleVer2& p, int index)
{
    // Built anew for each spawn, so changes to the emitter settings reach the next particle born.
    // The mask is only pointed to, not copied.
    EmitterShape shape = emitterShapeOf(*this);
    shape.mask = &mask;
    // The particle's own curves, drawn once per life.
    spawnLegacyParticle(*this, p, index, shape, [&] { p.initCurves(params); });
}

void ParticleSystemVer2::Update(float dt)
{
    updateLegacyParticles(*this, dt);
}

void ParticleSystemVer2::Finish()
{
    state = legacyFinishState(state);
}

void ParticleSystemVer2::moveParamKey(const std::string& paramName, int keyIndex, float x)
{
    moveParamKeyMiddle(params, paramName, keyIndex, x);
}

// Expects a mask texture and a device, both checked by Draw. The transforms take effect on the
// picture from the last to the first: it is centred on the origin (64 by 32 shifts by -32, -16),
// scaled, turned, then moved to the emitter. Rotate gets degrees, hence the division.
void ParticleSystemVer2::drawMask()
{
    Render::RenderDeviceInterface* device = Render::device;
    const IRect rect = maskTexture->GetBitmapRect();
    device->PushMatrix();
    device->Translate(math::Vector3(positionX + params[ParamX].removal, positionY + params[ParamY].removal, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), emitterOrientation / ParticleDegToRad);
    device->Scale(mask.scaleX, mask.scaleY, 1.0f);
    device->Translate(math::Vector3(-rect.width / 2.0f, -rect.height / 2.0f, 0.0f));
    maskTexture->Draw(0, 0);
    device->PopMatrix();
}

void ParticleSystemVer2::Draw()
{
    if (state == SystemState::Waiting || state == SystemState::Finished)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    if (device == nullptr)
        return;
    if (showEmitter && maskTexture != nullptr)
        drawMask();

    int W = 1, H = 1;
    if (texture != nullptr)
    {
        texture->Bind(0, 0);
        W = texture->GetBitmapRect().width;
        H = texture->GetBitmapRect().height;
    }
    else
    {
        device->EnableTexturing(false); // plain quads in the particles' colours
    }
    bool fogSwitchedOff = false;
    if (additive)
    {
        device->SetBlendMode(2);
        if (fogOff && device->IsFogEnabled())
        {
            device->EnableFog(false);
            fogSwitchedOff = true;
        }
    }

    Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
    // Each quad takes four vertices of the shared buffer.
    const int capacity = static_cast<int>(buffer.GetVertices().size() / 4);
    const int n = static_cast<int>(particles.size());
    // Decided by the size of the whole system, not by how many particles are alive: 11 slots with
    // two living particles still go through the buffer.
    const bool batched = n > DirectDrawLimit;
    const Color c = device->GetColor();
    int k = 0;
    for (ParticleVer2& p : particles)
    {
        if (!p.alive || p.age < 0.0f)
            continue;
        // Once the buffer is full the remaining particles are left out of this draw. Direct
        // drawing does not use the buffer and has no such limit.
        if (batched && k >= capacity)
            break;
        // This path leaves the alpha multiplier out.
        const Color colour = legacyColour(p, c, 1.0f);
        // Supplies the slopes of the x and y curves, the direction in which the particle is moving
        // along them at its present age.
        const LegacySprite sprite = placeLegacySprite(p, *this, [&p] {
            const float t = p.normalisedAge();
            return FPoint(p.curves[ParamX].getGradient(t), p.curves[ParamY].getGradient(t));
        });
        const float rot = sprite.angle;
        float cx = sprite.x, cy = sprite.y;
        const float size = sprite.halfWidth, hs = sprite.halfHeight;
        const float sn = rot == 0.0f ? 0.0f : std::sin(rot);
        const float cs = rot == 0.0f ? 1.0f : std::cos(rot);
        // The sprite turns about its hot point, which sits on the particle;
        // (0, 0) is what old files say for "not set" and draws centred.
        if (!(hotPointX == 0.0f && hotPointY == 0.0f))
        {
            // Offset of the hot point from the sprite's centre, turned with the sprite and then
            // subtracted. Hot point (1, 0.5) with a half width of 10 gives hx = 10, hy = 0;
            // unturned, the centre moves 10 to the left and the right edge lies on the particle.
            const float hx = (hotPointX - 0.5f) * size * 2.0f;
            const float hy = (hotPointY - 0.5f) * hs * 2.0f;
            cx -= hx * cs - hy * sn;
            cy -= hy * cs + hx * sn;
        }
        float u1 = 0.0f, u2 = 1.0f, vBottom = 0.0f, vTop = 1.0f;
        if (isAnimation)
            frameCell(p.frame, frameWidth, frameHeight, W, H, u1, u2, vBottom, vTop);
        FRect rect(-size, size, -hs, hs);
        FRect uv(u1, u2, vBottom, vTop);
        if (texture != nullptr)
            texture->ScaleUvRect(rect, uv);
        // A plain rotation in which the opposite edge stands in for -Y, which holds while the two
        // edges lie evenly about 0. At a quarter turn, corner (-10, -5) with otherY = 5 lands at
        // (5, -10) from the centre.
        const auto corner = [&](float X, float Y, float otherY) {
            return math::Vector3(cx + X * cs + otherY * sn, cy + Y * cs + X * sn, 0.0f);
        };
        // The corners go row by row, not round the outline: both of yStart first, then both of
        // yEnd.
        const math::Vector3 p1 = corner(rect.xStart, rect.yStart, rect.yEnd);
        const math::Vector3 p2 = corner(rect.xEnd, rect.yStart, rect.yEnd);
        const math::Vector3 p3 = corner(rect.xStart, rect.yEnd, rect.yStart);
        const math::Vector3 p4 = corner(rect.xEnd, rect.yEnd, rect.yStart);
        if (!batched)
        {
            const uint32_t argb = colour.ToARGB();
            device->DrawQuad(p1, p2, p3, p4, argb, argb, argb, argb, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
        }
        else
        {
            buffer.SetQuadColor(k, p1, p2, p3, p4, colour, uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
            ++k;
        }
    }
    // k is still 0 here when the sprites were drawn one by one.
    drawParticleQuads(k);
    if (additive)
    {
        // Blending goes back to mode 0, not to a remembered mode. Fog is turned on again only if
        // this call turned it off.
        device->SetBlendMode(0);
        if (fogSwitchedOff)
            device->EnableFog(true);
    }
    if (texture == nullptr)
        device->EnableTexturing(true);
}

// Always goes through the shared buffer, however small the system. It leaves blend mode and fog
// alone, and neither the hot point nor the emitter picture plays a part.
void ParticleSystemVer2::drawSecond()
{
    if (state == SystemState::Waiting || state == SystemState::Finished)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    if (device == nullptr)
        return;
    int Tw = 1, Th = 1, W = 1;
    if (texture != nullptr)
    {
        texture->Bind(0, 0);
        // At least 1, since the frame coordinates below are divided by these sizes.
        Tw = std::max(1, texture->GetTextureRect().width);
        Th = std::max(1, texture->GetTextureRect().height);
        W = texture->GetBitmapRect().width;
    }
    else
    {
        device->EnableTexturing(false);
    }
    Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
    const int capacity = static_cast<int>(buffer.GetVertices().size() / 4);
    const Color c = device->GetColor();
    int k = 0;
    for (ParticleVer2& p : particles)
    {
        if (!p.alive || p.age < 0.0f)
            continue;
        if (k >= capacity)
            break;
        const Color colour = legacyColour(p, c, alphaMultiplier);
        // Turned along the place on the curves, not along their slopes.
        const LegacySprite sprite =
            placeLegacySprite(p, *this, [&p] { return FPoint(p.values[ParamX], p.values[ParamY]); });
        const float cx = sprite.x, cy = sprite.y;
        const float size = sprite.halfWidth, hs = sprite.halfHeight;
        const float angle = sprite.angle;
        if (isAnimation)
        {
            // Columns from the picture, coordinates from the texture it sits in.
            const int fw = std::max(1, frameWidth), fh = std::max(1, frameHeight);
            // A picture 256 wide with frames of 64 has 4 columns, so frame 6 is column 2, row 1.
            // In a 256 by 256 texture with frames 64 high that gives u 0.5 to 0.75 and v 0.5 to
            // 0.75, as v counts down from 1 at the top. The lower limits of 1 prevent division by
            // zero, also when a frame is wider than the picture.
            const int columns = std::max(1, W / fw);
            const int frame = std::max(0, p.frame);
            const int column = frame % columns, row = frame / columns;
            // Keeps a cell that reaches past the texture's edge within 0 to 1.
            const auto unit = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
            const float u1 = unit(static_cast<float>(fw * column) / Tw);
            const float u2 = unit(static_cast<float>(fw * (column + 1)) / Tw);
            const float vTop = unit(1.0f - static_cast<float>(fh * row) / Th);
            const float vBottom = unit(1.0f - static_cast<float>(fh * (row + 1)) / Th);
            // The buffer takes full widths and heights, while the sprite holds halves.
            buffer.SetRotatedRect(k, cx, cy, 2.0f * size, 2.0f * hs, angle, colour, u1, u2, vBottom, vTop);
        }
        else
        {
            buffer.SetRotatedRectFullUv(k, cx, cy, 2.0f * size, 2.0f * hs, angle, colour);
        }
        ++k;
    }
    drawParticleQuads(k);
    if (texture == nullptr)
        device->EnableTexturing(true);
}

} // namespace SceneGraph
