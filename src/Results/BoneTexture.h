#pragma once
// One picture a bone can show: a texture of the resource manager (kind 1)
// or a particle effect started at the bone's origin (kind 0).
#include <string>

#include "Core/EffectsContainer.h"

class ParticleEffect;

namespace Render {
class Texture;
}

class BoneTexture
{
public:
    static constexpr int kParticle = 0;
    static constexpr int kTexture = 1;

    BoneTexture(const std::string& resourceId, int kind);
    // Every effect of the picture ends; the effect update drops them.
    ~BoneTexture();
    BoneTexture(const BoneTexture&) = delete;
    BoneTexture& operator=(const BoneTexture&) = delete;

    // A particle picture restarts its effect, ending the one before; a
    // texture has nothing to start.
    void Start();
    // At the bone's origin, grown or shrunk about the picture's centre.
    void Draw();
    void Reset(const std::string& resourceId, int kind);
    void SetScale(float value) { scale = value; }
    float GetScale() const { return scale; }
    // The image size of a texture; the frame size of the effect's first
    // system for a particle (0 while no effect runs).
    int GetWidth() const;
    int GetHeight() const;
    Render::Texture* GetTexture() const { return texture; }
    bool HasResourceId() const { return !resourceId.empty(); }
    const std::string& GetResourceId() const { return resourceId; }
    int GetKind() const { return kind; }
    const EffectsContainer& GetEffects() const { return effects; }

private:
    // The effect started last while the effect update still keeps it.
    ParticleEffect* liveEffect() const;

    Render::Texture* texture = nullptr; // the resource manager's
    EffectsContainer effects;
    ParticleEffect* effect = nullptr; // owned through effects
    std::string resourceId;
    float scale = 1.0f;
    int kind = kTexture;
};
