/*
 * Runs a results effect's timing and plays its sounds. Start puts progress at minus the pause;
 * Update counts it up in real seconds to 0, then at timeScale per second to 1, where the state
 * becomes Shown and the finish sound plays. The voice helpers share soundId and serve kinds with a
 * looping fly sound: start the loop, swell it on each step, fade it at the end.
 */
#include "Results/StatEffect.h"

#include <algorithm>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/TText.h"
#include "Interface/MoneyText.h"
#include "MM/Manager.h"
#include "Results/StatElementReader.h"
#include "math/MathUtils.h"

void StatEffect::Init(const Core::XmlNode*)
{
    progress = 0.0f;
    timeScale = 1.0f;
    pos = IPoint(0, 0);
    pause = 0.0f;
    state = Idle;
}

void StatEffect::Draw() {}

void StatEffect::Update(float dt)
{
    switch (state) {
    case Playing:
        if (progress < 0.0f) {
            // The pause runs in real time; the flight starts on the next step.
            progress += dt;
        } else {
            if (!flySound.empty() && !soundStarted) {
                soundId = PlayOnce(flySound);
                soundStarted = true;
            }
            progress += dt * timeScale;
        }
        // With a pause of 0.5 and a timeScale of 2 this is reached about one second after Start:
        // half a second of waiting, then half a second of flight.
        if (progress >= 1.0f) {
            state = Shown;
            progress = 1.0f;
            PlayOnce(finishSound);
        }
        break;
    case Closing:
        progress += dt * timeScale;
        if (progress >= 1.0f) {
            state = Closed;
            progress = 1.0f;
        }
        break;
    default:
        break;
    }
}

bool StatEffect::IsFinished() const { return state == Closed; }

// Leaves progress where it was and plays no finish sound; Update does nothing once the state is
// Shown.
void StatEffect::Skip() { state = Shown; }

void StatEffect::Start()
{
    state = Playing;
    progress = -pause;
    soundStarted = false;
}

void StatEffect::AcceptMessage(const Message&) {}

void StatEffect::ReadTiming(StatElementReader& reader)
{
    flySound = reader.String("fly_effect_sound");
    finishSound = reader.String("finish_effect_sound");
    pause = reader.RequiredFloat("pause");
    timeScale = reader.RequiredFloat("timeScale");
    pos = reader.RequiredPoint("Pos");
}

void StatEffect::StartFlyLoop()
{
    if (!flySound.empty() && MM::soundManager)
        soundId = MM::soundManager->Play(flySound, true, 0.0f, false, 1.0f);
}

void StatEffect::SwellFlyVoice()
{
    if (soundId != -1 && MM::soundManager)
        MM::soundManager->SetSampleVolume(soundId, std::max(0.0f, math::Sin(math::Pi * progress)));
}

void StatEffect::FadeFlyVoice(float seconds)
{
    if (soundId == -1)
        return;
    if (MM::soundManager)
        MM::soundManager->FadeSample(soundId, seconds, 0.0f);
    // With the id gone, a later swell or fade leaves the voice alone.
    soundId = -1;
}

int StatEffect::PlayOnce(const std::string& sample)
{
    if (sample.empty() || !MM::soundManager)
        return -1;
    return MM::soundManager->PlaySample(sample, false);
}

std::string StatEffect::MoneyText(int amount) { return ::MoneyText(amount); }
