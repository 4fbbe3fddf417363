// The garden's weather cycle: dry and wet phases, the rain's level and
// looping sound, lightning with thunder after it, what a rain's start and
// end tell the others, and the overlay of darkened sky, streaks and flash.
#include "Garden/Garden.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScriptCall.h"
#include "MM/Manager.h"
#include "People/PeopleParent.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "Garden";
const char* const kRainTextureId = "RainStreaks";
constexpr int kKennel = 4;
// A rain of this duration holds at its peak until a script changes it.
constexpr float kEndlessRain = 1000.0f;
constexpr float kPi = 3.14159265358979f;

bool IsEndless(float duration)
{
    // The exact comparison works because 1000 has an exact float value and the duration is stored
    // as it was given. A rain of 999 seconds is an ordinary one.
    return duration == kEndlessRain;
}

} // namespace

// One phase counter from 0 to 1 serves both halves of the cycle, and rainRunning tells which half
// it is. A rain of 20 seconds runs at a speed of 0.05, so the phase reaches 1 after 20 seconds and
// the halves change places.
void Garden::UpdateRain(float dt)
{
    rainPhase += dt * rainPhaseSpeed;
    // The curve below peaks at phase 0.5, so holding the phase there keeps an endless rain at full
    // level.
    if (rainRunning && rainPhase > 0.5f && IsEndless(rainDuration))
        rainPhase = 0.5f;
    if (saverClock < 1.0f)
        saverClock = std::min(1.0f, saverClock + dt);
    if (rainPhase >= 1.0f) {
        rainPhase = 0.0f;
        // The flag flips before the phase is started, because StartWetPhase may take it back when
        // rain is switched off; the test below then sees a dry garden.
        rainRunning = !rainRunning;
        if (rainRunning)
            StartWetPhase();
        else
            StartDryPhase();
    }
    if (!rainRunning) {
        // A dry phase leaves before the lightning is updated, so the flash and thunder clocks
        // stand still until it rains again.
        rainLevel = 0.0f;
        return;
    }
    // The cosine gives 0 at phase 0, 0.5 at 0.25 and 1 at 0.5, then falls the same way. With an
    // intensity of 2 and a strength of 0.8, phase 0.25 gives 1.0, cut to 0.8, so the rain swells,
    // stays level for a while and fades.
    const float curve = (0.5f - 0.5f * std::cos(2.0f * kPi * rainPhase)) * rainIntensity;
    rainLevel = std::min(std::max(curve, 0.0f), rainStrength);
    if (rainVoice != -1)
        MM::Manager::Instance().SetSampleVolume(rainVoice, std::clamp(rainLevel, 0.0f, 1.0f));
    UpdateLightning(dt);
}

void Garden::StartWetPhase()
{
    // The speed is set even when rain is off: the cycle then stays dry for the length of a rain
    // and asks again. An endless rain climbs to its peak in about 17 seconds, 0.5 / 0.03.
    rainPhaseSpeed = IsEndless(rainDuration) ? 0.03f : 1.0f / rainDuration;
    if (!rainEnabled) {
        rainRunning = false;
        return;
    }
    // A voice left over from an earlier rain would otherwise loop for ever.
    FadeOutRainVoice();
    MM::Manager& sound = MM::Manager::Instance();
    // The loop starts silent, and UpdateRain then sets its volume from the level each frame. A
    // result of -1 means that no voice plays.
    rainVoice = sound.Play("Rain", true, 0.0f, false, 1.0f);
    if (rainVoice != -1)
        sound.SetSampleVolume(rainVoice, 0.0f);
    rainStrength = RandomFloatBetween(rainStrengthMin, rainStrengthMax);
    rainIntensity = RandomFloatBetween(1.2f, 2.5f);
    // A strong rain may not darken the sky past what its strength allows.
    rainDarkness = RandomFloatBetween(0.2f, 2.0f);
    // With a strength of 0.8 the limit is 1.25, so a draw of 1.6 becomes 1.25. The floor is
    // applied last and wins: a draw of 0.2 becomes 0.5.
    rainDarkness = std::max(std::min(rainDarkness, 1.0f / rainStrength), 0.5f);
    StartRain(rainDuration, rainStrength);
}

void Garden::StartDryPhase()
{
    FadeOutRainVoice();
    EndRain();
    rainPhaseSpeed = 1.0f / rainPause;
}

void Garden::FadeOutRainVoice()
{
    if (rainVoice == -1)
        return;
    MM::Manager::Instance().FadeSample(rainVoice, 0.4f, 0.0f);
    // Forgetting the voice once its fade has begun keeps UpdateRain from setting its volume again,
    // and makes a second call do nothing.
    rainVoice = -1;
}

// flashClock has two uses: between flashes it counts the wait, during a flash the time since it
// began. It is therefore set to 0 at both changes.
void Garden::UpdateLightning(float dt)
{
    flashClock += dt;
    // Only a rain with a level above 0.6 brings lightning; in a weaker one the clock runs on, so a
    // flash may come as soon as the level rises.
    if (flashClock > nextFlashTime && !flashActive && rainLevel > 0.6f) {
        flashActive = true;
        flashSpline.Clear();
        // The brightness leaps from dark to full, drops to 100 or less, flickers through at least
        // one random value and ends dark.
        flashSpline.addKey(0.0f);
        flashSpline.addKey(255.0f);
        flashSpline.addKey(RandomFloatBetween(0.0f, 100.0f));
        const int flickers = RandomBetween(0, 3) + 1;
        for (int i = 0; i < flickers; ++i)
            flashSpline.addKey(RandomFloatBetween(0.0f, 255.0f));
        flashSpline.addKey(0.0f);
        flashSpline.CalculateGradient(false);
        flashDuration = RandomFloatBetween(0.7f, 1.2f);
        nextFlashTime = RandomFloatBetween(2.0f, 7.0f);
        flashClock = 0.0f;
        thunderPending = true;
        // Thunder has its own countdown, so it may sound while the flash is still showing or be
        // delayed without holding up the next one.
        thunderDelay = RandomFloatBetween(0.1f, 0.5f);
    }
    if (flashActive && flashClock >= flashDuration) {
        flashActive = false;
        // From here the clock counts the wait for the next flash.
        flashClock = 0.0f;
    }
    if (thunderPending) {
        thunderDelay -= dt;
        if (thunderDelay < 0.0f) {
            thunderPending = false;
            MM::Manager::Instance().PlaySample("Thunder" + std::to_string(RandomBetween(1, 4)), false);
        }
    }
}

// Sets up the next rain, or one that begins at once, and replaces the flash, thunder and strength
// values of the one before. With rain switched off it only silences what is left.
void Garden::ScheduleRain(bool startNow, float duration, float phase, float strengthMin, float strengthMax)
{
    if (!rainEnabled) {
        rainRunning = false;
        rainLevel = 0.0f;
        FadeOutRainVoice();
        return;
    }
    // The phase would never reach its end, or run backwards.
    if (!(duration > 0.0f)) {
        Core::LogError(kLogTitle, "a rain of " + NumberText(duration) + " seconds cannot fall; no rain is set up");
        return;
    }
    flashActive = false;
    flashClock = 0.0f;
    nextFlashTime = RandomFloatBetween(2.0f, 7.0f);
    flashDuration = 1.0f;
    rainDuration = duration;
    thunderPending = false;
    thunderDelay = 1.0f;
    rainIntensity = RandomFloatBetween(1.2f, 2.5f);
    rainPhase = phase;
    rainStrengthMin = strengthMin;
    rainStrengthMax = strengthMax;
    // A maximum of 0 or less keeps the strength drawn earlier for now. The range is stored either
    // way, and StartWetPhase draws from it.
    if (strengthMax > 0.0f)
        rainStrength = RandomFloatBetween(strengthMin, strengthMax);
    if (startNow) {
        rainRunning = true;
        // An endless rain started here climbs faster than one from the cycle: from phase 0 it
        // peaks after 5 seconds.
        rainPhaseSpeed = IsEndless(duration) ? 0.1f : 1.0f / duration;
        StartRain(rainDuration, rainStrength);
    } else {
        // The phase now measures the pause: in a dry garden, phase 0.5 with a pause of 30 seconds
        // brings the rain after 15.
        rainPhaseSpeed = 1.0f / rainPause;
    }
}

void Garden::SetRainEnabled(bool enabled)
{
    // Switching on changes nothing but this flag; rain comes when the cycle next reaches a wet
    // phase or a script schedules one.
    rainEnabled = enabled;
    if (enabled)
        return;
    rainRunning = false;
    rainLevel = 0.0f;
    // The rain is gone at once; its loop must not play on.
    FadeOutRainVoice();
}

void Garden::SetRainPause(float seconds)
{
    // A pause of 0 or less would stop the cycle in its dry phase.
    if (!(seconds > 0.0f)) {
        Core::LogError(kLogTitle, "a pause of " + NumberText(seconds) + " seconds between rains is kept at " +
                                      NumberText(rainPause));
        return;
    }
    // The running phase keeps its speed; the new pause counts from the next dry phase or the next
    // ScheduleRain.
    rainPause = seconds;
}

float Garden::GetRainTimeLeft() const
{
    // A phase that does not move never ends.
    if (IsEndless(rainDuration) || rainPhaseSpeed == 0.0f)
        return 10000.0f;
    // This is the rest of the present phase, wet or dry: at phase 0.25 and a speed of 0.05, 15
    // seconds are left.
    return (1.0f - rainPhase) / rainPhaseSpeed;
}

void Garden::StopRain()
{
    rainEnabled = false;
    if (!rainRunning)
        return;
    rainPhaseSpeed = 0.1f;
    // The curve is symmetric about 0.5, so the mirrored phase has the same level but lies on the
    // falling side. A 20-second rain stopped at phase 0.2 goes on from 0.8 without a jump and ends
    // 2 seconds later.
    if (rainPhase < 0.5f)
        rainPhase = 1.0f - rainPhase;
}

void Garden::StartRain(float duration, float strength)
{
    for (const char* person : {"Tom", "LittlePeople"})
        if (PeopleParent* p = CurrentPeople(person))
            p->SetPosInRain(512, 722, 1);
    Message rain;
    rain.getVariables().setFloat("time", duration);
    rain.getVariables().setFloat("strength", strength);
    ScriptCall("StartRain", rain);
    const bool heavy = strength > heavyRainThreshold;
    if (heavy)
        birds.StartRain();
    // The dog is told only of a heavy rain, and only when the kennel's variant is above 0.
    if (heavy && UniformVariant(kKennel) > 0)
        SendTo("Dog", "StartRain");
}

// The end is announced after light rains too, so the birds and the dog can be told of an end
// without having been told of a start.
void Garden::EndRain()
{
    ScriptCall("EndRain");
    if (UniformVariant(kKennel) > 0)
        SendTo("Dog", "EndRain");
    birds.EndRain();
}

void Garden::DrawRain(float level)
{
    if (level == 0.0f || !Render::device)
        return;
    // Up to a level of 0.3 neither the sky nor the streaks show; 0.65 gives a = 0.5, and 1 gives
    // 1.
    const float a = level < 0.3f ? 0.0f : (level - 0.3f) / 0.7f;
    const float k = a * rainDarkness;

    // The sky darkens most at the top.
    const Color low(0, 0, 64, LerpInt(0, 32, k));
    const Color middle(0, 0, 64, LerpInt(0, 110, k));
    const Color high(0, 0, 64, LerpInt(0, 160, k));
    Render::device->EnableTexturing(false);
    // The two bands share the middle colour at y = 500, so no seam shows between them.
    Render::DrawRectGradient(math::Vector3(0, 0, 0), math::Vector3(1024, 0, 0), math::Vector3(0, 500, 0),
                             math::Vector3(1024, 500, 0), low, low, middle, middle, 0, 1, 0, 1);
    Render::DrawRectGradient(math::Vector3(0, 500, 0), math::Vector3(1024, 500, 0), math::Vector3(0, 768, 0),
                             math::Vector3(1024, 768, 0), middle, middle, high, high, 0, 1, 0, 1);
    Render::device->EnableTexturing(true);

    DrawRainStreaks(a);
    if (flashActive)
        DrawFlash();
}

void Garden::DrawRainStreaks(float a)
{
    if (a <= 0.0f)
        return;
    if (!rainTexture && !rainTextureLooked) {
        // The search is marked as done before it is made, so a missing picture is logged once and
        // not every frame.
        rainTextureLooked = true;
        auto& resources = Core::ResourceManagerImpl::Instance();
        if (resources.HasTexture(kRainTextureId)) {
            rainTexture = resources.GetTexture(kRainTextureId);
        } else {
            Core::LogError(kLogTitle, std::string("the rain picture \"") + kRainTextureId +
                                          "\" is missing; the rain falls without streaks");
        }
    }
    if (!rainTexture)
        return;
    // The streaks scroll endlessly over the repeating picture.
    rainTexture->SetAddressMode(0);
    const float w = static_cast<float>(std::max(1, rainTexture->bitmapWidth()));
    const float h = static_cast<float>(std::max(1, rainTexture->bitmapHeight()));
    static const Color kLayerColours[4] = {Color(255, 255, 255, 255), Color(248, 248, 255, 255),
                                           Color(232, 232, 255, 255), Color(216, 216, 255, 255)};
    rainTexture->Bind(0, 0);
    // Layers come in one by one as the rain grows: a = 0.5 gives 1.5, so the first two are drawn,
    // the second at half alpha. The fourth needs a above 1, that is a level above 1.
    for (int i = 0; i < 4 && static_cast<float>(i) < 3.0f * a; ++i) {
        const float fi = static_cast<float>(i);
        // A whole number of pictures less gives the same picture; keeping
        // the offsets small keeps the texture coordinates exact however
        // long the game runs.
        const float offsetY = std::fmod((std::sin(fi) * 0.2f + 1.0f) * (1024.0f - 200.0f * fi) * rainClock, h);
        // The sideways drift shrinks by layer and is 0 for the third, which falls straight down.
        const float offsetX = std::fmod((std::sin(fi + 7.0f) * 0.2f + 1.0f) * (100.0f - 50.0f * fi) * rainClock, w);
        Color colour = kLayerColours[i];
        colour.alpha = static_cast<unsigned char>(LerpInt(0, 255, 3.0f * a - fi));
        Render::PushColor(colour);
        Render::device->PushMatrix();
        const float scale = 1.0f + 0.3f * fi;
        Render::device->Scale(scale, scale, 1.0f);
        Render::DrawRectUVRect(IRect(0, 0, 1024, 768),
                               FRect(offsetX / w, (offsetX + 1024.0f) / w, offsetY / h, (offsetY + 768.0f) / h));
        Render::device->PopMatrix();
        Render::PopColor();
    }
}

void Garden::DrawFlash()
{
    // The clamp matters because a smooth curve can overshoot its keys. Even at 255 the white
    // rectangle has an alpha of only 0.2.
    const float v = std::clamp(flashSpline.getGlobalFrame(flashClock / flashDuration), 0.0f, 255.0f);
    Render::device->SetBlendMode(2);
    Render::device->EnableTexturing(false);
    Render::PushAlpha(v * 0.2f / 255.0f);
    Render::DrawRect(IRect(0, 0, 1024, 768));
    Render::PopAlpha();
    // Texturing and the blend mode go back to what the drawing after the flash expects.
    Render::device->EnableTexturing(true);
    Render::device->SetBlendMode(0);
}
