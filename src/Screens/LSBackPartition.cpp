/*
 * Shows one particle effect at the place its element gives and, if asked, holds it paused until
 * the "Loaded" message. The container may drop a finished effect while the pointer to it stays
 * set, so after construction the pointer is used only once IsEffectActive() has confirmed it.
 */
#include "Screens/LSBackPartition.h"

#include "Core/Message.h"
#include "Render/RenderDeviceInterface.h"
#include "SceneGraph/ParticleEffect.h"
#include "Screens/RequiredAttributes.h"

LSBackPartition::LSBackPartition(const Core::XmlNode* element) : LSObject(element)
{
    RequiredAttributes required(element, "LoadScreen_Objects.xml", "a \"LSPartition\" element");
    effect = effects.AddEffect(required.String("name"));
    // Both are read before the test below, so they are asked for even when the effect is unknown.
    const float x = required.Float("x");
    const float y = required.Float("y");
    if (!effect)
        return;
    effect->setPosition(FPoint(x, y));
    effect->Reset();
    if (element && Core::HasAttr(element, "StartAfterLoading"))
        effect->pause();
}

LSBackPartition::~LSBackPartition()
{
    // The observer may have thrown a finished effect away already.
    if (effect && effects.IsEffectActive(effect))
        effect->Finish();
}

void LSBackPartition::Update(float) {}

void LSBackPartition::Draw()
{
    Render::device->PushMatrix();
    effects.DrawAll();
    Render::device->PopMatrix();
}

void LSBackPartition::OnMessage(const Message& message)
{
    // An effect held for the end of loading starts with it.
    if (message.is("Loaded") && effect && effects.IsEffectActive(effect))
        effect->unpause();
}
