/*
 * Once FadeOut is called, alpha falls from 1 to 0 in two seconds.
 */
#include "Vevez/VevezISpyTex.h"

#include <algorithm>

bool VevezISpyTex::UpdateItem(float dt)
{
    if (texState == FadingOut)
        alpha = std::max(0.0f, alpha - 0.5f * dt);
    return VevezISpyItem::UpdateItem(dt);
}
