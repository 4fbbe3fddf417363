/*
 * Runs a telephone whose behaviour is steered by messages. AcceptMessage only sets the state,
 * flags and timers; Update turns them into the ring sound, the effects and the alpha values, and
 * Draw picks the pictures from the result. The state passes through the player's store: the
 * constructor reads it, and the changes to broken, working after a repair, or absent write it
 * back. The ring and the handset fade share one pause timer, so a new pause holds back both. A
 * purchase takes over drawing and the handset's alpha until it is complete.
 */
#include "Scene/GardenPhone.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "Scene/ObjectPicture.h"

namespace {

const char* const kLogTitle = "GardenPhone";
const char* const kStoreKey = "StatePhone";

// Values of the stored state; a repair in progress is stored as working.
const int kStoredNone = 0;
const int kStoredBroken = 1;
const int kStoredWorking = 2;

int StoredState()
{
    return gameInfo ? gameInfo->getLocalInt(kStoreKey, kStoredNone) : kStoredNone;
}

void Store(int value)
{
    if (gameInfo)
        gameInfo->setLocalInt(kStoreKey, value);
}

// The message's float "pause"; a message without one waits no time.
float PauseOf(const Message& message)
{
    const auto& values = message.getVariables().values();
    auto it = values.find("pause");
    // Asked through a pointer, boost::get gives null for another type instead of throwing, so a
    // pause sent as an integer counts as 0.
    const float* found = it == values.end() ? nullptr : boost::get<float>(&it->second);
    return found ? *found : 0.0f;
}

void DrawAt(Render::Texture* picture, const IPoint& at)
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAt(at);
}

} // namespace

GardenPhone::GardenPhone(const Core::XmlNode* element, const std::string& name_)
    : GardenStaticTexture(element, name_)
{
    activeObject = true;
    bodyTexture = Core::ResourceManagerImpl::Instance().GetTexture("HallPhoneBody", true);
    brokenTexture = Core::ResourceManagerImpl::Instance().GetTexture("HallPhoneBroken", true);
    // Stored values and states are numbered differently: a stored 2 means working, while state 2
    // is kUnderRepair. They have to be mapped one by one, not copied.
    const int stored = StoredState();
    if (stored == kStoredNone)
        state = kNoPhone;
    else if (stored == kStoredBroken)
        state = kBroken;
    else if (stored == kStoredWorking)
        state = kWorking;
    else {
        // A damaged store must not invent a phone the player never had.
        Core::LogError(kLogTitle, std::string("the stored \"") + kStoreKey + "\" " + std::to_string(stored) +
                                      " is none of 0, 1, 2; no phone is shown");
        state = kNoPhone;
    }
}

GardenPhone::~GardenPhone()
{
    if (state == kUnderRepair)
        Store(kStoredWorking);
}

void GardenPhone::DrawBodyAndHandset()
{
    Scene::DrawInFrame(*this, [this] {
        DrawAt(bodyTexture, IPoint(0, 0));
        DrawAt(texture, IPoint(-1, 15));
    });
}

// The shift and rotation are still in the matrix on return, so nothing that needs the unshaken
// frame may be drawn after this in the same frame.
void GardenPhone::DrawRinging()
{
    const int w = texture ? texture->GetBitmapRect().width : 0;
    const int h = texture ? texture->GetBitmapRect().height : 0;
    const float r = ringTime;
    DrawAt(bodyTexture, IPoint(0, 0));
    // The handset shakes about its centre, above the body.
    Render::device->Translate(
        math::Vector3(float(w / 2) + std::sin(34.0f * r), float(h / 2) + 3.0f * std::sin(2.0f * r), 0.0f));
    // The handset swings up to 10 degrees either way, a little over six times a second (40 / 2π).
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), 10.0f * std::sin(40.0f * r));
    // Moves the picture's centre to the turning point. Both halves round towards zero, so a width
    // of 31 gives 15 above and -15 here, and the handset does not drift sideways.
    DrawAt(texture, IPoint(-w / 2, -h / 2));
}

void GardenPhone::Draw()
{
    if (state == kNoPhone)
        return;
    // During a purchase neither the state nor phoneAlpha matters: the body and handset are shown
    // with the purchase fade alone.
    if (buying) {
        DrawAppearing();
        return;
    }
    Render::PushAlpha(phoneAlpha);
    // Ringing is tested before the state, so any phone that rings shows the whole body and the
    // shaking handset. The handset's own alpha counts only for a working phone at rest.
    Scene::DrawInFrame(*this, [this] {
        if (ringing)
            DrawRinging();
        else if (state == kBroken) {
            DrawAt(brokenTexture, IPoint(0, 0));
            DrawAt(texture, IPoint(0, 0));
        } else if (state == kWorking) {
            DrawAt(bodyTexture, IPoint(0, 0));
            Render::PushAlpha(handsetAlpha);
            DrawAt(texture, IPoint(0, 0));
            Render::PopAlpha();
        } else if (state == kUnderRepair) {
            DrawAt(bodyTexture, IPoint(0, 0));
            Render::device->Translate(math::Vector3(29.0f, 18.0f, 0.0f));
            phoneEffects.DrawAll();
            // Must undo exactly the shift made before the effects were drawn; change both
            // together.
            Render::device->Translate(math::Vector3(-29.0f, -18.0f, 0.0f));
        }
    });
    Render::PopAlpha();
}

void GardenPhone::DrawAppearing()
{
    Render::PushAlpha(handsetAlpha);
    DrawBodyAndHandset();
    Render::PopAlpha();
}

void GardenPhone::DrawEffects()
{
    effects.DrawAll();
}

void GardenPhone::DrawBlink()
{
    // Swings between 0 and 255 about every 1.26 seconds (2π / 5), starting at 127 when time is 0.
    const int alpha = static_cast<int>(255.0f * (0.5f + 0.5f * std::sin(5.0f * time)));
    Render::PushColor(Color(255, 255, 255, alpha));
    DrawBodyAndHandset();
    Render::PopColor();
}

void GardenPhone::Update(float dt)
{
    time += dt;
    // The frame that uses up the pause does nothing else. With a pause of 0.5 and steps of 0.3 it
    // goes to 0.2, then -0.1, and the ring begins in the third frame.
    if (pause > 0.0f) {
        pause -= dt;
    } else {
        if (ringing) {
            // The flag lets the sound and the dialog effect start once per ring, not once per
            // frame.
            if (!ringStarted) {
                MM::Manager::Instance().PlaySample("PhoneDzin", false);
                ringStarted = true;
                if (ParticleEffect* dialog = effects.AddEffect("PhoneDialog")) {
                    // Given in scene coordinates, because DrawEffects draws it without the phone's
                    // own frame.
                    dialog->setPosition(FPoint(x + 22.0f, y + 38.0f));
                    dialog->Reset();
                }
            }
            ringTime += dt;
            // A ring of a second, then a second of silence.
            if (ringTime > 1.0f) {
                // Clearing the flag makes the next ring play its sound and effect again after the
                // second of silence.
                ringStarted = false;
                pause = 1.0f;
                ringTime = 0.0f;
            }
        }
        // A fade of the handset takes a tenth of a second.
        if (handsetAway && handsetAlpha > 0.0f)
            handsetAlpha = std::max(0.0f, handsetAlpha - 10.0f * dt);
        else if (!handsetAway && handsetAlpha < 1.0f)
            handsetAlpha = std::min(1.0f, handsetAlpha + 10.0f * dt);
    }
    // The effect observer advances the repair effect while the phone draws
    // it; the phone only waits for it to end.
    if (state == kUnderRepair && !(repairEffect && phoneEffects.IsEffectActive(repairEffect))) {
        // A null effect also ends the repair, so if AddEffect gave none the phone becomes working
        // at the next Update instead of staying under repair.
        repairEffect = nullptr;
        state = kWorking;
        Store(kStoredWorking);
    }
    // Has to follow the handset fade above: UpdateBuying sets handsetAlpha on every path and so
    // overrides what the fade did in this frame.
    if (buying)
        UpdateBuying(dt);
    if (fadeInDelay > 0.0f) {
        fadeInDelay -= dt;
        if (fadeInDelay < 0.5f)
            phoneAlpha = std::min(1.0f, phoneAlpha + 2.0f * dt);
        // Ends on exactly 1 even if the fade was cut short: a delay of 0.2 seconds brings the
        // alpha only to about 0.4 before this line completes it.
        if (fadeInDelay <= 0.0f) {
            fadeInDelay = 0.0f;
            phoneAlpha = 1.0f;
        }
    }
}

void GardenPhone::UpdateBuying(float dt)
{
    // The body shows whole throughout; the handset fades in above it.
    if (buyCountdown > 0.0f) {
        buyCountdown -= dt;
        handsetAlpha = 0.0f;
        return;
    }
    // Progress runs from 0 to 1 and serves directly as the alpha; a buyTimeScale of 2 makes the
    // fade last half a second.
    buyProgress += buyTimeScale * dt;
    handsetAlpha = buyProgress;
    if (buyProgress > 1.0f) {
        buyCountdown = 0.0f;
        buying = false;
        handsetAlpha = 1.0f;
    }
}

bool GardenPhone::MouseDown(const IPoint&)
{
    return underMouse;
}

void GardenPhone::MouseMove(const IPoint& point)
{
    if (state != kWorking)
        return;
    const int left = static_cast<int>(x);
    const int bottom = static_cast<int>(y);
    // The limits themselves are outside and the pictures' sizes play no part. For a phone at x =
    // 100 the columns 99 to 134 count as a hit.
    underMouse = left - 2 < point.x && point.x < left + 35 && bottom - 2 < point.y && point.y < bottom + 40;
    highlighted = underMouse;
}

void GardenPhone::AcceptMessage(const Message& message)
{
    if (message.is("SetTexture")) {
        Scene::TakeTextureMessage(*this, message);
    } else if (message.is("StartDisappear")) {
        // The handset stays fully visible until this pause has run out, then Update fades it.
        pause = PauseOf(message);
        handsetAlpha = 1.0f;
        handsetAway = true;
        ringing = false;
        ringTime = 0.0f;
    } else if (message.is("StartAppear")) {
        // For a ringing phone the message only ends the ring: its pause is not read and the
        // handset's alpha is left alone.
        if (ringing) {
            ringing = false;
        } else if (handsetAway) {
            pause = PauseOf(message);
            handsetAlpha = 0.0f;
            handsetAway = false;
            ringTime = 0.0f;
        }
    } else if (message.is("StartDzin")) {
        ringing = true;
        ringTime = 0.0f;
        // Half a second passes before the first ring. Clearing ringStarted as well makes the sound
        // play even if an earlier ring was cut off halfway.
        pause = 0.5f;
        ringStarted = false;
    } else if (message.is("EndDzin")) {
        ringing = false;
    } else if (message.is("PhoneAppear")) {
        // Ignored during a repair, so that only the end of the effect, a new PhoneFix or Disappear
        // decides what follows.
        if (state != kUnderRepair) {
            state = kBroken;
            Store(kStoredBroken);
        }
    } else if (message.is("PhoneActive")) {
        if (state != kUnderRepair) {
            state = kWorking;
            handsetAlpha = 1.0f;
            handsetAway = false;
        }
    } else if (message.is("PhoneFix")) {
        MM::Manager::Instance().PlaySample("PhoneFix", false);
        state = kUnderRepair;
        repairEffect = phoneEffects.AddEffect("phone");
        Store(kStoredWorking);
    } else if (message.is("Disappear")) {
        // Leaving the repair state here also keeps the destructor from storing the phone as
        // working over the value written next.
        state = kNoPhone;
        Store(kStoredNone);
    }
}

void GardenPhone::ResetAlpha(float delay)
{
    phoneAlpha = 0.0f;
    fadeInDelay = delay;
}

void GardenPhone::SaveSettings(TiXmlElement* element) const
{
    // Calls GardenObject directly and passes over GardenStaticTexture, so the type and the texture
    // id are written here.
    GardenObject::SaveSettings(element);
    element->SetAttribute("type", "Phone");
    element->SetAttribute("texID", textureId);
}
