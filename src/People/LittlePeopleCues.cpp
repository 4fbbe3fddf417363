// What the farmer's animation frames cue: his steps, the broom's swish and
// dust, the clap, the newspaper, the poker, and the phone he takes up and
// puts down, each once while an animation rests on its frame.
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Hall/Hall.h"
#include "MM/Manager.h"
#include "People/LittlePeople.h"
#include "Render/StreamingAnimation.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

// The broom throws its dust on this frame, this far from his feet by arrow.
constexpr int kDustFrame = 3;
// Opposite arrows, four apart, have opposite offsets: 2 gives (-25, 0) and 6 gives (25, 0). The
// index has to be 0 to 7, which UpdateBroomDust checks before it reads the table.
const IPoint kDustOffset[8] = {IPoint(0, -25), IPoint(-18, -15), IPoint(-25, 0), IPoint(-18, 15),
                               IPoint(0, 25),  IPoint(18, 15),   IPoint(25, 0),  IPoint(18, -15)};

using Core::StartsWith;

void Play(const std::string& sample)
{
    MM::Manager::Instance().PlaySample(sample, false);
}

void PlayBroom()
{
    Play("Broom" + Core::IntToString(RandomBetween(0, 3)));
}

void TellHall(const char* name)
{
    if (hallInstance)
        hallInstance->AcceptMessage(Message(name));
}

} // namespace

// Turns a frame that rests for several updates into one cue. With the cue on frame 1, updates that
// see frames 0, 1, 1, 2 return false, true, false, false. The latch follows onFrame, so it has to
// be asked off the frame as well, or it would not be ready for the next pass. Ask once per update:
// a second call with another condition would overwrite the latch.
bool LittlePeople::CueFires(bool onFrame)
{
    const bool fires = onFrame && !_animSoundPlayed;
    _animSoundPlayed = onFrame;
    return fires;
}

void LittlePeople::PlayAnimSounds()
{
    const std::string& shown = _currentAnim;
    if (IsWalking()) {
        if (StartsWith(shown, "Neytral") || (_inGarden && StartsWith(shown, "Radur_InGarden_Neytral")))
            return;
        Render::StreamingAnimation* walk = WalkAnimation(shown);
        if (!walk)
            return;
        const int frame = walk->currentFrame;
        if (StartsWith(shown, "Broom_Work_Walk") && CueFires(frame == 1))
            PlayBroom();
        // The steps are given a latch of their own, so a step and a broom swish can fall in the
        // same update without silencing each other.
        CueSteps(frame, _stepSoundPlayed, "PeopleWalk");
        return;
    }
    Render::StreamingAnimation* stay = StayAnimation(shown);
    if (!stay) {
        _animSoundPlayed = false;
        return;
    }
    const int frame = stay->currentFrame;
    const int count = stay->frameCount;
    if (shown == "Hlopaet1" || shown == "Hlopaet2") {
        if (CueFires(frame == 1))
            Play("Hlopaet");
    } else if (shown == "TakeNewspaperSit1" || shown == "TakeNewspaperStay1") {
        // Played backwards, the high frames come first, so the cue sits at that end: with 20
        // frames it is frame 1 forwards and frame 19 in reverse.
        if (_reversePlayback ? CueFires(frame == count - 1) : CueFires(frame == 1))
            Play(_reversePlayback ? "Newspaper2" : "Newspaper1");
    } else if (shown == "Broom_Work1" || shown == "Broom_Work2") {
        if (CueFires(frame == 1))
            PlayBroom();
    } else if (shown == "PhoneTake3") {
        // The hall follows the phone on every frame of these, unlatched.
        if (_reversePlayback && frame >= count - 3)
            TellHall("DropPhone");
        else if (!_reversePlayback && frame == 1)
            TellHall("TakePhone");
    } else if (shown == "PokerMoveOne3" || shown == "PokerMoveTwo3") {
        if (CueFires(frame == 1))
            Play(shown == "PokerMoveOne3" ? "Djo_Kamin_1" : "Djo_Kamin_2");
    } else {
        // An animation without a cue clears the latch, so the next one can sound even if it is
        // first seen on its cue frame.
        _animSoundPlayed = false;
    }
}

void LittlePeople::UpdateBroomDust()
{
    if (!StartsWith(_currentAnim, "Broom_Work")) {
        _broomDustPlayed = false;
        return;
    }
    Render::StreamingAnimation* animation =
        StartsWith(_currentAnim, "Broom_Work_Walk") ? WalkAnimation(_currentAnim) : StayAnimation(_currentAnim);
    if (!animation || animation->currentFrame != kDustFrame) {
        _broomDustPlayed = false;
        return;
    }
    // Without a valid arrow there is neither an offset nor an effect name, and the latch stays
    // open.
    if (_broomDustPlayed || _arrow < 0 || _arrow > 7)
        return;
    // Set before the effect is asked for, so a missing effect is not tried again until the
    // animation has left the dust frame.
    _broomDustPlayed = true;
    if (ParticleEffect* dust = _groundEffects.AddEffect("Broom_" + Core::IntToString(_arrow))) {
        dust->setPosition(FPoint(kDustOffset[_arrow]));
        dust->Reset();
    }
}
