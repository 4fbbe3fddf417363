/*
 * Shows a picture with particle effects that start on loading and again after a purchase. The
 * constructor starts each usable "Effect" entry in the start container. StartBuying sets the
 * entries' timers to their pauses, and Update counts them down and starts each effect anew, in the
 * container behind or in front of the picture. Draw goes from back to front: back effects,
 * picture, start effects, front effects.
 */
#include "Scene/GardenObjectWithEffect.h"

#include <tinyxml.h>

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Scene/ObjectPicture.h"
#include "Scene/SceneXml.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

const char* const kLogTitle = "GardenObjectWithEffect";

// An entry of an "Effect" element; false (logged) when a key is missing.
bool readEntry(const Core::XmlNode* element, GardenObjectWithEffect::Entry& entry)
{
    std::string pause, back;
    const Core::XmlNode* place = element->first_node("Pos");
    if (!Core::ReadXmlAttribute(element, "name", entry.name) || !Core::ReadXmlAttribute(element, "pause", pause) ||
        !Core::ReadXmlAttribute(element, "back", back) || !place) {
        Core::LogError(kLogTitle, "effect skipped, it needs \"name\", \"pause\", \"back\" and a \"Pos\": " +
                                      Scene::ElementText(element));
        // The entry may be half filled by now, so the caller must discard it.
        return false;
    }
    entry.pause = Core::StrToFloat(pause);
    // Only the exact word "true" means behind; any other text, "True" included, puts the effect in
    // front.
    entry.back = back == "true";
    entry.position = IPoint(place);
    return true;
}

} // namespace

GardenObjectWithEffect::GardenObjectWithEffect(const Core::XmlNode* element, const std::string& name_)
    : GardenObject(element, name_)
{
    auraAlpha = Scene::ReadPictureKeys(*this, element);
    if (!element)
        return;
    for (const Core::XmlNode* child = element->first_node("Effect"); child; child = child->next_sibling("Effect")) {
        Entry entry;
        if (!readEntry(child, entry))
            continue;
        // Kept even if the library does not know the effect, so saving still writes the entry.
        entries.push_back(entry);
        start(startEffects, entry);
    }
}

GardenObjectWithEffect::~GardenObjectWithEffect() = default;

void GardenObjectWithEffect::start(EffectsContainer& container, const Entry& entry)
{
    ParticleEffect* effect = container.AddEffect(entry.name);
    if (!effect)
        return; // the library has logged the unknown name
    // Entry positions are relative to the object: (10, -5) on an object at (200, 300) gives (210,
    // 295). The sum is taken once, at the start, and relies on the base constructor having read x
    // and y.
    effect->setPosition(FPoint(entry.position.x + x, entry.position.y + y));
    effect->Reset();
}

void GardenObjectWithEffect::Draw()
{
    // Behind the picture: left undrawn, these effects would be dropped.
    backEffects.DrawAll();
    if (buying)
        DrawAppearing();
    else
        Scene::DrawPicture(*this, texture, IPoint(0, 0));
    startEffects.DrawAll();
    frontEffects.DrawAll();
}

void GardenObjectWithEffect::DrawAppearing()
{
    Scene::DrawPictureAtAlpha(*this, appearAlpha);
}

void GardenObjectWithEffect::DrawAura(float t)
{
    Scene::DrawGlowAndAura(*this, auraAlpha, t);
}

void GardenObjectWithEffect::DrawBlink()
{
    Scene::DrawBlinking(*this, time);
}

void GardenObjectWithEffect::Update(float dt)
{
    GardenObject::Update(dt);
    time += dt;
    if (buying)
        UpdateBuying(dt);
    // Outside the buying branch, so an effect whose pause outlasts the appearing still starts.
    UpdateEffects(dt);
}

void GardenObjectWithEffect::UpdateBuying(float dt)
{
    // The picture stays at the appear alpha throughout.
    RunAppearing(dt);
}

void GardenObjectWithEffect::UpdateEffects(float dt)
{
    for (Entry& entry : entries) {
        // A negative timer marks an entry that is not waiting; without this test each update would
        // start the effect again.
        if (entry.timer < 0.0f)
            continue;
        entry.timer -= dt;
        // Crossing below 0 happens once per arming. With a pause of 1 and a dt of 0.5 the timer
        // goes 0.5, 0, -0.5, so the third update starts the effect. A pause of 0 starts it on the
        // first update with a positive dt.
        if (entry.timer < 0.0f)
            start(entry.back ? backEffects : frontEffects, entry);
    }
}

void GardenObjectWithEffect::MouseMove(const IPoint& point)
{
    GardenObject::MouseMove(point);
    Scene::TestAuraHover(*this, point);
}

IRect GardenObjectWithEffect::GetRect() const
{
    return Scene::PictureRect(*this);
}

void GardenObjectWithEffect::AcceptMessage(const Message& message)
{
    Scene::TakeTextureMessage(*this, message);
    GardenObject::AcceptMessage(message);
}

void GardenObjectWithEffect::StartBuying(bool on, float pause)
{
    GardenObject::StartBuying(on, pause);
    // Independent of the base countdown: the pauses run from this call, not from the end of
    // buyPause. A repeated call restarts the wait.
    for (Entry& entry : entries)
        entry.timer = entry.pause;
}

void GardenObjectWithEffect::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    element->SetAttribute("texID", textureId);
    RemoveChildren(*element, "Effect");
    for (const Entry& entry : entries) {
        // LinkEndChild hands the new element to its parent, which deletes it. The running timer is
        // not written, only the pause it is armed from.
        TiXmlElement* effect = element->LinkEndChild(new TiXmlElement("Effect"))->ToElement();
        effect->SetAttribute("name", entry.name);
        effect->SetAttribute("pause", Core::FloatToStreamString(entry.pause));
        effect->SetAttribute("back", entry.back ? "true" : "false");
        TiXmlElement* place = effect->LinkEndChild(new TiXmlElement("Pos"))->ToElement();
        place->SetAttribute("x", entry.position.x);
        place->SetAttribute("y", entry.position.y);
    }
    Scene::SaveAura(*this, element, true, auraAlpha);
}
