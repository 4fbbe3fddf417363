/*
 * Holds two shared pictures and one clock, and turns the elapsed time into an angle from 0 to a
 * quarter turn whose sine and cosine are the alphas of the new and the old picture. A switch moves
 * the pictures along and restarts the clock, updates advance it, and drawing reads it.
 */
#include "Results/BoneTextureFade.h"

#include "Render/Primitives.h"
#include "math/MathUtils.h"

void BoneTextureFade::SetTexture(const BoneTexturePtr& picture, float fadeTime_)
{
    if (incoming)
        outgoing = incoming;
    incoming = picture;
    fadeTime = fadeTime_;
    elapsed = 0.0f;
}

void BoneTextureFade::Update(float dt)
{
    elapsed += dt;
    // Stopping exactly at fadeTime lets IsDone compare with ==.
    if (elapsed > fadeTime)
        elapsed = fadeTime;
}

float BoneTextureFade::angle() const
{
    // Both callers rule out a fadeTime of 0 first, as this divides by it. Halfway, the angle is 45
    // degrees and both alphas are about 0.71.
    return Lerp(0.0f, math::Pi / 2.0f, elapsed / fadeTime);
}

float BoneTextureFade::IncomingAlpha() const
{
    return fadeTime <= 0.0f ? 1.0f : math::clamp(0.0f, 1.0f, math::Sin(angle()));
}

float BoneTextureFade::OutgoingAlpha() const
{
    return fadeTime <= 0.0f ? 0.0f : math::clamp(0.0f, 1.0f, math::Cos(angle()));
}

void BoneTextureFade::Draw()
{
    Render::PushAlpha(OutgoingAlpha());
    if (outgoing)
        outgoing->Draw();
    Render::PopAlpha();
    Render::PushAlpha(IncomingAlpha());
    if (incoming)
        incoming->Draw();
    Render::PopAlpha();
}

void BoneTextureFade::SetScale(float scale)
{
    if (outgoing)
        outgoing->SetScale(scale);
    if (incoming)
        incoming->SetScale(scale);
}

int BoneTextureFade::GetWidth() const
{
    const BoneTexturePtr& shown = incoming ? incoming : outgoing;
    return shown ? shown->GetWidth() : 0;
}

int BoneTextureFade::GetHeight() const
{
    const BoneTexturePtr& shown = incoming ? incoming : outgoing;
    return shown ? shown->GetHeight() : 0;
}
