/*
 * Plays a random sample when the mouse lies on an opaque pixel of the placed picture. MouseMove
 * only stores the point and Update does the test, so a resting mouse starts another sample once
 * the last has ended. A started sample runs its course even when the mouse leaves.
 */
#include "ISpy/ISpySound.h"

#include <cmath>

#include "Core/Log.h"
#include "MM/Manager.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"

ISpySound::ISpySound(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    for (const char* name : {"sample0", "sample1", "sample2"})
        if (Core::HasAttr(attributes, name))
            samples.push_back(Core::GetStringAttr(attributes, name));
    if (samples.empty())
        Core::LogError("ISpyField", "the sound item \"" + objectId + "\" names no sample: it plays nothing");
}

int ISpySound::playSample(const std::string& name) { return MM::Manager::Instance().PlaySample(name, false); }

void ISpySound::fadeSample(int id, float seconds, float volume)
{
    MM::Manager::Instance().FadeSample(id, seconds, volume);
}

void ISpySound::setVolume(int id, float volume) { MM::Manager::Instance().SetSampleVolume(id, volume); }

void ISpySound::MouseMove(const IPoint& point) { lastMouse = point; }

void ISpySound::Update(float dt)
{
    ISpyPurchase::Update(dt);
    const IPoint q = lastMouse - topLeft;
    if (voice < 0 && !samples.empty() && texture && !texture->IsTransparent(q.x, q.y) && state == Placed) {
        voice = playSample(samples[std::size_t(RandomBelow(int(samples.size())))]);
        fade = 1.0f;
        // The rate is per second: 0.5 takes fade from 1 to 0 in 2 seconds, 0.2 in 5.
        fadeRate = RandomFloatBetween(0.5f, 0.2f);
    }
    // A voice id of 0 is as good as any other.
    if (voice >= 0) {
        fade -= dt * fadeRate;
        if (fade < 0.0f) {
            fadeSample(voice, 0.2f, 0.0f);
            // Forgetting the voice lets the next Update start a new sample.
            voice = -1;
        } else {
            // Half a sine wave: fade 1 gives volume 0, 0.5 gives 1, and 0 gives 0 again.
            setVolume(voice, std::sin(fade * math::Pi));
        }
    }
}
