#pragma once
// The game's video scene ("MoviePlayerWidget", in place of the engine's
// cut-scene player of that word): one Ogg Theora video with its sound,
// letterboxed 1024 x 576 across the screen, a skip button above the
// picture and timed captions one after another. Scripts start and stop it
// with messages; "FinishMovie" tells them the scene is over, 103 s after
// "Play" whatever the video's length.
#include <memory>
#include <string>
#include <vector>

#include "GUI/VideoPlayer.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonList.h"
#include "Menus/TextMoviePlayer.h"

class MoviePlayerWidget : public GUI::Widget
{
public:
    // The widget keys, "Video" ("file", "volume") and one "Texts" per caption.
    MoviePlayerWidget(const std::string& name, const Core::XmlNode* element);
    MoviePlayerWidget(const std::string& name, const TiXmlElement* element);
    // The player first, then the buttons and the captions.
    ~MoviePlayerWidget() override;

    // Refused once the scene is finished; otherwise the skip button's.
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "Play", "Pause", "Unpause", "Stop", "SkipScene", "StartFade", and in
    // developer mode the key 'y' reads the captions again and plays anew.
    void AcceptMessage(const Message& message) override;

    VideoPlayer* GetPlayer() const { return player.get(); }
    bool IsPlaying() const { return playing; }
    bool IsFinished() const { return finished; }
    float GetElapsed() const { return elapsed; }
    float GetVolume() const { return volume; }
    const std::string& GetVideoFile() const { return videoFile; }
    const std::vector<TextMoviePlayer>& GetCaptions() const { return captions; }
    int GetCurrentCaption() const { return currentCaption; }
    const HandButtonList& GetButtons() const { return buttons; }

    // The scene's layer file, whose captions the developer key reads again.
    static constexpr const char* kLayerFile = "MoviePlayer_GUI.xml";
    // "FinishMovie" goes this many seconds after "Play".
    static constexpr float kSceneSeconds = 103.0f;

private:
    template <class Node>
    void readKeys(const Node* element);
    void makeSkipButton();
    void play();
    void restartCaptions();
    // False, with the captions kept, when the layer file does not hold them.
    bool readCaptionsFromLayerFile();
    bool hasCurrentCaption() const { return currentCaption >= 0 && currentCaption < int(captions.size()); }

    std::unique_ptr<VideoPlayer> player;
    bool playing = false;
    std::string videoFile;
    std::vector<TextMoviePlayer> captions;
    int currentCaption = 0;
    HandButtonList buttons;
    float elapsed = 0.0f;
    bool finished = false;
    float volume = 1.0f;
};
