#include "Render/TextureAccess.h"

namespace Render {

namespace {

// The texture keeps these settings to itself between construction and Load;
// reaching them through a derived name is the one way to set them afterwards
// until the class offers a setter of its own.
struct HitMaskFields : Texture
{
    static void set(Texture& texture, bool wanted, int alphaLimit)
    {
        texture.*(&HitMaskFields::hitMaskWanted_) = wanted;
        texture.*(&HitMaskFields::alphaLimit_) = alphaLimit;
    }
};

} // namespace

void SetTextureHitMask(Texture& texture, bool wanted, int alphaLimit)
{
    HitMaskFields::set(texture, wanted, alphaLimit);
}

} // namespace Render
