#pragma once
// "MoviePlayerWidget": plays a cut-scene, the clips of a scene file one after
// another, with subtitles, sounds and music at given movie times, a black
// fade between clips, a frame picture and, once the movie is over, a photo
// that flies in. Scripts drive it with commands and hear back through the
// messages it queues (publisher the event word, data the name given to "Play").
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "GUI/Widget.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class MovieClip;
class TText;

namespace MoviePlayer {
class ResourceManager;
}

namespace Render {
class Texture;
}

namespace GUI {

class MoviePlayerWidget : public Widget
{
public:
    enum State { Stopped = 0, Playing = 1, Paused = 2 };

    // One "scene" of the scene file.
    struct Scene
    {
        std::string path;
        float speed = 1.0f;
    };

    // A text shown between two movie times, with an optional sound.
    struct Subtitle
    {
        std::string soundName;
        bool soundStarted = false;
        float soundStart = 0.0f;
        TText* text = nullptr; // the text table's; not owned
        float start = 0.0f;
        float end = 0.0f;
        IPoint position;
        int voiceId = -1;
    };

    // Music started as the track once the movie reaches its start time.
    struct MusicCue
    {
        std::string soundName;
        float timeLeft = 0.0f;
        float startTime = 0.0f;
        bool started = false;
    };

    MoviePlayerWidget(const std::string& name, const Core::XmlNode* element);
    ~MoviePlayerWidget() override;

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // Read access for scripts' helpers and tests.
    int getState() const { return state; }
    int getCurrentScene() const { return currentScene; }
    float getMovieTime() const { return movieTime; }
    float getTimeScale() const { return timeScale; }
    float getSceneDuration() const { return sceneDuration; }
    float getPhotoTimer() const { return photoTimer; }
    bool isPhotoOn() const { return photoOn; }
    bool isFading() const { return fading; }
    bool isPauseOnFinish() const { return pauseOnFinish; }
    float getScale() const { return scale; }
    const std::string& getMovieName() const { return movieName; }
    const std::vector<Scene>& getScenes() const { return scenes; }
    const std::vector<Subtitle>& getSubtitles() const { return subtitles; }
    const std::vector<MusicCue>& getMusicCues() const { return musicCues; }
    std::size_t getClipCount() const { return clips.size(); }
    MovieClip* getCurrentClip() const { return currentClip; }
    Render::Texture* getFrameTexture() const { return frameTexture; }
    Render::Texture* getPhotoTexture() const { return photoTexture; }

    // The black veil's opacity (0..1) for the current clip's time; 0 when
    // there is none. Drawn by Draw, exposed for the fade's timing.
    float veilAlpha() const;
    // Where the photo's centre is, its scale and angle at a timer value.
    FPoint photoCentreAt(float timer) const;
    float photoScaleAt(float timer) const;
    float photoAngleAt(float timer) const;

    // Where "Play" looks for a scene name: "clips/" + name + ".xml", or the
    // name itself when it ends in ".xml".
    static std::string SceneFilePath(const std::string& name);

private:
    void play(const std::string& newName);
    bool readSceneFile(const std::string& path);
    void beginScene(int index, bool runFlag);
    void finish(bool finished);
    void releaseResources();
    void startMusic(MusicCue& cue);
    void queue(const std::string& event, int integerParam = 0) const;
    void drawVeil();
    void drawPhoto();
    void drawFrame();
    void drawSubtitles();

    float scale = 1.0f;
    Render::Texture* frameTexture = nullptr;
    Render::Texture* photoTexture = nullptr;
    bool photoOn = false;
    float photoTimer = 0.0f;
    SceneGraph::SplinePath<FPoint> photoPath;
    SceneGraph::SplinePath<float> photoScale;
    SceneGraph::SplinePath<float> photoAngle;
    int currentScene = -1;
    std::vector<Scene> scenes;
    std::string movieName;
    float movieTime = 0.0f;
    bool fading = true;
    bool pauseOnFinish = false;
    std::vector<Subtitle> subtitles;
    std::vector<MusicCue> musicCues;
    boost::shared_ptr<MoviePlayer::ResourceManager> resources;
    std::vector<std::unique_ptr<MovieClip>> clips;
    MovieClip* currentClip = nullptr;
    int state = Stopped;
    float sceneDuration = 0.0f;
    float timeScale = 1.0f;
};

} // namespace GUI
