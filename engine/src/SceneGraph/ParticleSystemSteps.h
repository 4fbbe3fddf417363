#pragma once
// Steps the particle systems share: looking up and uploading their pictures,
// the life cycle of version 1 and 2 particles (reset, spawn, update, finish)
// and the parts of drawing one of their sprites.
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "Core/ResourceManagerImpl.h"
#include "Render/DecodeBuffers.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEmitterShape.h"
#include "SceneGraph/ParticleParam.h"
#include "SceneGraph/ParticleSystemData.h"
#include "math/Color.h"
#include "math/FPoint.h"
#include "math/Vector3.h"

namespace SceneGraph {

// The folder the particle pictures are looked up in.
extern const char* const ParticleFolder;

// One step of the loading screen's progress for a system read from a file.
void reportParticleLoadStep();

// Nothing for an empty path: asking would only log an unknown path.
void uploadParticleTexture(const std::string& path);
void releaseParticleTexture(const std::string& path);

// Versions 2 and 3: the texture, and the mask picture while it is shown.
template <class System>
void uploadParticlePictures(System& s)
{
    uploadParticleTexture(s.texturePath);
    if (s.showEmitter && s.maskTexture)
    {
        s.maskTexture->Load(std::string());
        s.maskTexture->Upload(true);
    }
}

template <class System>
void releaseParticlePictures(System& s)
{
    releaseParticleTexture(s.texturePath);
    if (s.showEmitter && s.maskTexture)
        s.maskTexture->Release();
}

// Versions 1 and 2: an empty name leaves the system without a texture.
void loadLegacyTexture(ParticleSystemData& s, const std::string& group, const std::string& pictureName);

// Versions 2 and 3: looks the mask picture up and builds the mask from its
// pixels; an empty name only clears the mask's name.
template <class System>
void loadParticleMask(System& s, const std::string& pictureName)
{
    s.maskName = stripParticlePrefix(pictureName);
    if (s.maskName.empty())
        return;
    const std::string path = ParticleFolder + s.maskName;
    s.maskTexture = Core::ResourceManagerImpl::Instance().GetParticleTexture(path, s.group, true);
    // The decode buffer is shared with every other decode: hold it from the
    // decode until the mask has read the pixels.
    auto lock = Render::DecodeBuffers::Instance().lock();
    std::unique_ptr<Render::Texture> picture = Render::Texture::TextureFromPath(path, false, 1);
    if (picture)
        s.mask.build(*picture);
}

// Versions 2 and 3: moves the middle of the value range of one key of the
// named parameter to x; an unknown name or key does nothing.
void moveParamKeyMiddle(ParticleParam (&params)[ParamCount], const std::string& paramName, int keyIndex, float x);

// A life drawn from lifeInitial +- lifeVariation, never shorter than 0.0001 s.
float drawParticleLife(const ParticleSystemData& s);

// The last frame of the texture's sprite sheet (0 without a texture, and
// for frames larger than the picture).
int lastSheetFrame(const Render::Texture* texture, int frameWidth, int frameHeight);

// Where Finish leaves a version 1 or 2 system: one that has not begun is
// done, a finished one stays so, any other stops.
SystemState legacyFinishState(SystemState state);

// The emitter shape of the system's settings, without a mask.
EmitterShape emitterShapeOf(const ParticleSystemData& s);

// Versions 1 and 2: every particle starts over with an age from the start
// time (evenly spread or at random), a new life, the frames up to lastFrame
// and a spawn; prepare(particle) runs just before the spawn.
template <class System, class Prepare>
void resetLegacyParticles(System& s, int lastFrame, Prepare prepare)
{
    s.time = 0.0f;
    s.state = SystemState::Waiting;
    s.deadCount = 0;
    s.setParticleCount(s.numOfParticles);
    const int n = static_cast<int>(s.particles.size());
    for (int i = 0; i < n; ++i)
    {
        auto& p = s.particles[static_cast<std::size_t>(i)];
        if (!s.isEqualCreateTime)
            p.age = -particleRandom(0.0f, s.startTime);
        else
            p.age = n == 1 ? 0.0f : -(s.startTime * static_cast<float>(i)) / static_cast<float>(n);
        p.life = drawParticleLife(s);
        p.alive = true;
        prepare(p);
        p.firstFrame = 0;
        p.lastFrame = lastFrame;
        s.spawn(p, i);
    }
}

// Versions 1 and 2: particle `index` is born at the system's position on the
// shape; init() draws its own values before its direction is drawn.
template <class System, class Particle, class Init>
void spawnLegacyParticle(System& s, Particle& p, int index, const EmitterShape& shape, Init init)
{
    p.birthPlace = FPoint(s.positionX, s.positionY);
    const ShapePlace place = placeOnShape(shape);
    p.shapeOffset = place.offset;
    init();
    p.direction = place.base
                  + spreadDirection(s.emitterAngle, s.emitterRange, s.isEqual, index,
                                    static_cast<int>(s.particles.size()));
}

// Versions 1 and 2: dt on. The first step after the born time runs from the
// born time; unborn particles follow the position; a life that runs out
// while emitting starts again (keeping its overshoot with even create
// times), while stopping ends the particle; the system stops at the dead
// count time and is finished once every particle has ended.
template <class System>
void updateLegacyParticles(System& s, float dt)
{
    s.time += dt;
    if (s.state == SystemState::Finished)
        return;
    if (s.state == SystemState::Waiting)
    {
        if (s.bornTime > s.time)
            return;
        s.state = SystemState::Emitting;
        dt = s.time - s.bornTime;
    }
    const int n = static_cast<int>(s.particles.size());
    for (int i = 0; i < n; ++i)
    {
        auto& p = s.particles[static_cast<std::size_t>(i)];
        if (p.age < 0.0f)
            p.birthPlace = FPoint(s.positionX, s.positionY);
        p.age += dt;
        if (p.life > 0.0f && p.life <= p.age)
        {
            if (s.state == SystemState::Stopping)
            {
                if (p.alive)
                    ++s.deadCount;
                p.age = 0.0f;
                p.alive = false;
            }
            else if (s.state == SystemState::Emitting)
            {
                const float life = particleRandom(s.lifeInitial - s.lifeVariation, s.lifeInitial + s.lifeVariation);
                p.life = life;
                p.age = s.isEqualCreateTime ? p.age - life : 0.0f;
                if (life < 0.0001f || !std::isfinite(life))
                {
                    p.age = 0.0f;
                    p.life = 0.0001f;
                }
                else
                {
                    s.spawn(p, i);
                }
            }
        }
        if (p.age >= 0.0f && p.alive)
        {
            if (s.isVelocity)
                p.updateVelocity(dt);
            else
                p.updateCurves(dt);
        }
    }
    if (s.needStartDeadCounter && s.deadCountTime <= s.time)
        s.state = SystemState::Stopping;
    if (s.deadCount == n)
        s.state = SystemState::Finished;
}

// A version 1 or 2 particle's colour on the device colour; the multiplier
// scales the alpha.
template <class Particle>
Color legacyColour(const Particle& p, const Color& device, float alphaMultiplier)
{
    return Color(scaledChannel(p.value(ParamRed), device.red), scaledChannel(p.value(ParamGreen), device.green),
                 scaledChannel(p.value(ParamBlue), device.blue),
                 scaledChannel(p.value(ParamAlpha), device.alpha, alphaMultiplier));
}

// Where a version 1 or 2 particle's sprite sits: its centre, half sizes and
// angle.
struct LegacySprite
{
    float x = 0.0f;
    float y = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    float angle = 0.0f;
};

// A linked particle is moved to the system's position first. An oriented
// particle turns along its velocity, or when it follows its curves, along
// the x and y that heading() gives.
template <class Particle, class Heading>
LegacySprite placeLegacySprite(Particle& p, const ParticleSystemData& s, Heading heading)
{
    if (s.linkedParticles)
        p.birthPlace = FPoint(s.positionX, s.positionY);
    float rot = 0.0f;
    if (s.orientParticles)
    {
        if (s.isVelocity)
        {
            rot = p.value(ParamSpin) + p.direction;
        }
        else
        {
            const FPoint d = heading();
            rot = math::AngleBetween(math::Vector3(1.0f, 0.0f, 0.0f), math::Vector3(d.x, -d.y, 0.0f));
        }
    }
    const FPoint move = s.isVelocity ? p.travelled : FPoint(p.value(ParamX), p.value(ParamY));
    LegacySprite sprite;
    sprite.x = move.x + p.birthPlace.x + p.shapeOffset.x;
    sprite.y = move.y + p.birthPlace.y + p.shapeOffset.y;
    sprite.halfWidth = p.value(ParamSize);
    sprite.halfHeight = s.isScaledNonproportional ? p.value(ParamYSize) : sprite.halfWidth;
    sprite.angle = p.value(ParamAngle) + rot;
    return sprite;
}

// Draws the first `count` quads written into the shared buffer; nothing for
// none.
void drawParticleQuads(int count);

} // namespace SceneGraph
