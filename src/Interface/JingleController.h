#pragma once
// Plays a short sample over the music: the music track sinks to a fraction of
// its volume, the jingle plays, and the music rises to full volume again, all
// over several frames under the controller manager. Each controller keeps a
// state of its own, which the sound thread's end notification moves on.
#include <atomic>
#include <memory>
#include <string>

#include "Core/IController.h"
#include "Core/VariableSet.h"

class JingleController : public IController
{
public:
    enum State { Sinking = 0, Playing = 1, Ended = 2, Done = 3 };

    // "just" (optional), "jingleName", "fadeTime", "factor"; a missing
    // required key or a value of another type throws (the set's typed read).
    explicit JingleController(VariableSet& settings);
    ~JingleController() override;

    void Update(float dt) override;
    bool isFinished() override;

    // The end notification of a jingle's voice, called on the sound thread
    // with the ticket of the controller that started it.
    static void OnJingleEnd(int ticket);

    int GetState() const { return state->load(); }

    // True: the jingle starts at once, silent, and grows while the music
    // sinks; false: it starts once the music has sunk.
    bool just = false;
    std::string jingleName;
    // The music's level when the controller was made.
    float musicVolume = 0.0f;
    float elapsed = 0.0f;
    float fadeTime = 0.0f;
    int voice = 0;
    // The music's level during the jingle, as a fraction of musicVolume.
    float factor = 0.0f;

private:
    // Starts the jingle at the volume and has its end reported here; false
    // when no voice could be had.
    bool startVoice(float volume);
    // A jingle without a voice: the music goes back to where it was.
    void giveUp();
    float fraction() const;

    int ticket = 0;
    // Shared with the table the end notification looks in, so that a
    // notification arriving as the controller goes finds a live state.
    std::shared_ptr<std::atomic<int>> state;
};

// Makes a jingle controller and hands it to the controller manager.
void StartJingle(const std::string& jingleName, float fadeTime, float factor, bool just);
