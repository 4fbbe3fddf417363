/*
 * Shows a bone's picture as a texture or a particle effect, with `kind` choosing the path. Reset
 * fetches a texture at once, while an effect is added only by Start, which must follow for a
 * particle bone to show its new resource. The effect pointer is not cleared when an effect ends,
 * so the size methods go through liveEffect.
 */
#include "Results/BoneTexture.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/AbstractParticleSystem.h"
#include "SceneGraph/ParticleEffect.h"

BoneTexture::BoneTexture(const std::string& resourceId_, int kind_)
{
    Reset(resourceId_, kind_);
}

BoneTexture::~BoneTexture()
{
    effects.MarkAllFinished();
}

void BoneTexture::Reset(const std::string& resourceId_, int kind_)
{
    scale = 1.0f;
    resourceId = resourceId_;
    kind = kind_;
    texture = kind == kTexture ? Core::ResourceManagerImpl::Instance().GetTexture(resourceId, true) : nullptr;
}

void BoneTexture::Start()
{
    if (kind != kParticle)
        return;
    // Earlier effects are marked finished first, so that a restart does not leave two running.
    effects.MarkAllFinished();
    // The library logs a name it does not hold.
    effect = effects.AddEffect(resourceId);
    if (effect) {
        effect->setPosition(FPoint(0.0f, 0.0f));
        effect->Reset();
    }
}

void BoneTexture::Draw()
{
    if (kind == kParticle) {
        effects.DrawAll();
        return;
    }
    if (!texture)
        return;
    if (scale == 1.0f) {
        texture->Bind(0, 0);
        texture->DrawAt(IPoint(0, 0));
        return;
    }
    // Scaling keeps the centre in place: a 40 by 20 picture is shifted by (20, 10), scaled, then
    // drawn at (-20, -10).
    const IRect size = texture->GetBitmapRect();
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(static_cast<float>(size.width / 2), static_cast<float>(size.height / 2),
                                            0.0f));
    Render::device->ScaleUniform(scale);
    texture->Bind(0, 0);
    texture->DrawAt(IPoint(-size.width / 2, -size.height / 2));
    Render::device->PopMatrix();
}

// Compares addresses without following `effect`, which may point at something already gone; an
// effect no longer among the proxies gives null.
ParticleEffect* BoneTexture::liveEffect() const
{
    if (!effect)
        return nullptr;
    for (const EffectProxyPtr& proxy : effects.proxies())
        if (proxy->effect == effect)
            return effect;
    return nullptr;
}

int BoneTexture::GetWidth() const
{
    if (kind == kTexture)
        return texture ? texture->GetBitmapRect().width : 0;
    const ParticleEffect* running = liveEffect();
    // An effect is as wide as the frame of its first system, or 0 when it is not running or has no
    // systems.
    return running && !running->systems().empty() ? running->systems().front()->getFrameWidth() : 0;
}

int BoneTexture::GetHeight() const
{
    if (kind == kTexture)
        return texture ? texture->GetBitmapRect().height : 0;
    const ParticleEffect* running = liveEffect();
    return running && !running->systems().empty() ? running->systems().front()->getFrameHeight() : 0;
}
