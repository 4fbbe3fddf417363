/*
 * Draws and runs a fireplace whose decoration and fire are particle effects held in one container.
 * Messages light the fire or put it out by setting fireTimer and fading, and Update then carries
 * the change through frame by frame. Update ends by matching the looped crackle to whether the
 * fire still burns. The raw fireEffect pointer can outlive its effect, so code that is about to
 * finish or fade the fire goes through HeldFire or IsFireActive first.
 */
#include "Hall/HallKamin.h"

#include <tinyxml.h>

#include "Editors/MergeWrittenElement.h"
#include "Hall/FittingSupport.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/LP_StaticTexture.h"

namespace {

const char* const kFireSound = "fireplace";

} // namespace

HallKamin::HallKamin(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_)
{
    // The fire's name and place come from the element itself, the decoration's from its
    // "Attributes" child. Only the decoration is started here; the fire waits for LightFire.
    HallFitting::ReadEffect(element, fireEffectName, firePosition, name);
    const Core::XmlNode* attributes = element ? element->first_node("Attributes") : nullptr;
    HallFitting::ReadEffect(attributes, decorEffectName, decorPosition, name);
    decorEffect =
        HallFitting::StartEffect(fireEffects, decorEffectName, FPoint(decorPosition + IPoint(int(x), int(y))));
}

HallKamin::~HallKamin() = default;

ParticleEffect* HallKamin::HeldFire()
{
    if (fireEffect && !HallFitting::Holds(fireEffects, fireEffect))
        fireEffect = nullptr;
    return fireEffect;
}

bool HallKamin::IsFireActive() const
{
    return fireEffects.IsEffectActive(fireEffect);
}

void HallKamin::Draw()
{
    // While the object is appearing or still fading in, only its picture is drawn and the effects
    // stay hidden.
    if (buying) {
        DrawAppearing();
        return;
    }
    if (fadeAlpha < 1.0f) {
        Render::PushAlpha(fadeAlpha);
        HallFitting::DrawPicture(texture, x, y);
        Render::PopAlpha();
        return;
    }
    HallFitting::DrawPicture(texture, x, y);
    // The effects stand at their places in the scene (the fireplace's
    // position is in them), so they are drawn outside its frame.
    Render::PushAlpha(fireAlpha);
    fireEffects.DrawAll();
    Render::PopAlpha();
}

void HallKamin::DrawAppearing()
{
    // The base class draws its appearing in a frame moved to x, y. The push and pop keep that
    // shift from reaching whatever is drawn next.
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    VevezAppearObject::DrawAppearing();
    Render::device->PopMatrix();
}

void HallKamin::Update(float dt)
{
    // Twice the appearing and twice the clock of other appear objects.
    VevezAppearObject::Update(dt);
    clock += dt;
    if (buying)
        UpdateBuying(dt);

    if (fading) {
        // At 2 per second fireAlpha falls from 1 to 0 in half a second. It returns to 1 afterwards
        // because Draw uses it for the whole container, the decoration included.
        fireAlpha -= 2.0f * dt;
        if (fireAlpha <= 0.0f) {
            if (ParticleEffect* fire = HeldFire())
                fire->setFinished();
            fading = false;
            fireAlpha = 1.0f;
        }
    }
    // With a "time" of 3 the fade begins about three seconds after lighting and the fire is out
    // near 3.5. A timer at 0 never enters this block, so it puts nothing out.
    if (fireTimer > 0.0f) {
        fireTimer -= dt;
        if (fireTimer <= 0.0f && HeldFire())
            fading = true;
    }
    UpdateFireSound();
}

void HallKamin::UpdateBuying(float dt)
{
    VevezAppearObject::UpdateBuying(dt);
}

void HallKamin::UpdateFireSound()
{
    MM::Manager& sound = MM::Manager::Instance();
    const bool burning = IsFireActive();
    if (burning && !sound.IsPlaying(fireVoice)) {
        fireVoice = sound.Play(kFireSound, true, 0.0f, false, 1.0f);
        sound.FadeSample(fireVoice, 0.7f, 1.0f);
    } else if (!burning && sound.IsPlaying(fireVoice)) {
        sound.FadeSample(fireVoice, 0.2f, 0.0f);
        // Dropping the handle leaves the old voice to fade by itself, and a new fire gets a voice
        // of its own.
        fireVoice = -1;
    }
}

bool HallKamin::MouseDown(const IPoint&)
{
    return false;
}

void HallKamin::LightFire(const Message& message)
{
    // A fire that already burns is not started again; the message can then only change its timer.
    if (!fireEffectName.empty() && !IsFireActive()) {
        fireAlpha = 1.0f;
        fading = false;
        fireEffect = HallFitting::StartEffect(fireEffects, fireEffectName,
                                              FPoint(firePosition + IPoint(int(x), int(y))));
    }
    float time = 0.0f;
    if (ReadMessageVariable(message, "time", time, "HallKamin"))
        fireTimer = time;
}

void HallKamin::AcceptMessage(const Message& message)
{
    if (message.is("StartKaminFire")) {
        LightFire(message);
    } else if (message.is("StopKaminFire")) {
        if (HeldFire())
            fading = true;
        fireTimer = 0.0f;
    } else if (message.is("ResetForAlreadyBuying")) {
        if (IsFireActive()) {
            fireEffect->Finish();
            fireEffect = nullptr;
        }
        UpdateFireSound();
    } else if (message.is("StopMusic")) {
        MM::Manager& sound = MM::Manager::Instance();
        // The handle is kept here, so UpdateFireSound starts no second voice while this one is
        // still playing.
        if (sound.IsPlaying(fireVoice))
            sound.FadeSample(fireVoice, 0.2f, 0.0f);
    }
}

Message HallKamin::Query(const Message& message)
{
    if (message.is("IsOn"))
        return Message(IsFireActive() ? "Yes" : "No");
    return Message();
}

void HallKamin::SaveSettings(TiXmlElement* element) const
{
    VevezAppearObject::SaveSettings(element);
    element->SetAttribute("effect", fireEffectName);
    HallFitting::SavePoint(element, "posEffect", firePosition);
    // The decoration's effect is written over the old one, or cleared from it.
    TiXmlElement* attributes = element->FirstChildElement("Attributes");
    if (!decorEffectName.empty())
        attributes = ChildToWriteOver(*element, "Attributes");
    if (attributes)
        HallFitting::SaveEffect(attributes, decorEffectName, decorPosition);
}
