#include "SceneGraph/ParticleSystemVer2.h"

#include <algorithm>
#include <cmath>

#include "Core/ResourceManagerImpl.h"
#include "Render/DecodeBuffers.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Render/VertexBuffer.h"
#include "SceneGraph/ParticleEmitterShape.h"
#include "math/FRect.h"
#include "math/Vector3.h"

namespace SceneGraph {

namespace {

const char* const ParticleFolder = "Textures/Particles/";

// Sprites of systems up to this many particles are drawn one by one.
constexpr int DirectDrawLimit = 10;

} // namespace

void ParticleVer2::updateCurves(float dt)
{
    const float t = normalisedAge();
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha})
        values[i] = curves[i].getValue(t);
    stepFrames(dt, t);
    values[ParamYSize] = curves[ParamYSize].getValue(t);
}

void ParticleVer2::updateVelocity(float dt)
{
    const float t = normalisedAge();
    for (int i : {ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha})
        values[i] = curves[i].getValue(t);
    stepFrames(dt, t);
    values[ParamYSize] = curves[ParamYSize].getValue(t);
    // The move uses the speed and turn of the previous step.
    travel(values[ParamV], values[ParamSpin], dt);
    values[ParamV] = curves[ParamV].getValue(t);
    values[ParamSpin] = curves[ParamSpin].getValue(t);
}

void ParticleVer2::initCurves(const ParticleParam (&params)[ParamCount])
{
    travelled = FPoint(0.0f, 0.0f);
    direction = 0.0f;
    for (int i : {ParamX, ParamY, ParamSize, ParamAngle, ParamRed, ParamGreen, ParamBlue, ParamAlpha, ParamFps,
                  ParamYSize, ParamV, ParamSpin})
        values[i] = params[i].instantiateVer2(curves[i]);
    initFrames();
}

void ParticleVer2::initFrames()
{
    values[ParamFps] = curves[ParamFps].getValue(0.0f);
    startFrames(values[ParamFps]);
}

void ParticleVer2::stepFrames(float dt, float t)
{
    if (firstFrame == lastFrame)
        return;
    advanceFrames(curves[ParamFps].getValue(t), dt);
}

ParticleSystemVer2::ParticleSystemVer2() : AbstractParticleSystem(2)
{
    struct Default {
        float a, b, factor;
    };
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
    copy->group.clear();
    return copy;
}

void ParticleSystemVer2::upload()
{
    // A system without a picture has nothing to upload.
    if (!texturePath.empty())
        Core::ResourceManagerImpl::Instance().UploadParticleTexture(texturePath);
    if (showEmitter && maskTexture)
    {
        maskTexture->Load(std::string());
        maskTexture->Upload(true);
    }
}

void ParticleSystemVer2::release()
{
    if (!texturePath.empty())
        Core::ResourceManagerImpl::Instance().ReleaseParticleTexture(texturePath);
    if (showEmitter && maskTexture)
        maskTexture->Release();
}

void ParticleSystemVer2::loadTexture(const std::string& pictureName)
{
    textureName = stripParticlePrefix(pictureName);
    if (textureName.empty())
    {
        texture = nullptr;
        return;
    }
    texturePath = ParticleFolder + textureName;
    texture = Core::ResourceManagerImpl::Instance().GetParticleTexture(texturePath, group, true);
}

void ParticleSystemVer2::loadMask(const std::string& pictureName)
{
    maskName = stripParticlePrefix(pictureName);
    if (maskName.empty())
        return;
    const std::string path = ParticleFolder + maskName;
    maskTexture = Core::ResourceManagerImpl::Instance().GetParticleTexture(path, group, true);
    // The decode buffer is shared with every other decode: hold it until the
    // mask has read the pixels.
    auto lock = Render::DecodeBuffers::Instance().lock();
    std::unique_ptr<Render::Texture> picture = Render::Texture::TextureFromPath(path, false, 1);
    if (picture)
        mask.build(*picture);
}

void ParticleSystemVer2::setParticleCount(int n)
{
    numOfParticles = std::max(0, std::min(n, MaxParticles));
    particles.resize(static_cast<std::size_t>(numOfParticles));
}

float ParticleSystemVer2::drawLife() const
{
    const float life = particleRandom(lifeInitial - lifeVariation, lifeInitial + lifeVariation);
    return life < 0.0001f || !std::isfinite(life) ? 0.0001f : life;
}

int ParticleSystemVer2::lastFrameOfTexture() const
{
    if (!isAnimation || texture == nullptr)
        return 0;
    const IRect rect = texture->GetTextureRect();
    const unsigned fw = static_cast<unsigned>(std::max(1, frameWidth));
    const unsigned fh = static_cast<unsigned>(std::max(1, frameHeight));
    const unsigned frames = (static_cast<unsigned>(rect.width) / fw) * (static_cast<unsigned>(rect.height) / fh);
    // A frame larger than the picture still leaves one frame to show.
    return frames == 0 ? 0 : static_cast<int>(frames - 1);
}

void ParticleSystemVer2::reset()
{
    time = 0.0f;
    state = SystemState::Waiting;
    deadCount = 0;
    setParticleCount(numOfParticles);
    const int n = static_cast<int>(particles.size());
    const int last = lastFrameOfTexture();
    for (int i = 0; i < n; ++i)
    {
        ParticleVer2& p = particles[static_cast<std::size_t>(i)];
        if (!isEqualCreateTime)
            p.age = -particleRandom(0.0f, startTime);
        else
            p.age = n == 1 ? 0.0f : -(startTime * static_cast<float>(i)) / static_cast<float>(n);
        p.life = drawLife();
        p.alive = true;
        p.firstFrame = 0;
        p.lastFrame = last;
        spawn(p, i);
    }
}

void ParticleSystemVer2::spawn(ParticleVer2& p, int index)
{
    p.birthPlace = FPoint(positionX, positionY);
    EmitterShape shape;
    shape.type = emitterType;
    shape.size1 = shapeSize1;
    shape.size2 = shapeSize2;
    shape.size3 = shapeSize3;
    shape.orientation = emitterOrientation;
    shape.mask = &mask;
    const ShapePlace place = placeOnShape(shape);
    p.shapeOffset = place.offset;

    // The particle's own curves, drawn once per life.
    p.initCurves(params);
    p.direction = place.base
                  + spreadDirection(emitterAngle, emitterRange, isEqual, index, static_cast<int>(particles.size()));
}

void ParticleSystemVer2::Update(float dt)
{
    time += dt;
    if (state == SystemState::Finished)
        return;
    if (state == SystemState::Waiting)
    {
        if (bornTime > time)
            return;
        state = SystemState::Emitting;
        dt = time - bornTime;
    }
    const int n = static_cast<int>(particles.size());
    for (int i = 0; i < n; ++i)
    {
        ParticleVer2& p = particles[static_cast<std::size_t>(i)];
        if (p.age < 0.0f)
            p.birthPlace = FPoint(positionX, positionY);
        p.age += dt;
        if (p.life > 0.0f && p.life <= p.age)
        {
            if (state == SystemState::Stopping)
            {
                if (p.alive)
                    ++deadCount;
                p.age = 0.0f;
                p.alive = false;
            }
            else if (state == SystemState::Emitting)
            {
                const float life = particleRandom(lifeInitial - lifeVariation, lifeInitial + lifeVariation);
                p.life = life;
                p.age = isEqualCreateTime ? p.age - life : 0.0f;
                if (life < 0.0001f || !std::isfinite(life))
                {
                    p.age = 0.0f;
                    p.life = 0.0001f;
                }
                else
                {
                    spawn(p, i);
                }
            }
        }
        if (p.age >= 0.0f && p.alive)
        {
            if (isVelocity)
                p.updateVelocity(dt);
            else
                p.updateCurves(dt);
        }
    }
    if (needStartDeadCounter && deadCountTime <= time)
        state = SystemState::Stopping;
    if (deadCount == n)
        state = SystemState::Finished;
}

void ParticleSystemVer2::Finish()
{
    if (state == SystemState::Waiting)
        state = SystemState::Finished;
    else if (state != SystemState::Finished)
        state = SystemState::Stopping;
}

void ParticleSystemVer2::setPosition(float x, float y)
{
    positionX = x;
    positionY = y;
}

void ParticleSystemVer2::setColor(float r, float g, float b)
{
    redMultiplier = r;
    greenMultiplier = g;
    blueMultiplier = b;
}

void ParticleSystemVer2::moveParamKey(const std::string& paramName, int keyIndex, float x)
{
    for (int i = 0; i < ParamCount; ++i)
    {
        if (paramName != ParticleParamNames[i])
            continue;
        auto& keys = params[i].keys;
        if (keyIndex < 0 || static_cast<std::size_t>(keyIndex) >= keys.size())
            return;
        ParticleParamKey& key = keys[static_cast<std::size_t>(keyIndex)];
        const float d = x - (key.valueLower + key.valueUpper) / 2.0f;
        key.valueLower += d;
        key.valueUpper += d;
        return;
    }
}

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
    const int capacity = static_cast<int>(buffer.GetVertices().size() / 4);
    const int n = static_cast<int>(particles.size());
    const bool batched = n > DirectDrawLimit;
    const Color c = device->GetColor();
    int k = 0;
    for (ParticleVer2& p : particles)
    {
        if (!p.alive || p.age < 0.0f)
            continue;
        if (batched && k >= capacity)
            break;
        const Color colour(scaledChannel(p.values[ParamRed], c.red),
                           scaledChannel(p.values[ParamGreen], c.green),
                           scaledChannel(p.values[ParamBlue], c.blue),
                           scaledChannel(p.values[ParamAlpha], c.alpha));
        if (linkedParticles)
            p.birthPlace = FPoint(positionX, positionY);
        float rot = 0.0f;
        if (orientParticles)
        {
            if (isVelocity)
                rot = p.values[ParamSpin] + p.direction;
            else
            {
                const float t = p.normalisedAge();
                rot = math::AngleBetween(math::Vector3(1.0f, 0.0f, 0.0f),
                                         math::Vector3(p.curves[ParamX].getGradient(t),
                                                       -p.curves[ParamY].getGradient(t), 0.0f));
            }
        }
        rot += p.values[ParamAngle];
        const FPoint move = isVelocity ? p.travelled : FPoint(p.values[ParamX], p.values[ParamY]);
        float cx = move.x + p.birthPlace.x + p.shapeOffset.x;
        float cy = move.y + p.birthPlace.y + p.shapeOffset.y;
        const float size = p.values[ParamSize];
        const float hs = isScaledNonproportional ? p.values[ParamYSize] : size;
        const float sn = rot == 0.0f ? 0.0f : std::sin(rot);
        const float cs = rot == 0.0f ? 1.0f : std::cos(rot);
        // The sprite turns about its hot point, which sits on the particle;
        // (0, 0) is what old files say for "not set" and draws centred.
        if (!(hotPointX == 0.0f && hotPointY == 0.0f))
        {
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
        const auto corner = [&](float X, float Y, float otherY) {
            return math::Vector3(cx + X * cs + otherY * sn, cy + Y * cs + X * sn, 0.0f);
        };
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
    if (k >= 1)
    {
        buffer.SetDrawCounts(4 * k, 6 * k);
        buffer.Upload(-1);
        buffer.DrawVertices(-1);
    }
    if (additive)
    {
        device->SetBlendMode(0);
        if (fogSwitchedOff)
            device->EnableFog(true);
    }
    if (texture == nullptr)
        device->EnableTexturing(true);
}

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
        const Color colour(scaledChannel(p.values[ParamRed], c.red),
                           scaledChannel(p.values[ParamGreen], c.green),
                           scaledChannel(p.values[ParamBlue], c.blue),
                           scaledChannel(p.values[ParamAlpha], c.alpha, alphaMultiplier));
        if (linkedParticles)
            p.birthPlace = FPoint(positionX, positionY);
        float rot = 0.0f;
        if (orientParticles)
            rot = isVelocity ? p.values[ParamSpin] + p.direction
                             : math::AngleBetween(math::Vector3(1.0f, 0.0f, 0.0f),
                                                  math::Vector3(p.values[ParamX], -p.values[ParamY], 0.0f));
        const FPoint move = isVelocity ? p.travelled : FPoint(p.values[ParamX], p.values[ParamY]);
        const float cx = move.x + p.birthPlace.x + p.shapeOffset.x;
        const float cy = move.y + p.birthPlace.y + p.shapeOffset.y;
        const float size = p.values[ParamSize];
        const float hs = isScaledNonproportional ? p.values[ParamYSize] : size;
        const float angle = p.values[ParamAngle] + rot;
        if (isAnimation)
        {
            // Columns from the picture, coordinates from the texture it sits in.
            const int fw = std::max(1, frameWidth), fh = std::max(1, frameHeight);
            const int columns = std::max(1, W / fw);
            const int frame = std::max(0, p.frame);
            const int column = frame % columns, row = frame / columns;
            const auto unit = [](float v) { return std::min(1.0f, std::max(0.0f, v)); };
            const float u1 = unit(static_cast<float>(fw * column) / Tw);
            const float u2 = unit(static_cast<float>(fw * (column + 1)) / Tw);
            const float vTop = unit(1.0f - static_cast<float>(fh * row) / Th);
            const float vBottom = unit(1.0f - static_cast<float>(fh * (row + 1)) / Th);
            buffer.SetRotatedRect(k, cx, cy, 2.0f * size, 2.0f * hs, angle, colour, u1, u2, vBottom, vTop);
        }
        else
        {
            buffer.SetRotatedRectFullUv(k, cx, cy, 2.0f * size, 2.0f * hs, angle, colour);
        }
        ++k;
    }
    if (k >= 1)
    {
        buffer.SetDrawCounts(4 * k, 6 * k);
        buffer.Upload(-1);
        buffer.DrawVertices(-1);
    }
    if (texture == nullptr)
        device->EnableTexturing(true);
}

} // namespace SceneGraph
