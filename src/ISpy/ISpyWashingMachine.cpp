/*
 * Shakes a picture about its pivot while the mouse is on it, going through Idle, SpinUp, Spinning
 * and SpinDown. Update first changes the spin state from the stored mouse point, then, only while
 * the item is Placed, runs the timers and sets amplitude, frequency and angle. The looped sound
 * begins with Spinning and is faded by stop, which also runs when the item is found.
 */
#include "ISpy/ISpyWashingMachine.h"

#include <cmath>

#include "MM/Manager.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);
const float kSoundFade = 0.2f;

} // namespace

ISpyWashingMachine::ISpyWashingMachine(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    shakeMax = Core::GetFloatAttrOr(attributes, "ampMax", 1.0f);
    freqMax = Core::GetFloatAttrOr(attributes, "freqMax", 1.0f);
    if (Core::HasAttr(attributes, "TranslationPointX") && Core::HasAttr(attributes, "TranslationPointY"))
        pivot = FPoint(Core::GetFloatAttr(attributes, "TranslationPointX"),
                       Core::GetFloatAttr(attributes, "TranslationPointY"));
    timeBegin = Core::GetFloatAttrOr(attributes, "timeBegin", 1.0f);
    timeEnd = Core::GetFloatAttrOr(attributes, "timeEnd", 1.0f);
    // Only the exact text "true" makes it clockwork: a touch then runs the spin-up to its end even
    // if the mouse leaves.
    clockwork = Core::GetStringAttr(attributes, "clock") == "true";
    soundName = Core::GetStringAttr(attributes, "sound");
}

ISpyWashingMachine::~ISpyWashingMachine()
{
    if (!soundName.empty() && (spin == Spinning || spin == SpinDown))
        MM::Manager::Instance().FadeSample(voice, kSoundFade, 0.0f);
}

int ISpyWashingMachine::playLoop(const std::string& name) { return MM::Manager::Instance().PlaySample(name, true); }

void ISpyWashingMachine::fadeVoice(int id, float seconds) { MM::Manager::Instance().FadeSample(id, seconds, 0.0f); }

void ISpyWashingMachine::MouseMove(const IPoint& point) { curMouse = point; }

void ISpyWashingMachine::stop()
{
    spin = Idle;
    if (!soundName.empty())
        fadeVoice(voice, kSoundFade);
}

void ISpyWashingMachine::Update(float dt)
{
    const bool over = IsPointInside(curMouse);
    if (over && spin == Idle) {
        spin = SpinUp;
        spinUpTimer = timeBegin;
    }
    if (!over && spin == Spinning) {
        spin = SpinDown;
        spinDownTimer = timeEnd;
    }
    if (!clockwork && !over && spin == SpinUp) {
        // It falls from where it had risen to.
        spin = SpinDown;
        // Chosen so that the strength does not jump: with timeBegin 2, timeEnd 4 and 1.5 left, the
        // rise stands at 0.25, so the fall starts with 1 second left, and both formulas give 1/16
        // of shakeMax.
        spinDownTimer = (1.0f - spinUpTimer / timeBegin) * timeEnd;
    }
    ISpyPurchase::Update(dt);
    // Past this point the timers run, so an item that is no longer Placed cannot reach Spinning
    // and start the sound.
    if (state != Placed)
        return;

    if (spin == SpinUp && spinUpTimer >= 0.0f) {
        spinUpTimer -= dt;
        const float c = 1.0f - spinUpTimer / timeBegin;
        amplitude = c * c * shakeMax;
        frequency = c * freqMax;
        if (spinUpTimer <= 0.0f) {
            spin = Spinning;
            if (!soundName.empty())
                voice = playLoop(soundName);
        }
    }
    if (spin == SpinDown && spinDownTimer >= 0.0f) {
        spinDownTimer -= dt;
        const float c = spinDownTimer;
        amplitude = c * c * shakeMax / (timeEnd * timeEnd);
        frequency = c * freqMax / timeEnd;
        if (c <= 0.0f)
            stop();
    }
    // Spinning and Idle set exact values, which also replace the overshoot of the Update in which
    // a timer passes 0.
    if (spin == Spinning) {
        amplitude = shakeMax;
        frequency = freqMax;
    } else if (spin == Idle) {
        amplitude = frequency = 0.0f;
    }
    // Summing the phase step by step keeps the angle from jumping while the frequency changes.
    phase += dt * frequency;
    drumAngle = std::sin(phase) * amplitude;
}

void ISpyWashingMachine::AcceptMessage(const Message& message)
{
    ISpyPurchase::AcceptMessage(message);
    if (message.is("FindPurchase"))
        stop();
}

void ISpyWashingMachine::DrawTexture()
{
    Render::device->PushMatrix();
    Render::device->Translate(pivot.ToVector3());
    // In any other state the picture is drawn upright, whatever angle was reached.
    if (state == Placed)
        Render::device->Rotate(kZAxis, drumAngle);
    Render::device->Translate(-pivot.ToVector3());
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
}
