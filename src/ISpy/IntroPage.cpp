/*
 * Draws the layers first to last, so later ones cover earlier ones, skipping null textures.
 */
#include "ISpy/IntroPage.h"

#include "Render/Texture.h"

void IntroPage::Draw()
{
    for (const auto& layer : layers)
        if (layer.first)
            layer.first->Draw(layer.second.x, layer.second.y);
}
