/*
 * Plays a movie made of several clips in a row, with subtitles, voices and music timed against it,
 * and afterwards flies a photo into a frame. Messages change the state between stopped, playing
 * and paused; Update advances the clip, the clock and the music, and moves on to the next scene or
 * ends the movie. Draw shows the result and also starts the subtitles' voices. Scenes and clips
 * are filled in step and share one index, but finish empties only the scenes, so the last clip can
 * still be drawn until the clips are released.
 */
#include "GUI/MoviePlayerWidget.h"

#include <algorithm>
#include <cmath>

#include <boost/make_shared.hpp>

#include "Core/Log.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Core/XmlUtils.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/MovieClip.h"
#include "SceneGraph/MoviePlayerResourceManager.h"
#include "math/MathUtils.h"

namespace GUI {

namespace {

// A veil fades in during the first and out during the last quarter second.
const float kFadeSpan = 0.25f;
// Subtitles fade in and out over this long.
const float kSubtitleFade = 0.3f;
// The photo runs until its timer, at half speed, reaches this.
const float kPhotoEnd = 3.0f;
// Above this scale the frame is drawn first and the photo lies over it;
// below it the frame is drawn last and covers the photo.
const float kPhotoFrameScale = 0.6f;

bool EndsWith(const std::string& text, const std::string& tail)
{
    // The length is compared first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

void LogMovie(const std::string& text) { Core::LogError("MoviePlayerWidget", text); }

} // namespace

MoviePlayerWidget::MoviePlayerWidget(const std::string& name_, const Core::XmlNode* element)
    : Widget(name_, element)
{
    color = Color(255, 255, 255, 255);
    // The three tracks are filled before the element is tested, so that a widget without one has a
    // flight too. They are read at the same timer value and have three keys each: the photo starts
    // small and tilted by 15 and ends upright at full size.
    photoPath.addKey(FPoint(640.0f, 40.0f));
    photoPath.addKey(FPoint(400.0f, 330.0f));
    photoPath.addKey(FPoint(400.0f, 300.0f));
    photoPath.CalculateGradient(false);
    photoScale.addKey(0.34f);
    photoScale.addKey(0.73f);
    photoScale.addKey(1.0f);
    photoScale.CalculateGradient(false);
    photoAngle.addKey(15.0f);
    photoAngle.addKey(0.0f);
    photoAngle.addKey(0.0f);
    photoAngle.CalculateGradient(false);
    if (!element)
        return;
    scale = Core::GetFloatAttrOr(element, "scale", 1.0f);
    Core::ResourceManagerImpl& resourceManager = Core::ResourceManagerImpl::Instance();
    if (Core::HasAttr(element, "frameTexture"))
        frameTexture = resourceManager.GetTexture(Core::GetStringAttr(element, "frameTexture"));
    if (Core::HasAttr(element, "multPhoto"))
        photoTexture = resourceManager.GetTexture(Core::GetStringAttr(element, "multPhoto"));
}

MoviePlayerWidget::~MoviePlayerWidget()
{
    // Leaving: nobody is told, the clips and their resources simply go.
    releaseResources();
}

std::string MoviePlayerWidget::SceneFilePath(const std::string& name)
{
    // "intro" becomes "clips/intro.xml", while a name that already ends in ".xml" is taken as a
    // path unchanged.
    return EndsWith(name, ".xml") ? name : "clips/" + name + ".xml";
}

void MoviePlayerWidget::queue(const std::string& event, int integerParam) const
{
    Core::messageManager.putMessage(Message(event, movieName, integerParam));
}

// ---- commands

void MoviePlayerWidget::AcceptMessage(const Message& message)
{
    if (message.is("Play")) {
        // The movie name in the message counts only when stopped; a paused movie resumes and
        // ignores it. While one is playing, just the colour and the photo are reset.
        if (state == Stopped) {
            play(message.getData());
        } else if (state == Paused) {
            state = Playing;
            if (currentClip) {
                currentClip->setPaused(false);
                // Resuming clears the loop flag, so a scene that was looping now runs to its end
                // and lets the movie go on.
                currentClip->setRunFlag(false);
            }
        }
        color = Color(255, 255, 255, 255);
        photoOn = false;
        photoTimer = 0.0f;
    } else if (message.is("Pause")) {
        if (state == Playing) {
            if (currentClip)
                currentClip->setPaused(true);
            state = Paused;
        }
    } else if (message.is("Stop")) {
        finish(false);
    } else if (message.is("SkipScene")) {
        finish(true);
    } else if (message.is("PlayFromScene")) {
        const int index = message.getIntegerParam();
        // After a finish the scene list is empty while the clips remain: only
        // a scene that is both listed and loaded can be begun.
        if (index < 0 || index >= int(scenes.size()) || index >= int(clips.size())) {
            LogMovie("\"" + name + "\" has no scene " + std::to_string(index) + " to play from");
            return;
        }
        // A looped scene is held by its run flag: Update does not leave it until "SetLooped" with
        // 0, or resuming from a pause, clears the flag.
        beginScene(index, message.getData() == "looped");
    } else if (message.is("SetFading")) {
        fading = message.getIntegerParam() != 0;
    } else if (message.is("SetToPauseOnFinish")) {
        pauseOnFinish = message.getIntegerParam() != 0;
    } else if (message.is("SetLooped")) {
        if (currentClip)
            currentClip->setRunFlag(message.getIntegerParam() != 0);
    } else if (message.is("SetTimeScale")) {
        // This lasts until the next scene begins, as beginScene sets the scale to that scene's own
        // speed.
        timeScale = Core::StrToFloat(message.getData());
    } else if (message.is("ReleaseResource")) {
        // A movie cannot go on without its clips: it stops first, as "Stop"
        // does, rather than playing on with none.
        finish(false);
        // finish leaves the clips in place and returns at once when already stopped, so the
        // release is a step of its own.
        releaseResources();
    }
}

Message MoviePlayerWidget::QueryState(const Message& message)
{
    if (!message.is("GetObjPosition"))
        return Widget::QueryState(message);
    Message answer("Position");
    // Without a clip there is nothing to stand anywhere: the origin.
    answer.getVariables().setFPoint("pos", currentClip ? currentClip->getObjectPosition(message.getData()) : FPoint());
    return answer;
}

// ---- playing

void MoviePlayerWidget::play(const std::string& newName)
{
    // Reached only when stopped. If the scene file can not be read the state stays that way and no
    // event is sent.
    movieName = newName;
    // Clips of an earlier movie are still held when no "ReleaseResource"
    // came since: they go now, so that the new file plays in full and ends
    // with "Finished" like the first one.
    if (currentClip)
        currentClip->stop();
    releaseResources();
    // The clips are created with this manager, so it has to exist before readSceneFile runs.
    resources = boost::make_shared<MoviePlayer::ResourceManager>();
    scenes.clear();
    subtitles.clear();
    musicCues.clear();
    movieTime = 0.0f;
    if (!readSceneFile(SceneFilePath(newName)))
        return;
    beginScene(0, false);
    state = Playing;
}

bool MoviePlayerWidget::readSceneFile(const std::string& path)
{
    // All three refusals come before anything is added, so a failed read leaves the lists empty.
    Core::XmlDocument doc;
    // The loader logs a missing or broken file itself.
    if (!doc.LoadFile(path)) {
        LogMovie("\"" + name + "\" stays stopped: the scene file \"" + path + "\" cannot be read");
        return false;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root || std::string(root->Value()) != "scenes") {
        LogMovie("\"" + name + "\" stays stopped: the scene file \"" + path + "\" has no \"scenes\" root");
        return false;
    }
    if (!root->FirstChildElement("scene")) {
        LogMovie("\"" + name + "\" stays stopped: the scene file \"" + path + "\" holds no \"scene\"");
        return false;
    }

    for (const TiXmlElement* e = root->FirstChildElement("scene"); e; e = e->NextSiblingElement("scene")) {
        Scene scene;
        scene.path = Core::ElemStringAttr(e, "path");
        scene.speed = Core::ElemFloatAttrOr(e, "speed", 1.0f);
        scenes.push_back(scene);
        // One clip is added for each scene, even when its file fails to load, because beginScene
        // uses the same index for both lists.
        clips.push_back(std::make_unique<MovieClip>(resources));
        // A clip that cannot be read stays empty and ends its scene at once.
        clips.back()->load(scene.path);
    }

    Core::ResourceManagerImpl& resourceManager = Core::ResourceManagerImpl::Instance();
    for (const TiXmlElement* e = root->FirstChildElement("subtitle"); e; e = e->NextSiblingElement("subtitle")) {
        if (!Core::ElemHasAttr(e, "textId")) {
            LogMovie("a \"subtitle\" without \"textId\" in \"" + path + "\" is left out");
            continue;
        }
        Subtitle subtitle;
        subtitle.text = resourceManager.GetText(Core::ElemStringAttr(e, "textId"));
        subtitle.start = Core::ElemFloatAttr(e, "start");
        subtitle.end = Core::ElemFloatAttr(e, "end");
        subtitle.position = IPoint(Core::ElemIntAttr(e, "x"), Core::ElemIntAttr(e, "y"));
        if (Core::ElemHasAttr(e, "nameSound")) {
            subtitle.soundName = Core::ElemStringAttr(e, "nameSound");
            subtitle.soundStart = Core::ElemFloatAttr(e, "startSound");
        }
        subtitles.push_back(subtitle);
    }

    for (const TiXmlElement* e = root->FirstChildElement("fonSound"); e; e = e->NextSiblingElement("fonSound")) {
        if (!Core::ElemHasAttr(e, "nameSound") || !Core::ElemHasAttr(e, "timeSound")) {
            LogMovie("a \"fonSound\" without \"nameSound\" or \"timeSound\" in \"" + path + "\" is left out");
            continue;
        }
        MusicCue cue;
        cue.soundName = Core::ElemStringAttr(e, "nameSound");
        cue.startTime = Core::ElemFloatAttr(e, "timeSound");
        cue.timeLeft = cue.startTime;
        musicCues.push_back(cue);
        // The stored cue is passed, not the local copy: startMusic marks it as started, and Update
        // would otherwise start it a second time.
        if (cue.startTime <= 0.0f)
            startMusic(musicCues.back());
    }
    return true;
}

// The index must be valid in both scenes and clips; the callers see to that. It also leaves a
// paused or stopped state, since it ends in Playing.
void MoviePlayerWidget::beginScene(int index, bool runFlag)
{
    movieTime = 0.0f;
    // Subtitles are timed over the whole movie, so the clock starts at the sum of the earlier
    // clips. With clips of 4 and 6 seconds, scene 2 begins at 10. The music cues keep their own
    // countdown and are not moved by a jump.
    for (int i = 0; i < index; ++i)
        movieTime += clips[i]->duration();
    currentScene = index;
    timeScale = scenes[index].speed;
    currentClip = clips[index].get();
    currentClip->setOffset(position);
    currentClip->setRunFlag(runFlag);
    currentClip->restart();
    currentClip->setPaused(false);
    sceneDuration = currentClip->duration();
    state = Playing;
}

void MoviePlayerWidget::startMusic(MusicCue& cue)
{
    // Marked even when there is no sound manager, so that Update does not try the cue again on
    // every frame.
    cue.started = true;
    if (MM::soundManager)
        MM::soundManager->PlayTrack(cue.soundName, false, 1.0f);
}

void MoviePlayerWidget::finish(bool finished)
{
    // Stopping twice sends one event only.
    if (state == Stopped)
        return;
    for (Subtitle& subtitle : subtitles) {
        // Only a voice that was really started has a positive id; drawSubtitles stores -1 when
        // there is no sound manager.
        if (subtitle.soundStarted && subtitle.voiceId > 0) {
            if (MM::soundManager)
                MM::soundManager->FadeSample(subtitle.voiceId, 1.0f, 0.0f);
            subtitle.soundStarted = false;
        }
    }
    for (std::size_t i = 0; i < musicCues.size(); ++i) {
        if (MM::soundManager)
            MM::soundManager->FadeOutTrack(1.0f);
    }
    // The clips and currentClip stay, which keeps the last picture on screen and gives Draw
    // something to show behind the photo. A currentScene of -1 switches the veil off.
    scenes.clear();
    currentScene = -1;
    state = Stopped;
    if (finished) {
        queue("Finished");
        photoTimer = 0.0f;
        // The photo flight belongs to a movie that ended or was skipped; "Stop" does not start it.
        photoOn = true;
    } else {
        queue("Stopped");
    }
}

void MoviePlayerWidget::releaseResources()
{
    for (std::unique_ptr<MovieClip>& clip : clips)
        clip->release();
    clips.clear();
    // It points into the clips just destroyed. Update, Draw and the message handlers test it for
    // null.
    currentClip = nullptr;
    if (resources)
        resources->releaseAll();
}

void MoviePlayerWidget::Update(float dt)
{
    // The scale applies to the clip, the clock, the music countdown and the photo alike: 0.1
    // seconds at a scale of 2 counts as 0.2.
    const float step = dt * timeScale;
    if (state == Playing && currentClip) {
        movieTime += step;
        for (MusicCue& cue : musicCues) {
            if (cue.started)
                continue;
            cue.timeLeft -= step;
            if (cue.timeLeft <= 0.0f)
                startMusic(cue);
        }
        currentClip->update(step);
        // A clip that stopped itself has ended too: one whose loop flag was
        // cleared on its last frame stops at the next update with its time
        // back at 0, and would otherwise hold the movie for ever.
        const bool ended = currentClip->time() == sceneDuration || !currentClip->isRunning();
        if (ended && !currentClip->getRunFlag()) {
            if (currentScene + 1 >= int(scenes.size())) {
                // Paused, not Stopped, so that finish does not return early. With pauseOnFinish
                // the movie waits here on its last scene, and "SkipScene" or "Stop" can still end
                // it.
                state = Paused;
                currentClip->setPaused(true);
                if (pauseOnFinish)
                    queue("PlayedToFinish");
                else
                    finish(true);
            } else {
                // The scene is changed before the event is queued, so "NextScene" carries the
                // index of the new scene: 1 when scene 0 has ended.
                beginScene(currentScene + 1, false);
                queue("NextScene", currentScene);
            }
        }
    } else if (photoOn && photoTimer < kPhotoEnd) {
        // At a time scale of 1 the flight, up to timer 1, takes 2 seconds and the whole stay 6.
        // The test above fails once the end is reached, so "EndSkipMult" is sent once per flight.
        photoTimer += step * 0.5f;
        if (photoTimer >= kPhotoEnd)
            queue("EndSkipMult");
    }
}

// ---- drawing

float MoviePlayerWidget::veilAlpha() const
{
    // A stopped movie has no scene to come or go.
    if (!fading || !currentClip || currentScene < 0)
        return 0.0f;
    const float t = currentClip->time();
    const float left = sceneDuration - t;
    // A quarter second is a quarter turn of the sine. At t = 0 the veil is opaque, at 1/12 second
    // it is at 0.5 and at 0.25 it is gone. The first scene has nothing to fade in from and starts
    // clear.
    if (t < kFadeSpan && currentScene != 0)
        return 1.0f - std::sin(math::TwoPi * t);
    // The mirror case: the cosine climbs from 0 with a quarter second left to 1 at the end. The
    // last scene is left out, so the movie does not end in black.
    if (left < kFadeSpan && currentScene != int(scenes.size()) - 1)
        return std::cos(math::TwoPi * left);
    return 0.0f;
}

FPoint MoviePlayerWidget::photoCentreAt(float timer) const
{
    // The timer runs on to 3 but the track is read up to 1, so the photo arrives and then rests at
    // its last key. Scale and angle are held the same way.
    return photoPath.getGlobalFrame(std::min(timer, 1.0f));
}

float MoviePlayerWidget::photoScaleAt(float timer) const
{
    return photoScale.getGlobalFrame(std::min(timer, 1.0f));
}

float MoviePlayerWidget::photoAngleAt(float timer) const
{
    return photoAngle.getGlobalFrame(std::min(timer, 1.0f));
}

void MoviePlayerWidget::Draw()
{
    // Without a clip nothing at all is drawn, neither the frame nor the photo.
    if (!currentClip)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    const bool scaled = scale != 1.0f && device;
    if (scaled) {
        device->PushMatrix();
        device->Scale(scale, scale, 1.0f);
    }
    Render::PushColor(color);
    // Once the photo has arrived the clip behind it is no longer drawn.
    if (!(photoOn && photoTimer >= 1.0f))
        currentClip->draw(0, 1.0f);
    // The scale is for the clip alone. It is undone before the veil, photo and subtitles, which
    // use unscaled coordinates, while the widget's colour stays pushed for all of them.
    if (scaled)
        device->PopMatrix();
    drawVeil();
    drawPhoto();
    if (state != Stopped)
        drawSubtitles();
    Render::PopColor();
}

void MoviePlayerWidget::drawVeil()
{
    const float a = veilAlpha();
    Render::RenderDeviceInterface* device = Render::device;
    if (a <= 0.0f || !device)
        return;
    // A square of the longer side covers the screen in either orientation.
    const int side = std::max(device->GetWidth(), device->GetHeight());
    // The veil is a plain black fill. Texturing must be switched on again afterwards, as the frame
    // and photo drawn next need it.
    device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, int(std::min(a, 1.0f) * 255.0f)));
    Render::DrawRect(IRect(0, 0, side, side));
    Render::PopColor();
    device->EnableTexturing(true);
}

void MoviePlayerWidget::drawFrame()
{
    if (frameTexture)
        frameTexture->Draw(0, 0);
}

void MoviePlayerWidget::drawPhoto()
{
    // With no flight running the frame still lies over the clip.
    if (!photoOn) {
        drawFrame();
        return;
    }
    const FPoint centre = photoCentreAt(photoTimer);
    const float s = photoScaleAt(photoTimer);
    // At exactly the threshold the frame still lies over the photo, so that
    // it is drawn on every frame of the flight.
    const bool frameUnder = s > kPhotoFrameScale;
    if (frameUnder)
        drawFrame();
    Render::RenderDeviceInterface* device = Render::device;
    if (photoTexture && device) {
        // The photo fades in quickly and is opaque from timer 0.1, which is 0.2 seconds at a time
        // scale of 1.
        Render::PushAlpha(math::clamp(0.0f, 1.0f, 10.0f * photoTimer));
        device->PushMatrix();
        device->Translate(math::Vector3(centre.x, centre.y, 0.0f));
        device->ScaleUniform(s);
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), photoAngleAt(photoTimer));
        // Drawing from minus half the bitmap's size puts its middle on the origin, so the photo
        // turns and grows about its centre and not about a corner.
        photoTexture->DrawAtF(
            FPoint(-0.5f * float(photoTexture->bitmapWidth()), -0.5f * float(photoTexture->bitmapHeight())));
        device->PopMatrix();
        Render::PopAlpha();
    }
    if (!frameUnder)
        drawFrame();
}

void MoviePlayerWidget::drawSubtitles()
{
    const float now = movieTime;
    for (Subtitle& subtitle : subtitles) {
        // The voice has a start time of its own, apart from the text, and is started even if the
        // text is missing. The flag is set whatever PlaySample returns, so each voice is tried
        // once and not on every frame.
        if (!subtitle.soundName.empty() && !subtitle.soundStarted && subtitle.soundStart < now) {
            subtitle.voiceId = MM::soundManager ? MM::soundManager->PlaySample(subtitle.soundName, false) : -1;
            subtitle.soundStarted = true;
        }
        if (!subtitle.text || !(subtitle.start < now && now < subtitle.end))
            continue;
        float alpha = 1.0f;
        // For a subtitle from 2 to 5 seconds, alpha is 0.5 at 2.15, 1 in the middle and about 0.33
        // at 4.9. The fade in is tested first and so wins where the two overlap in a text shorter
        // than 0.6 seconds.
        if (now < subtitle.start + kSubtitleFade)
            alpha = (now - subtitle.start) / kSubtitleFade;
        else if (now > subtitle.end - kSubtitleFade)
            alpha = (subtitle.end - now) / kSubtitleFade;
        Render::PushAlpha(alpha);
        subtitle.text->Draw(float(subtitle.position.x), float(subtitle.position.y));
        Render::PopAlpha();
    }
}

} // namespace GUI
