#pragma once
// Switches a texture's hit-test mask for the resource manager and the sheets,
// which decide it per description after the texture is made.
#include "Render/Texture.h"

namespace Render {

void SetTextureHitMask(Texture& texture, bool wanted, int alphaLimit);

} // namespace Render
