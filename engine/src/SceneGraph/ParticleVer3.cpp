/*
 * Carries one particle through its lives. init draws new curves for a life and, on a first birth,
 * starts the sub-system copies; update steps those copies, then advances the curves and derives
 * place, frame and colour from them. Places are kept relative to origin, the emitter's frame, and
 * worldTransform joins the two. The particle reads its settings through system, which must be set,
 * with life and the spawn point, before init.
 */
#include "SceneGraph/ParticleVer3.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/ParticleEmitterShape.h"
#include "SceneGraph/ParticleSystemVer3.h"

namespace SceneGraph {

namespace {

constexpr float TwoPi = 2.0f * ParticlePi;

void turn(float& x, float& y, float angle)
{
    if (angle == 0.0f)
        return; // the usual frame of a system of its own: nothing to turn
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float tx = x * c - y * s;
    y = x * s + y * c;
    x = tx;
}

} // namespace

ParticleVer3::ParticleVer3() = default;
ParticleVer3::~ParticleVer3() = default;

// A move takes the sub-systems along, but their parentParticle still holds the old address until
// relinkSubSystems is called.
ParticleVer3::ParticleVer3(ParticleVer3&& other) noexcept = default;
ParticleVer3& ParticleVer3::operator=(ParticleVer3&& other) noexcept = default;

void ParticleVer3::relinkSubSystems()
{
    for (auto& sub : subSystems)
        sub->parentParticle = this;
}

void ParticleVer3::init()
{
    offsetX = 0.0f;
    offsetY = 0.0f;
    rotation = 0.0f;
    // life must already hold the new length, because each curve is laid out over it.
    for (int i = 0; i < ParamCount; ++i)
        system->params[i].instantiate(tracks[i], life);
    frameAccumulator = 0.0f;
    // Needs the new fps curve, so that the first average in advanceFrames starts from the rate at
    // birth.
    frameRate = tracks[ParamFps].value;
    currentFrame = firstFrame;
    // A rebirth finds alive still true and leaves the sub-systems running, so their particles
    // carry on across the carrier's lives.
    if (!alive)
        createSubSystems();
    alive = true;
}

void ParticleVer3::createSubSystems()
{
    const auto& templates = system->subSystemTemplates;
    // Copies from an earlier run are reused when their number matches the templates; otherwise all
    // are built anew.
    if (subSystems.size() != templates.size())
    {
        subSystems.clear();
        subSystems.resize(templates.size());
    }
    for (std::size_t i = 0; i < templates.size(); ++i)
    {
        if (!subSystems[i])
            subSystems[i].reset(static_cast<ParticleSystemVer3*>(templates[i]->clone()));
        // The parent must be set before reset, which may spawn particles at once and then asks the
        // parent for its place.
        subSystems[i]->parentParticle = this;
        subSystems[i]->reset();
    }
}

void ParticleVer3::kill()
{
    // The particle itself stops moving and being drawn, but stays until its sub-systems have
    // finished.
    dying = true;
    for (auto& sub : subSystems)
        sub->Finish();
}

ParticleFrame ParticleVer3::worldTransform() const
{
    float x = spawnX + offsetX;
    float y = spawnY + offsetY;
    // Spawn point and offset are in the emitter's frame, so they are turned before the origin is
    // added. With origin (100, 50) unturned, spawn (5, 0) and offset (0, 3), the place is (105,
    // 53).
    turn(x, y, origin.angle);
    ParticleFrame frame;
    frame.x = origin.x + x;
    frame.y = origin.y + y;
    frame.angle = rotation + origin.angle;
    return frame;
}

void ParticleVer3::update(float dt)
{
    if (!alive)
        return;
    // True unless a sub-system's Update clears it below, so a particle without sub-systems counts
    // as done.
    subSystemsDone = true;
    for (auto& sub : subSystems)
    {
        // Size and colour are those of the previous step, because the curves advance further down.
        sub->emitterScale = tracks[ParamSize].value;
        const float r = color.red / 255.0f;
        const float g = color.green / 255.0f;
        const float b = color.blue / 255.0f;
        const float a = color.alpha / 255.0f;
        if (sub->linkedParticles)
        {
            sub->setColor(r, g, b);
            sub->setAlpha(a);
        }
        else
        {
            sub->params[ParamRed].factor = r;
            sub->params[ParamGreen].factor = g;
            sub->params[ParamBlue].factor = b;
            sub->params[ParamAlpha].factor = a;
        }
        sub->Update(dt);
    }
    if (dying)
        return;
    // Linked particles follow the emitter as it moves; others keep the origin they were born with.
    if (system->linkedParticles)
        origin = system->emitterOrigin();
    // The curves this step reads, each on its own, in the order they lie in
    // memory: a frame walks thousands of particles that do not stay in cache.
    const bool velocity = system->isVelocity;
    // Every track spans the particle's life: the usual step's share of it
    // is divided out once.
    const float span = tracks[0].span;
    const bool usual = tracks[0].usualStep(dt);
    // With a span of 2 and a dt of 0.02 the share is 0.01.
    const float step = usual ? dt / span : 0.0f;
    for (int index = 0; index < ParamCount; ++index)
    {
        // Velocity mode reads v and spin in place of x and y, and fps matters only with more than
        // one frame. The remaining curves are always read.
        const bool read = index == ParamX || index == ParamY ? !velocity
                          : index == ParamV || index == ParamSpin ? velocity
                          : index == ParamFps ? firstFrame != lastFrame
                                              : true;
        if (!read)
            continue;
        ParamTrack& track = tracks[index];
        if (usual && track.span == span)
            track.advanceBy(step);
        else
            track.advance(dt);
    }
    // These steps read the curves' current values, so they must follow the loop.
    move(dt);
    advanceFrames(dt);
    computeColor();
}

void ParticleVer3::move(float dt)
{
    if (system->isVelocity)
    {
        const float speed = tracks[ParamV].value;
        const float direction = tracks[ParamSpin].value + spawnDirection;
        // The direction mostly stays put over a life: its cosine and sine
        // are worked out again only when it turns.
        if (!(direction == heading))
        {
            heading = direction;
            headingCos = std::cos(direction);
            headingSin = std::sin(direction);
        }
        // Velocity adds to the offset step by step, while the other mode takes the offset straight
        // from the curves.
        offsetX += speed * headingCos * dt;
        offsetY += speed * headingSin * dt;
    }
    else
    {
        offsetX = tracks[ParamX].value;
        offsetY = tracks[ParamY].value;
    }
    rotation = tracks[ParamAngle].value;
    if (!system->orientParticles)
        return;
    if (system->isVelocity)
    {
        rotation += tracks[ParamSpin].value + spawnDirection;
        return;
    }
    const float gx = tracks[ParamX].gradient();
    const float gy = tracks[ParamY].gradient();
    // A particle standing still has no direction of travel: it keeps its
    // own rotation instead of turning by an undefined angle.
    if (gx == 0.0f && gy == 0.0f)
        return;
    // This local hides the member heading, which belongs to velocity mode.
    float heading = std::atan2(gy, gx);
    // atan2 gives -pi to pi; this moves it to 0 to 2 pi, so straight along negative y becomes 3/2
    // pi.
    if (heading < 0.0f)
        heading += TwoPi;
    rotation += heading;
}

void ParticleVer3::advanceFrames(float dt)
{
    if (firstFrame == lastFrame)
        return;
    const float rate = tracks[ParamFps].value;
    // Averages the old and new rates over the step: 10 and 20 with a dt of 0.1 give 1.5 frames.
    const float growth = (frameRate + rate) / 2.0f * dt;
    frameRate = rate;
    frameAccumulator += growth;
    if (!std::isfinite(frameAccumulator))
    {
        frameAccumulator = 0.0f;
        return;
    }
    const int count = lastFrame - firstFrame + 1;
    if (count <= 0)
        return;
    // Whole frames at once rather than one by one, so a huge rate cannot
    // keep the loop running.
    long long steps = 0;
    if (growth > 0.0f)
    {
        if (frameAccumulator < 1.0f)
            return;
        // An accumulator of 2.7 gives 2 whole frames and keeps 0.7. The remainder by count keeps
        // the cast in range.
        const float whole = std::floor(frameAccumulator);
        frameAccumulator -= whole;
        steps = static_cast<long long>(std::fmod(whole, static_cast<float>(count)));
    }
    else
    {
        if (frameAccumulator >= 0.0f)
            return;
        // Rounding up brings the accumulator back to zero or above: -0.3 steps one frame back and
        // leaves 0.7.
        const float whole = std::ceil(-frameAccumulator);
        frameAccumulator += whole;
        steps = -static_cast<long long>(std::fmod(whole, static_cast<float>(count)));
    }
    long long frame = (currentFrame - firstFrame + steps) % count;
    // The remainder keeps the sign of a backward step: with 4 frames, one step back from the first
    // gives -1, which becomes 3.
    if (frame < 0)
        frame += count;
    currentFrame = firstFrame + static_cast<int>(frame);
}

void ParticleVer3::computeColor()
{
    // The device's colour is taken at update time and stays mixed into color until the next
    // update.
    const Color current = Render::device ? Render::device->GetColor() : Color();
    const int r = scaledChannel(tracks[ParamRed].value, current.red, system->redMultiplier);
    const int g = scaledChannel(tracks[ParamGreen].value, current.green, system->greenMultiplier);
    const int b = scaledChannel(tracks[ParamBlue].value, current.blue, system->blueMultiplier);
    const int a = scaledChannel(tracks[ParamAlpha].value, current.alpha, system->alphaMultiplier);
    color = Color(r, g, b, a);
}

} // namespace SceneGraph
