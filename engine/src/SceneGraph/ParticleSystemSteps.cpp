/*
 * Carries the shared particle steps that need no template: finding and uploading textures, drawing
 * a life, measuring the sprite sheet and submitting quads. The functions work on the settings
 * passed in, the resource manager and the shared vertex buffer. Loading a texture stores the path
 * that upload and release are later given, so it has to come first.
 */
#include "SceneGraph/ParticleSystemSteps.h"

#include <algorithm>

#include "Core/Application.h"
#include "Render/VertexBuffer.h"
#include "SceneGraph/ParticleSystemVer3.h"

namespace SceneGraph {

const char* const ParticleFolder = "Textures/Particles/";

void reportParticleLoadStep()
{
    if (Core::application != nullptr)
        Core::application->OnLoadProgress();
}

void uploadParticleTexture(const std::string& path)
{
    if (!path.empty())
        Core::ResourceManagerImpl::Instance().UploadParticleTexture(path);
}

void releaseParticleTexture(const std::string& path)
{
    if (!path.empty())
        Core::ResourceManagerImpl::Instance().ReleaseParticleTexture(path);
}

void loadLegacyTexture(ParticleSystemData& s, const std::string& group, const std::string& pictureName)
{
    s.textureName = stripParticlePrefix(pictureName);
    if (s.textureName.empty())
    {
        s.texture = nullptr;
        return;
    }
    s.texturePath = ParticleFolder + s.textureName;
    s.texture = Core::ResourceManagerImpl::Instance().GetParticleTexture(s.texturePath, group, true);
}

void moveParamKeyMiddle(ParticleParam (&params)[ParamCount], const std::string& paramName, int keyIndex, float x)
{
    for (int i = 0; i < ParamCount; ++i)
    {
        if (paramName != ParticleParamNames[i])
            continue;
        auto& keys = params[i].keys;
        if (keyIndex < 0 || static_cast<std::size_t>(keyIndex) >= keys.size())
            return;
        ParticleParamKey& key = keys[static_cast<std::size_t>(keyIndex)];
        // Moving both bounds by the same amount keeps the width of the range: 2..4 moved to 10
        // gives d = 7 and 9..11.
        const float d = x - (key.valueLower + key.valueUpper) / 2.0f;
        key.valueLower += d;
        key.valueUpper += d;
        return;
    }
}

float drawParticleLife(const ParticleSystemData& s)
{
    const float life = particleRandom(s.lifeInitial - s.lifeVariation, s.lifeInitial + s.lifeVariation);
    // A variation larger than lifeInitial can draw a negative life, and a NaN would pass the first
    // test alone, so both are checked.
    return life < 0.0001f || !std::isfinite(life) ? 0.0001f : life;
}

int lastSheetFrame(const Render::Texture* texture, int frameWidth, int frameHeight)
{
    if (texture == nullptr)
        return 0;
    const IRect rect = texture->GetTextureRect();
    const unsigned fw = static_cast<unsigned>(std::max(1, frameWidth));
    const unsigned fh = static_cast<unsigned>(std::max(1, frameHeight));
    // A 256 x 128 sheet of 64 x 64 frames holds 4 * 2 = 8, so the last frame is 7. Partial cells
    // at the edges are not counted.
    const unsigned frames = (static_cast<unsigned>(rect.width) / fw) * (static_cast<unsigned>(rect.height) / fh);
    return frames == 0 ? 0 : static_cast<int>(frames - 1);
}

SystemState legacyFinishState(SystemState state)
{
    if (state == SystemState::Waiting)
        return SystemState::Finished;
    return state == SystemState::Finished ? SystemState::Finished : SystemState::Stopping;
}

EmitterShape emitterShapeOf(const ParticleSystemData& s)
{
    EmitterShape shape;
    shape.type = s.emitterType;
    shape.size1 = s.shapeSize1;
    shape.size2 = s.shapeSize2;
    shape.size3 = s.shapeSize3;
    shape.orientation = s.emitterOrientation;
    return shape;
}

void drawParticleQuads(int count)
{
    if (count < 1)
        return;
    Render::VertexBufferIndexed& buffer = Render::sharedIndexedBuffer;
    // Each quad takes four vertices and six indices, that is, two triangles.
    buffer.SetDrawCounts(4 * count, 6 * count);
    buffer.Upload(-1);
    buffer.DrawVertices(-1);
}

} // namespace SceneGraph
