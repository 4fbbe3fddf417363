/*
 * Starts one particle effect after a pause, with countdown as its only timer. The constructor and
 * "Start" set it to pause, Update runs it down, and the step that takes it below zero adds the
 * effect. A negative countdown therefore also means that the start is over, and Update does
 * nothing more until the next "Start".
 */
#include "Screens/CreditsParticle.h"

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "SceneGraph/ParticleEffect.h"
#include "Screens/RequiredAttributes.h"
#include "math/FPoint.h"

CreditsParticle::CreditsParticle(const Core::XmlNode* element, const std::string& name_, float timeScale_)
    : GardenStaticTexture(element, name_), timeScale(timeScale_)
{
    const Core::XmlNode* more = element ? element->first_node("AddParameters") : nullptr;
    RequiredAttributes attributes(more, "Credits_Purchases.xml",
                                  "the \"AddParameters\" of particle \"" + name + "\"");
    effectName = attributes.String("nameEffect");
    pause = attributes.Float("pause");
    keepEffect = Core::TextToBool(attributes.String("needFinish"));
    countdown = pause;
}

CreditsParticle::~CreditsParticle() = default;

void CreditsParticle::Draw() { effects.DrawAll(); }

void CreditsParticle::Update(float dt)
{
    if (countdown < 0.0f)
        return;
    // The pause runs in scaled time: with a timeScale of 2, a pause of 1 is over after half a
    // second. A pause of 0 starts the effect on the first step with a positive dt.
    countdown -= dt * timeScale;
    if (countdown >= 0.0f)
        return;
    ParticleEffect* effect = effects.AddEffect(effectName);
    // The countdown is already negative, so an unknown name is tried once per start and not on
    // each frame.
    if (!effect)
        return; // the effect library has logged the unknown name
    effect->setPosition(FPoint(x, y));
    if (keepEffect)
        keptEffect = effect;
    effect->Reset();
}

void CreditsParticle::finish()
{
    // The container may have deleted the effect since it was kept, so the pointer is checked
    // against the container before it is used, and dropped afterwards.
    if (keptEffect && effects.IsEffectActive(keptEffect))
        keptEffect->Finish();
    keptEffect = nullptr;
    effects.MarkAllFinished();
}

void CreditsParticle::AcceptMessage(const Message& message)
{
    if (message.is("Finish")) {
        finish();
    } else if (message.is("Start")) {
        countdown = pause;
        finish();
    }
}

void CreditsParticle::SaveSettings(TiXmlElement* element) const
{
    GardenStaticTexture::SaveSettings(element);
    TiXmlElement* more = ChildToWriteOver(*element, "AddParameters");
    more->SetAttribute("nameEffect", effectName);
    more->SetAttribute("pause", Core::FloatToStreamString(pause));
    // The constructor reads "1" as true, so the flag survives saving and loading.
    more->SetAttribute("needFinish", keepEffect ? "1" : "0");
}
