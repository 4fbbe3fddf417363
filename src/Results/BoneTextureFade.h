#pragma once
// The crossfade of a bone's picture: the picture shown before fades out
// under the new one along a quarter sine wave.
#include <boost/shared_ptr.hpp>

#include "Results/BoneTexture.h"

using BoneTexturePtr = boost::shared_ptr<BoneTexture>;

class BoneTextureFade
{
public:
    // The incoming picture, when there is one, becomes the outgoing one and
    // whatever was fading out before leaves the fade at once.
    void SetTexture(const BoneTexturePtr& picture, float fadeTime);
    void Update(float dt);
    // Jumps to the end of the crossfade.
    void Finish() { elapsed = fadeTime; }
    void Draw();
    bool IsDone() const { return elapsed == fadeTime; }
    void SetScale(float scale);
    // The incoming picture's size, else the outgoing one's, else 0.
    int GetWidth() const;
    int GetHeight() const;
    // Alphas 0..1 of the two pictures at this point of the crossfade.
    float IncomingAlpha() const;
    float OutgoingAlpha() const;

    BoneTexturePtr outgoing;
    BoneTexturePtr incoming;
    float elapsed = 1.0f;
    float fadeTime = 1.0f;

private:
    float angle() const;
};
