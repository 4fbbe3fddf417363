/*
 * Lowers the music for a jingle and raises it again through a small state machine. StartJingle
 * packs the settings and hands a new controller to the manager, whose updates move it from Sinking
 * to Playing by time. The move to Ended comes from the sound thread through OnJingleEnd, which
 * finds the state by ticket; Update then runs the rise and stores Done. The state is atomic
 * because both threads write it, while the lock guards the ticket table.
 */
#include "Interface/JingleController.h"

#include <cmath>
#include <map>
#include <mutex>

#include "Core/ControllerManager.h"
#include "MM/Manager.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.14159265358979f;

// The states of the living controllers by ticket. The sound thread reads it
// from inside the sound manager's lock; nothing here calls the sound manager
// while holding this lock, so the two never wait on each other.
std::mutex tableLock;
std::map<int, std::shared_ptr<std::atomic<int>>> states;
int nextTicket = 1;

MM::Manager& sound()
{
    return MM::Manager::Instance();
}

} // namespace

JingleController::JingleController(VariableSet& settings) : IController("Jingle")
{
    just = settings.getBool("just");
    jingleName = settings.getString("jingleName");
    musicVolume = sound().GetSampleVolume(sound().GetTrackId());
    fadeTime = settings.getFloat("fadeTime");
    factor = settings.getFloat("factor");

    // Listed before the voice exists: its end may be reported at once.
    state = std::make_shared<std::atomic<int>>(Sinking);
    {
        std::lock_guard<std::mutex> guard(tableLock);
        // Tickets count up and are not reused, so a late notification for a controller that has
        // gone cannot reach a newer one's state.
        ticket = nextTicket++;
        states[ticket] = state;
    }
    if (just && !startVoice(0.0f))
        giveUp();
}

JingleController::~JingleController()
{
    std::lock_guard<std::mutex> guard(tableLock);
    states.erase(ticket);
}

void JingleController::OnJingleEnd(int ticket)
{
    std::shared_ptr<std::atomic<int>> found;
    {
        std::lock_guard<std::mutex> guard(tableLock);
        auto it = states.find(ticket);
        if (it == states.end())
            return;
        found = it->second;
    }
    // Only a sinking or playing jingle can end; a finished one stays done.
    int seen = found->load();
    // A failed exchange reloads seen, so the loop checks again whether the state may still move to
    // Ended.
    while ((seen == Sinking || seen == Playing) && !found->compare_exchange_weak(seen, Ended)) {
    }
}

bool JingleController::startVoice(float volume)
{
    voice = sound().Play(jingleName, false, volume, false, 1.0f);
    if (voice < 0)
        return false;
    sound().EndLoop(voice, &JingleController::OnJingleEnd, ticket);
    return true;
}

void JingleController::giveUp()
{
    sound().SetTrackVolume(musicVolume);
    state->store(Done);
}

float JingleController::fraction() const
{
    // A fade time of zero or less counts as a completed fade and keeps the division below from
    // dividing by zero.
    if (fadeTime <= 0.0f)
        return 1.0f;
    return math::clamp(0.0f, 1.0f, elapsed / fadeTime);
}

void JingleController::Update(float dt)
{
    const float low = musicVolume * factor;
    switch (state->load()) {
    case Sinking: {
        elapsed += dt;
        if (just) {
            const bool sounding = sound().IsPlaying(voice);
            if (elapsed <= fadeTime && sounding) {
                sound().SetSampleVolume(voice, fraction());
            } else {
                // Reached by time or by a jingle that stopped early; with elapsed at the full fade
                // time, the music goes to its low level in this frame.
                elapsed = fadeTime;
                // An end reported meanwhile must not be overwritten.
                int expected = Sinking;
                state->compare_exchange_strong(expected, Playing);
                if (sounding)
                    sound().SetSampleVolume(voice, 1.0f);
            }
        } else if (elapsed > fadeTime) {
            elapsed = fadeTime;
            int expected = Sinking;
            state->compare_exchange_strong(expected, Playing);
            if (!startVoice(1.0f)) {
                giveUp();
                // Going on to the line after the branch would lower the music that giveUp has just
                // restored.
                return;
            }
        }
        // The weight runs from 1 to 0 along a sine: with musicVolume 0.8 and factor 0.25 the music
        // starts at 0.8, is near 0.38 halfway and ends at 0.2.
        sound().SetTrackVolume(Lerp(low, musicVolume, 1.0f + std::sin(kPi + fraction() * kPi / 2.0f)));
        break;
    }
    case Playing:
        elapsed = 0.0f;
        break;
    case Ended:
        elapsed += dt;
        if (elapsed > 2.0f * fadeTime) {
            elapsed = fadeTime;
            state->store(Done);
        }
        sound().SetTrackVolume(Lerp(low, 1.0f, 1.0f + std::sin(3.0f * kPi / 2.0f + fraction() * kPi / 2.0f)));
        break;
    default:
        break;
    }
}

bool JingleController::isFinished()
{
    return state->load() == Done;
}

void StartJingle(const std::string& jingleName, float fadeTime, float factor, bool just)
{
    VariableSet settings;
    settings.setString("jingleName", jingleName);
    settings.setFloat("fadeTime", fadeTime);
    settings.setFloat("factor", factor);
    settings.setBool("just", just);
    Core::controllerManager.addController(new JingleController(settings));
}
