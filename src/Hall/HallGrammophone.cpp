/*
 * Runs the gramophone as three states, absent, present and playing, which messages switch between.
 * Play starts a tune and keeps its voice, Stop merely begins the fade, and Update notices that the
 * voice has fallen silent, gives the music back to the scripts and returns to present. A click
 * starts nothing by itself here: MouseDown just tells whether it was taken, and tunes begin with
 * "PlayGramm" or "PlayNextGramm". The purchase is kept in the player's "Gramm" value, which the
 * constructor reads back.
 */
#include "Hall/HallGrammophone.h"

#include <algorithm>

#include <tinyxml.h>

#include "App/GameInfo.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "Hall/FittingSupport.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

const int kTunes = 3;
const float kMusicFade = 0.5f;

} // namespace

HallGrammophone::HallGrammophone(const Core::XmlNode* element, const std::string& name_)
    : VevezAppearObject(element, name_)
{
    // Without gameInfo the gramophone starts absent, as if not bought.
    state = gameInfo && gameInfo->getLocalBool("Gramm", false) ? kPresent : kAbsent;
    if (element) {
        Core::ReadXmlAttribute(element, "effPlay", playEffectName);
        playPosition = HallFitting::ReadPoint(element, "PlayPos", name);
    }
}

HallGrammophone::~HallGrammophone() = default;

void HallGrammophone::StartNotes()
{
    // playPosition is an offset from the object, whose own position is cut to whole pixels: an
    // offset of 10 at x 300.7 gives 310.
    playingEffect = HallFitting::StartEffect(effects, playEffectName,
                                             FPoint(playPosition + IPoint(int(x), int(y))));
}

void HallGrammophone::Play(int track)
{
    state = kPlaying;
    // Notes of an earlier tune are ended before the new ones start, so that the two do not rise
    // together.
    effects.MarkAllFinished();
    StartNotes();
    MM::Manager& sound = MM::Manager::Instance();
    sound.FadeOutTrack(kMusicFade);
    // The track number completes the sample's name, so track 2 plays "Gramm2". The voice is kept
    // for Update, which watches for its end, and for Stop, which fades it.
    musicVoice = sound.Play("Gramm" + Core::IntToString(track), false, 1.0f, false, 1.0f);
}

// Leaves the state at playing until Update finds the voice ended. A "PlayGramm" that comes during
// the fade therefore stops again instead of starting a new tune.
void HallGrammophone::Stop()
{
    MM::Manager::Instance().FadeSample(musicVoice, kMusicFade, 0.0f);
    // The effect may have left the list since it was started, so the pointer is checked against
    // the list before it is used.
    if (HallFitting::Holds(effects, playingEffect))
        playingEffect->Finish();
}

void HallGrammophone::Buy()
{
    MM::Manager::Instance().PlaySample("BuyGramm", false);
    state = kPresent;
    VevezAppearObject::StartBuying(true, -1000.0f);
    if (gameInfo)
        gameInfo->setLocalBool("Gramm", true);
}

void HallGrammophone::Update(float dt)
{
    VevezAppearObject::Update(dt);
    if (state == kPlaying) {
        // The notes keep coming while the tune plays; an effect the library
        // does not have is asked for once per tune, not every frame.
        if (playingEffect && !effects.IsEffectActive(playingEffect))
            StartNotes();
        if (!MM::Manager::Instance().IsPlaying(musicVoice)) {
            ScriptCall("StartNextGardenTrack");
            state = kPresent;
        }
    }
    if (presenceTimer > 0.0f) {
        presenceTimer -= dt;
        if (presenceTimer < 0.5f)
            presenceAlpha = std::min(1.0f, presenceAlpha + 2.0f * dt);
        if (presenceTimer <= 0.0f) {
            presenceTimer = 0.0f;
            presenceAlpha = 1.0f;
        }
    }
}

void HallGrammophone::Draw()
{
    if (state == kAbsent)
        return;
    // A playing gramophone draws its effects alone; neither the picture nor presenceAlpha is used.
    if (state == kPlaying) {
        effects.DrawAll();
        return;
    }
    Render::PushAlpha(presenceAlpha);
    VevezAppearObject::Draw();
    Render::PopAlpha();
}

bool HallGrammophone::MouseDown(const IPoint&)
{
    return underMouse;
}

void HallGrammophone::MouseMove(const IPoint& point)
{
    if (state == kAbsent) {
        // MouseDown answers with this flag, so clearing it keeps an absent gramophone from taking
        // clicks.
        underMouse = false;
        return;
    }
    VevezAppearObject::MouseMove(point);
    HallFitting::HoverPicture(*this, point);
}

void HallGrammophone::AcceptMessage(const Message& message)
{
    if (message.is("BuyGramm")) {
        if (state == kAbsent)
            Buy();
    } else if (message.is("TestBuyGramm")) {
        effects.MarkAllFinished();
        Buy();
    } else if (message.is("PlayGramm")) {
        if (state == kPlaying)
            Stop();
        else
            Play(RandomBetween(0, kTunes));
    } else if (message.is("PlayNextGramm")) {
        if (state == kPlaying) {
            Stop();
        } else {
            Play(trackCounter);
            // The turn runs 0, 1, 2, 0 and moves on only when a tune starts here; tunes started by
            // "PlayGramm" leave it alone.
            trackCounter = (trackCounter + 1) % kTunes;
        }
    } else if (message.is("Disappear")) {
        state = kAbsent;
        if (gameInfo)
            gameInfo->setLocalBool("Gramm", false);
    } else if (message.is("Visible")) {
        // Unlike "Disappear", this does not touch the stored "Gramm" value, so it changes the
        // gramophone for the moment and not for the next time it is built.
        state = kPresent;
    } else if (message.is("FadeMusic")) {
        if (state != kPlaying)
            return;
        Stop();
        ScriptCall("StartNextGardenTrack");
        // Set at once rather than left to Update, which would otherwise see the faded voice end
        // and ask the scripts for the next track a second time.
        state = kPresent;
    }
}

Message HallGrammophone::Query(const Message& message)
{
    if (message.is("IsOn"))
        return Message(state == kPlaying ? "Yes" : "No");
    return Message();
}

void HallGrammophone::ResetAlpha(float delay)
{
    presenceAlpha = 0.0f;
    presenceTimer = delay;
}

void HallGrammophone::SaveSettings(TiXmlElement* element) const
{
    VevezAppearObject::SaveSettings(element);
    element->SetAttribute("effPlay", playEffectName);
    HallFitting::SavePoint(element, "PlayPos", playPosition);
}
