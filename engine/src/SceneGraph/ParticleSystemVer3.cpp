/*
 * Runs one particle emitter from its first birth to its end, and draws it. reset sizes the
 * particle list and gives out ages of zero or below; Update counts them up, spawns a particle once
 * its age reaches zero, respawns it when its life is over and moves the state from Waiting through
 * Emitting and Stopping to Finished. spawn picks a place and direction on the emitter shape and
 * hands them to the particle's init. With sub-system templates, the copies carried by the
 * particles are drawn instead of the particles. A constructed or cloned system has no particles
 * yet, so reset must come before Update.
 */
#include "SceneGraph/ParticleSystemVer3.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Core/TextFunctions.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Render/VertexBuffer.h"
#include "SceneGraph/ParticleSystemSteps.h"

namespace SceneGraph {

// Must stay in the order of ParticleParamIndex, because the constructor names params[i] with entry
// i and the loaders look names up by the same index.
const char* const ParticleParamNames[ParamCount] = {"x",   "y",     "size",  "angle", "v",   "spin",
                                                    "red", "green", "blue",  "alpha", "fps", "ySize"};

namespace {

void turn(float& x, float& y, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both results need the old x, so the new one waits in tx until y is done.
    const float tx = x * c - y * s;
    y = x * s + y * c;
    x = tx;
}

// A system asks for the memory of the particle this many places ahead of
// the one it updates: a scene's systems hold more particles than the cache,
// and one particle's update is shorter than a fetch from memory.
constexpr int PrefetchAhead = 4;

// Asks for all of a particle's memory, to be read soon.
void prefetch(const ParticleVer3& particle)
{
    const char* bytes = reinterpret_cast<const char*>(&particle);
    for (std::size_t offset = 0; offset < sizeof(ParticleVer3); offset += 64)
        __builtin_prefetch(bytes + offset);
}

} // namespace

std::string stripParticlePrefix(const std::string& name)
{
    std::string normal = Core::NormalizePath(name);
    static const std::string prefix = "textures/particles/";
    // The prefix is compared in lower case, but the part that is kept is cut from the normalized
    // name itself: "Textures/Particles/a.png" matches and loses its first 19 characters.
    if (normal.size() >= prefix.size() && Core::Utf8ToLower(normal.substr(0, prefix.size())) == prefix)
        normal.erase(0, prefix.size());
    return normal;
}

ParticleSystemVer3::ParticleSystemVer3() : ParticleSystemKind(3)
{
    numOfParticles = 10; // the older versions start with one
    struct Default {
        float a, b, factor, removal;
    };
    // One row for each parameter, in the order of ParticleParamIndex. Angle and spin carry a
    // degree-to-radian factor because their curve values end up in cos, sin and the drawn
    // rotation, which work in radians.
    static const Default defaults[ParamCount] = {
        {0, 100, 1, 0},   // x
        {0, 100, 1, 0},   // y
        {0, 0, 1, 1},     // size
        {0, 0, ParticleDegToRad, 0}, // angle
        {0, 0, 1, 0},     // v
        {0, 0, ParticleDegToRad, 0}, // spin
        {255, 0, 1, 0},   // red
        {255, 0, 1, 0},   // green
        {255, 0, 1, 0},   // blue
        {255, 0, 1, 0},   // alpha
        {0, 0, 1, 5},     // fps
        {0, 0, 1, 1},     // ySize
    };
    for (int i = 0; i < ParamCount; ++i)
    {
        params[i] = ParticleParam(ParticleParamNames[i], defaults[i].a, defaults[i].b);
        params[i].factor = defaults[i].factor;
        params[i].removal = defaults[i].removal;
    }
}

ParticleSystemVer3::~ParticleSystemVer3() = default;

// The caller owns the returned system. Particles and parentParticle are left out: reset builds the
// particles, and the particle that takes the copy sets itself as parent before resetting it.
AbstractParticleSystem* ParticleSystemVer3::clone() const
{
    auto* copy = new ParticleSystemVer3();
    // This assigns the base part alone. The members declared in ParticleSystemVer3 are copied one
    // by one below, so a new one needs its own line here.
    static_cast<ParticleSystemData&>(*copy) = *this;
    // The copy waits for its reset like any new system.
    copy->state = SystemState::Waiting;
    copy->emitterScale = emitterScale;
    copy->maskName = maskName;
    copy->maskTexture = maskTexture;
    copy->showEmitter = showEmitter;
    copy->mask = mask;
    for (int i = 0; i < ParamCount; ++i)
        copy->params[i] = params[i];
    // Templates are held by unique_ptr and cannot be shared, so each is cloned in turn, down
    // through every level of nesting.
    for (const auto& sub : subSystemTemplates)
        copy->subSystemTemplates.emplace_back(static_cast<ParticleSystemVer3*>(sub->clone()));
    return copy;
}

void ParticleSystemVer3::upload()
{
    uploadParticlePictures(*this);
}

void ParticleSystemVer3::release()
{
    releaseParticlePictures(*this);
}

void ParticleSystemVer3::loadTexture(const std::string& pictureName)
{
    // An empty name still clears textureName, while texturePath and texture keep their values.
    textureName = stripParticlePrefix(pictureName);
    if (textureName.empty())
        return;
    texturePath = ParticleFolder + textureName;
    texture = Core::ResourceManagerImpl::Instance().GetParticleTexture(texturePath, group, true);
}

void ParticleSystemVer3::loadMask(const std::string& pictureName)
{
    loadParticleMask(*this, pictureName);
}

void ParticleSystemVer3::setParticleCount(int n)
{
    // Counts of 300 and more are cut to 300; a negative count means none.
    numOfParticles = std::max(0, std::min(n, MaxParticles));
    // Growing adds unborn particles at the end, and shrinking destroys the last ones together with
    // the sub-systems they carry.
    particles.resize(static_cast<std::size_t>(numOfParticles));
    // Resizing may have moved the particles: their sub-system copies must
    // point at the new places.
    for (ParticleVer3& particle : particles)
    {
        particle.system = this;
        particle.relinkSubSystems();
    }
}

// For a carried system the position is turned by the parent's angle and then added to its place.
// With the parent at (100, 50) turned by a quarter circle, a position of (10, 0) becomes (0, 10)
// and the origin is (100, 60).
ParticleFrame ParticleSystemVer3::emitterOrigin() const
{
    ParticleFrame frame;
    if (parentParticle == nullptr)
    {
        frame.x = positionX;
        frame.y = positionY;
        return frame;
    }
    const ParticleFrame parent = parentParticle->worldTransform();
    float x = positionX;
    float y = positionY;
    turn(x, y, parent.angle);
    frame.x = parent.x + x;
    frame.y = parent.y + y;
    frame.angle = parent.angle;
    return frame;
}

void ParticleSystemVer3::reset()
{
    time = 0.0f;
    state = SystemState::Waiting;
    // Called even when the count is unchanged: it fills the empty list of a fresh clone and cuts a
    // count that was set directly.
    setParticleCount(numOfParticles);
    const int n = static_cast<int>(particles.size());
    const int last = lastSheetFrame(texture, frameWidth, frameHeight);
    for (int i = 0; i < n; ++i)
    {
        ParticleVer3& p = particles[static_cast<std::size_t>(i)];
        // A negative age is the time left until birth. With equal spacing, 4 particles and a
        // startTime of 2 get 0, -0.5, -1 and -1.5; otherwise each delay is random within
        // startTime.
        p.age = isEqualCreateTime ? -(static_cast<float>(i) * startTime / static_cast<float>(n))
                                  : -particleRandom(0.0f, startTime);
        p.life = drawParticleLife(*this);
        // The frame range has to be set before spawn, since init starts the particle at
        // firstFrame.
        p.firstFrame = 0;
        p.lastFrame = last;
        p.dying = false;
        // Clearing alive makes the next init start the particle's sub-systems again.
        p.alive = false;
    }
    // A negative bornTime means the system has already been running for that long, so its
    // particles are put in mid-life at once. Those whose age is still below zero are left for
    // Update to spawn.
    if (bornTime < 0.0f)
    {
        state = SystemState::Emitting;
        for (int i = 0; i < n; ++i)
        {
            ParticleVer3& p = particles[static_cast<std::size_t>(i)];
            p.age -= bornTime;
            if (p.age >= 0.0f)
            {
                // Drops the lives already completed: with a bornTime of -3, a starting age of -0.5
                // and a life of 1, the age becomes 2.5 and then 0.5.
                p.age = std::fmod(p.age, p.life);
                if (p.age < 0.0f)
                    p.age += p.life;
                // The origin must be set before spawn, because sub-systems started by init may ask
                // for this particle's world place.
                p.origin = emitterOrigin();
                spawn(p, i);
                // Brings the freshly drawn curves from birth up to the particle's age in one step.
                p.update(p.age);
            }
        }
    }
}

// Works in the emitter's own frame: the shape gives a point, which is then turned by
// emitterOrientation. The place of the emitter itself is not added here; it sits in
// particle.origin, which callers set first.
void ParticleSystemVer3::spawn(ParticleVer3& particle, int index)
{
    // emitterScale follows the size of the carrying particle, so a carried emitter grows and
    // shrinks with it.
    const float s1 = shapeSize1 * emitterScale;
    const float s2 = shapeSize2 * emitterScale;
    const float s3 = shapeSize3 * emitterScale;
    float px = 0.0f, py = 0.0f, direction = 0.0f;
    switch (emitterType)
    {
    case EmitterType::Point:
        break;
    case EmitterType::Line:
        // The line is centred on the emitter: a scaled length of 20 gives -10 to 10.
        py = particleRandom(-s1 / 2.0f, s1 / 2.0f);
        direction = emitterOrientation;
        break;
    case EmitterType::Rect:
        px = particleRandom(-s1 / 2.0f, s1 / 2.0f);
        py = particleRandom(-s2 / 2.0f, s2 / 2.0f);
        direction = emitterOrientation;
        break;
    case EmitterType::Ellipse: {
        const float a = particleRandom(0.0f, 2.0f * ParticlePi);
        const float h = s3 / 2.0f;
        // The sizes are radii here, not full extents as for the rectangle, and s3 is the thickness
        // of the ring: radius 50 with thickness 10 draws from 45 to 55. The two radii are drawn
        // independently.
        const float rh = particleRandom(s1 - h, s1 + h);
        const float rv = particleRandom(s2 - h, s2 + h);
        px = std::cos(a) * rh;
        py = std::sin(a) * rv;
        // Adding the drawn angle points each particle outwards from the centre.
        direction = emitterOrientation + a;
        break;
    }
    case EmitterType::Mask: {
        // The mask takes the scale itself, so the point must not be scaled again.
        const FPoint p = mask.randomPoint(emitterScale);
        px = p.x;
        py = p.y;
        direction = emitterOrientation;
        break;
    }
    }
    turn(px, py, emitterOrientation);
    // The direction of travel matters only when particles move by velocity. The index and the
    // particle count let an equal spread give each particle its own share of the range.
    if (isVelocity)
        direction +=
            spreadDirection(emitterAngle, emitterRange, isEqual, index, static_cast<int>(particles.size()));
    particle.system = this;
    particle.spawnX = px;
    particle.spawnY = py;
    particle.spawnDirection = direction;
    // Comes last because init reads the system, and the sub-systems it starts can read the spawn
    // point through worldTransform.
    particle.init();
}

void ParticleSystemVer3::Update(float dt)
{
    if (state == SystemState::Finished)
        return;
    // The carrying particle sets this flag to true before it updates its sub-systems, and each one
    // not yet finished sets it back. The early return above is what lets the flag stay true.
    if (parentParticle != nullptr)
        parentParticle->subSystemsDone = false;
    time += dt;
    if (state == SystemState::Waiting)
    {
        if (bornTime <= time)
            state = SystemState::Emitting;
        else
            return;
    }
    // With no particles this stays true, so an empty system finishes on its first emitting step.
    bool allDead = true;
    const int n = static_cast<int>(particles.size());
    for (int i = 0; i < n; ++i)
    {
        ParticleVer3& p = particles[static_cast<std::size_t>(i)];
        if (i + PrefetchAhead < n)
            prefetch(particles[static_cast<std::size_t>(i + PrefetchAhead)]);
        p.age += dt;
        if (!p.alive && p.age >= 0.0f)
        {
            p.origin = emitterOrigin();
            spawn(p, i);
        }
        // A dying particle has passed its life too; without the second test it would be killed
        // again or reborn on every step.
        if (p.life <= p.age && !p.dying)
        {
            if (state == SystemState::Stopping)
            {
                p.kill();
            }
            else
            {
                // The overshoot is carried into the next life to keep the rhythm: a life of 1
                // reached at age 1.02 restarts at 0.02.
                p.age -= p.life;
                p.life = drawParticleLife(*this);
                p.origin = emitterOrigin();
                spawn(p, i);
            }
        }
        p.update(dt);
        // Read after update, which has just refreshed subSystemsDone.
        allDead = allDead && p.isDead();
    }
    // Tested after the loop, so particles see the stop from the next step on. The allDead test
    // follows so that Finished wins over Stopping.
    if (needStartDeadCounter && deadCountTime <= time)
        state = SystemState::Stopping;
    if (allDead)
        state = SystemState::Finished;
}

void ParticleSystemVer3::Finish()
{
    // A waiting system has no living particles to wait for and ends at once; an emitting one lets
    // its particles live out their lives.
    state = state == SystemState::Waiting ? SystemState::Finished : SystemState::Stopping;
}

void ParticleSystemVer3::moveParamKey(const std::string& paramName, int keyIndex, float x)
{
    moveParamKeyMiddle(params, paramName, keyIndex, x);
}

void ParticleSystemVer3::Draw()
{
    if (state == SystemState::Waiting || state == SystemState::Finished)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    if (device == nullptr)
        return;
    const int savedBlend = device->GetBlendMode();
    device->SetBlendMode(additive ? 2 : 0);
    if (!subSystemTemplates.empty())
        drawSubSystems();
    else
        drawParticles();
    device->SetBlendMode(savedBlend);
}

void ParticleSystemVer3::drawSubSystems()
{
    for (ParticleVer3& particle : particles)
    {
        // A dying particle is still drawn here, since its sub-systems may have particles left.
        if (!particle.alive)
            continue;
        for (auto& sub : particle.subSystems)
            sub->Draw();
    }
}

void ParticleSystemVer3::drawParticles()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (texture != nullptr)
        texture->Bind(0, 0);
    else
        device->EnableTexturing(false); // plain quads in the particles' colours

    Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
    // A quad takes 4 vertices, so a buffer of 400 vertices holds 100 particles; those beyond that
    // are not drawn.
    const int capacity = static_cast<int>(buffer.GetVertices().size() / 4);
    if (!drawnAsSquares(capacity))
        drawAsQuads(capacity);
    device->SetBlendMode(0);
    if (texture == nullptr)
        device->EnableTexturing(true);
}

bool ParticleSystemVer3::drawnAsSquares(int capacity) const
{
    // Particles of one whole picture that neither turn nor stretch are
    // upright squares, which the device may draw far more cheaply than quads.
    if (isAnimation)
        return false;
    // Kept between calls to reuse its memory, one list for each thread, and emptied before use.
    thread_local std::vector<Render::SquareSprite> squares;
    squares.clear();
    for (const ParticleVer3& particle : particles)
    {
        if (!particle.alive || particle.dying)
            continue;
        if (static_cast<int>(squares.size()) >= capacity)
            break;
        const ParticleFrame place = particle.worldTransform();
        // The size curve holds half the side, so a value of 8 gives a square of 16.
        const float side = 2.0f * particle.tracks[ParamSize].value;
        // Nothing has been drawn at this point, so falling back to quads draws no particle twice.
        if (place.angle != 0.0f || (isScaledNonproportional && 2.0f * particle.tracks[ParamYSize].value != side))
            return false;
        Render::SquareSprite square;
        square.x = place.x;
        square.y = place.y;
        square.side = side;
        square.argb = particle.color.ToARGB();
        squares.push_back(square);
    }
    return Render::device->DrawSquares(squares.data(), static_cast<int>(squares.size()), 0.0f, 0.0f, 1.0f, 1.0f);
}

void ParticleSystemVer3::drawAsQuads(int capacity)
{
    Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
    // The sheet's cells are counted in the texture the picture sits in.
    const IRect sheet = texture != nullptr ? texture->GetTextureRect() : IRect();

    // Counts the quads written rather than the particles visited, so skipped particles leave no
    // gaps in the buffer.
    int k = 0;
    for (const ParticleVer3& particle : particles)
    {
        if (!particle.alive || particle.dying)
            continue;
        if (k >= capacity)
            break;
        const ParticleFrame place = particle.worldTransform();
        const float width = 2.0f * particle.tracks[ParamSize].value;
        const float height = isScaledNonproportional ? 2.0f * particle.tracks[ParamYSize].value : width;
        float u1 = 0.0f, u2 = 1.0f, vBottom = 0.0f, vTop = 1.0f;
        // Without animation the whole picture is used, from 0 to 1 both ways.
        if (isAnimation)
            frameCell(particle.currentFrame, frameWidth, frameHeight, sheet.width, sheet.height, u1, u2, vBottom,
                      vTop);
        buffer.SetRotatedRect(k, place.x, place.y, width, height, place.angle, particle.color, u1, u2, vBottom,
                              vTop);
        ++k;
    }
    drawParticleQuads(k);
}

} // namespace SceneGraph
