/*
 * Runs hay through hidden, appearing and shown: messages start or cancel the fade, Update advances
 * it and Draw turns its progress into alpha.
 */
#include "Hall/HayObject.h"

#include <algorithm>

#include "Hall/FittingSupport.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

HayObject::HayObject(const Core::XmlNode* element, const std::string& name_) : GardenStaticTexture(element, name_) {}

HayObject::~HayObject() = default;

void HayObject::Update(float dt)
{
    GardenStaticTexture::Update(dt);
    if (state != kAppearing)
        return;
    // From -0.5 the delay runs in real time for half a second; from 0 the fade runs seven times as
    // fast and takes about 0.14 seconds.
    buyProgress += buyProgress < 0.0f ? dt : 7.0f * dt;
    if (buyProgress >= 1.0f) {
        buyProgress = 1.0f;
        state = kShown;
    }
}

void HayObject::DrawAtAlpha(float alpha) const
{
    if (!texture)
        return;
    Render::PushAlpha(alpha);
    HallFitting::DrawPicture(texture, x, y);
    Render::PopAlpha();
}

void HayObject::Draw()
{
    if (state == kAppearing && buyProgress >= 0.0f)
        DrawAtAlpha(std::min(buyProgress, 1.0f));
    else if (state == kShown)
        DrawAtAlpha(1.0f);
}

void HayObject::AcceptMessage(const Message& message)
{
    if (message.is("ShowHay")) {
        // A repeated message while the hay is appearing or shown does not restart the fade.
        if (state == kHidden) {
            buyProgress = -0.5f;
            state = kAppearing;
        }
    } else if (message.is("HideHay")) {
        state = kHidden;
    }
}
