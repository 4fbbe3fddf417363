/*
 * Runs a gate through four states: closed, opening, open and closing. StartOpening and
 * StartClosing set the state, the sound and the animation's direction together, and RunAnimation
 * brings a finished movement to rest. Update starts a movement only from rest, by asking whether
 * an allowed person is in the field, while messages may also turn a moving gate round. A purchase
 * bypasses the persons: StartBuying sets the gate open, DrawAppearing drops it and starts the
 * closing, and UpdateBuying runs the animation.
 */
#include "Scene/WallGate.h"

#include <cmath>
#include <cstdio>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "App/PersonSet.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "MM/Manager.h"
#include "People/Dog.h"
#include "People/Linda.h"
#include "People/LittlePeople.h"
#include "People/Tom.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/StreamingAnimation.h"
#include "Render/Texture.h"
#include "Scene/ObjectPicture.h"
#include "math/MathUtils.h"

namespace {

const char* const kLogTitle = "WallGate";
// The buy pause that tells StartBuying to reuse the last one.
const float kLastPause = -1000.0f;
// Forward once to open, backward once to close.
const int kPlayForward = 4;
const int kPlayBackward = 5;

// Each person's permission in the player's store, in the order of
// CurrentPerson, and its default. The gate lets the farmer, Tom and the dog
// through while the store says nothing of them, though the garden draws and
// moves a person only once its flag is set.
struct Permission
{
    const char* key;
    bool byDefault;
};
const Permission kPermissions[WallGate::kPersonCount] = {
    {"ActiveJoe", true}, {"ActiveTom", true}, {"ActiveDog", true}, {"ActiveLinda", false}};

bool Allowed(int order)
{
    const Permission& p = kPermissions[order];
    // Without a player the defaults decide, so Linda alone is refused.
    return gameInfo ? gameInfo->getLocalBool(p.key, p.byDefault) : p.byDefault;
}

// A field attribute read as "%d" reads; one that holds no number is logged
// and reads 0, as an absent one does.
void ReadFieldNumber(const Core::XmlNode* element, const char* attribute, const std::string& gate, int& value)
{
    std::string text;
    if (!Core::ReadXmlAttribute(element, attribute, text))
        return;
    // Leading digits are enough: "12abc" gives 12 without a log entry, while "abc" and an empty
    // text are logged and give 0.
    if (std::sscanf(text.c_str(), "%d", &value) != 1) {
        value = 0;
        Core::LogError(kLogTitle, "gate \"" + gate + "\": \"" + attribute + "\" holds \"" + text +
                                      "\", no number; 0 is taken");
    }
}

float DistanceTo(const GardenObject& character, const IPoint& centre)
{
    const float dx = character.x - float(centre.x);
    const float dy = character.y - float(centre.y);
    return math::Sqrt(dx * dx + dy * dy);
}

} // namespace

WallGate::WallGate(const Core::XmlNode* element, const std::string& name_) : GardenObject(element, name_)
{
    // The name serves as the animation's id when the element gives none.
    textureId = name;
    Core::ReadXmlAttribute(element, "texID", textureId);
    std::string text;
    if (Core::ReadXmlAttribute(element, "activeObject", text) && text == "true")
        activeObject = true;
    animation = Core::ResourceManagerImpl::Instance().GetStreamingAnimation(textureId);
    // A gate without an animation still changes state and plays its sounds, so each use of the
    // pointer has to be guarded.
    if (!animation)
        Core::LogError(kLogTitle, "gate \"" + name + "\": no animation \"" + textureId + "\"; it is not drawn");
    if (Core::ReadXmlAttribute(element, "texAuraID", auraTextureId)) {
        auraTexture = Core::ResourceManagerImpl::Instance().GetTexture("#" + auraTextureId, true);
        if (const Core::XmlNode* place = element->first_node("posAura"))
            auraPosition = IPoint(place);
    }
    ReadFieldNumber(element, "GateFieldX", name, fieldCentre.x);
    ReadFieldNumber(element, "GateFieldY", name, fieldCentre.y);
    ReadFieldNumber(element, "GateFieldRadius", name, fieldRadius);
    if (Core::ReadXmlAttribute(element, "alphaAura", text))
        auraAlpha = Core::StrToFloat(text);
    Core::ReadXmlAttribute(element, "GateOpenSound", openSound);
    Core::ReadXmlAttribute(element, "GateCloseSound", closeSound);
}

WallGate::~WallGate() = default;

const GardenObject* WallGate::CurrentPerson(int order) const
{
    // The scripts' current persons, those of the scene on show.
    switch (order) {
    case 0:
        return currentPersons.farmer;
    case 1:
        return currentPersons.tom;
    case 2:
        return currentPersons.dog;
    case 3:
        return currentPersons.linda;
    default:
        return nullptr;
    }
}

bool WallGate::IsInField(const GardenObject* character) const
{
    // The edge belongs to the field. With radius 0, the value when the attribute is absent, only a
    // person exactly at the centre is inside.
    return character && DistanceTo(*character, fieldCentre) <= float(fieldRadius);
}

bool WallGate::IsOutsideField(const GardenObject* character) const
{
    return !character || DistanceTo(*character, fieldCentre) > float(fieldRadius);
}

bool WallGate::AllowedPersonInField() const
{
    // The permission is read only for a person inside the field.
    for (int order = 0; order < kPersonCount; ++order)
        if (IsInField(CurrentPerson(order)) && Allowed(order))
            return true;
    return false;
}

void WallGate::StartOpening()
{
    gateState = kOpening;
    MM::Manager::Instance().PlaySample(openSound, false);
    if (animation) {
        animation->SetPlayback(kPlayForward);
        // Set outright, so an opening that interrupts a closing starts again from the shut
        // picture.
        animation->SetFrame(0);
    }
}

void WallGate::StartClosing()
{
    gateState = kClosing;
    MM::Manager::Instance().PlaySample(closeSound, false);
    if (animation) {
        animation->SetPlayback(kPlayBackward);
        // Likewise starts from the fully open picture, even when it interrupts an opening.
        animation->SetFrame(kOpenFrame);
    }
}

void WallGate::RunAnimation(float dt)
{
    if (gateState != kOpening && gateState != kClosing)
        return;
    // Without frames there is nothing to wait for.
    if (animation)
        animation->Update(dt);
    if (animation && !animation->IsDone())
        return;
    const bool opened = gateState == kOpening;
    gateState = opened ? kOpen : kClosed;
    // Pins the resting picture, whatever frame the last step stopped on.
    if (animation)
        animation->SetFrame(opened ? kOpenFrame : 0);
}

void WallGate::Update(float dt)
{
    GardenObject::Update(dt);
    time += dt;
    // A timer at 0 dips below and is put back to 0 by the next test, so it rests at exactly 0.
    if (holdTimer >= 0.0f)
        holdTimer -= dt;
    if (holdTimer < 0.0f)
        holdTimer = 0.0f;
    if (buying) {
        UpdateBuying(dt);
        return;
    }
    RunAnimation(dt);
    // Only the resting states look at the persons: one who leaves during the opening makes the
    // gate close only after it has opened fully and the hold time is over.
    if (gateState == kClosed) {
        if (AllowedPersonInField())
            StartOpening();
    } else if (gateState == kOpen) {
        if (!AllowedPersonInField() && holdTimer <= 0.0f)
            StartClosing();
    }
}

void WallGate::UpdateBuying(float dt)
{
    // The swing runs only once the countdown is over.
    const bool waiting = buyCountdown > 0.0f;
    // The waiting flag is read before this call, so an update that begins within the countdown
    // does not move the animation, even if the countdown ends in it.
    RunAppearing(dt);
    if (!waiting)
        RunAnimation(dt);
}

void WallGate::StartBuying(bool on, float pause)
{
    // An exact comparison works here because -1000 has an exact float value; any other pause is
    // stored for later reuse.
    if (pause != kLastPause)
        buyPause = pause;
    buyCountdown = buyPause;
    buyProgress = 0.0f;
    buying = on;
    // DrawAppearing takes the open state as its cue to start the closing after the landing; from
    // another state the gate would not swing shut.
    gateState = kOpen;
    if (animation)
        animation->SetFrame(kOpenFrame);
}

void WallGate::AcceptMessage(const Message& message)
{
    const std::string& name_ = message.getPublisher();
    // Also true for a gate already at rest open, so an open message then only renews the hold.
    const bool moving = gateState == kOpening || gateState == kOpen;
    if (name_ == "Open" || name_ == "GateOpen" || name_ == "CoopOpen") {
        if (!moving)
            StartOpening();
        // Set, not added, and counted from the message, so the opening movement uses up part of
        // the 5 seconds.
        holdTimer = 5.0f;
    } else if (name_ == "Close" || name_ == "GateClose" || name_ == "CoopClose") {
        // This ignores the hold time and the persons; an allowed person still in the field opens
        // the gate again once it has come to rest shut.
        if (moving)
            StartClosing();
    } else if (name_ == "GateTrigger") {
        if (moving)
            StartClosing();
        else {
            StartOpening();
            // Ten times the hold of an open message, though another trigger closes the gate at
            // once.
            holdTimer = 50.0f;
        }
    }
    GardenObject::AcceptMessage(message);
}

void WallGate::DrawFrameAt(float atX, float atY) const
{
    if (!animation)
        return;
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(atX, atY, 0.0f));
    // The matrix already carries the place, so a position left in the animation would be added to
    // it.
    animation->position = IPoint(0, 0);
    animation->Draw();
    Render::device->PopMatrix();
}

void WallGate::Draw()
{
    if (buying)
        DrawAppearing();
    else
        DrawFrameAt(x, y);
}

void WallGate::DrawAppearing()
{
    if (buyProgress <= 0.0f)
        return;
    // The fall takes the first third of the progress: at 0.1, u is 0.3 and the gate hangs 49 above
    // its place; from one third on the drop is 0.
    const float u = 3.0f * buyProgress;
    float drop = 0.0f;
    if (u < 1.0f)
        drop = Lerp(70.0f, 0.0f, u);
    else if (gateState == kOpen) {
        // Landed: it swings shut with the plain closing sound.
        gateState = kClosing;
        // This happens while drawing, so only the change of state just above keeps the sound and
        // the restart from repeating with every frame.
        MM::Manager::Instance().PlaySample("Gate2", false);
        if (animation) {
            animation->SetPlayback(kPlayBackward);
            animation->SetFrame(kOpenFrame);
        }
    }
    Render::PushAlpha(appearAlpha);
    DrawFrameAt(x, y + drop);
    Render::PopAlpha();
}

void WallGate::DrawAura(float t)
{
    if (gateState != kClosing)
        return;
    const float wave = std::cos(7.0f * t);
    Render::device->SetBlendMode(2);
    // The gate and its aura picture pulse in opposition: at wave 1 the gate has alpha 0.1 and the
    // aura 0; at wave -1 the gate has 0 and the aura 0.8 of auraAlpha.
    Render::PushAlpha(0.05f + 0.05f * wave);
    DrawFrameAt(x, y);
    Render::PopAlpha();
    if (auraTexture) {
        Render::PushAlpha(Lerp(0.0f, 1.0f, auraAlpha * (0.4f - 0.4f * wave)));
        Scene::DrawPicture(*this, auraTexture, auraPosition);
        Render::PopAlpha();
    }
    Render::device->SetBlendMode(0);
}

void WallGate::DrawBlink()
{
    // Swings between 0 and 255 about every 1.26 seconds, starting from 127 at time 0.
    const int alpha = static_cast<int>(255.0f * (0.5f + 0.5f * std::sin(5.0f * time)));
    Render::PushColor(Color(255, 255, 255, alpha));
    DrawFrameAt(x, y);
    Render::PopColor();
}

void WallGate::MouseMove(const IPoint& point)
{
    GardenObject::MouseMove(point);
    // Without an aura picture the base's answer stands.
    if (auraTexture)
        underMouse = Scene::AuraUnderPoint(*this, point);
}

IRect WallGate::GetRect() const
{
    return IRect(static_cast<int>(x + 200.0f), static_cast<int>(y + 200.0f), 200, 200);
}

void WallGate::SaveSettings(TiXmlElement* element) const
{
    GardenObject::SaveSettings(element);
    // Written after the base, so this type is the one that stays in the element.
    element->SetAttribute("type", "WallGate");
    element->SetAttribute("texID", textureId);
    Scene::SaveAura(*this, element, true, auraAlpha);
}
