#pragma once
// The extras page of the game's music: a row for each track with its play
// button, name, time and progress bar. A click plays the row's track as
// the game's music, one row at a time, counting its time down and starting
// it again when it has run out; a click on the playing row, or "StopMusic",
// brings a garden track back. A particle effect may travel over the page.
#include <memory>
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "Extras/ExtrasPageFrame.h"
#include "GUI/CrossFadePicture.h"
#include "GUI/TText.h"
#include "GUI/Widget.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class ExtrasSound : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "Premium\\ExtrasSoundsSettings.xml";

    struct TrackInfo
    {
        std::string name;
        std::string id; // the music track's sample id
        float length = 0.0f; // seconds
    };

    // The row's picture: "#Play" under the mouse, "#Stop" while playing,
    // "#NoPlay" otherwise, cross-faded.
    class PlayButton
    {
    public:
        PlayButton();
        // 0 idle, 1 under the mouse, 2 playing.
        void SetState(int state);

        Render::Texture* play = nullptr; // the resource manager's, as the others
        Render::Texture* stop = nullptr;
        Render::Texture* noPlay = nullptr;
        GUI::CrossFadePicture picture;
    };

    // The empty bar, the started bar and its fill, which grows from 2 % of
    // the width (its two caps) to the whole.
    class ProgressBar
    {
    public:
        ProgressBar();
        void Draw();

        Render::Texture* normal = nullptr; // the resource manager's, as the others
        Render::Texture* active = nullptr;
        Render::Texture* playing = nullptr;
        float edge = 0.0f;
        float middle = 0.0f;
        float height = 0.0f;
        FRect leftUv, middleUv, rightUv;
        float fraction = 0.0f;
    };

    // One row of the list.
    class Track
    {
    public:
        // The row's index in the list places it.
        Track(const Core::XmlNode* element, int row);
        ~Track();
        Track(const Track&) = delete;
        Track& operator=(const Track&) = delete;

        void Draw();
        void Update(float dt);
        // In the list's own coordinates (the page's less the list origin).
        void MouseMove(const IPoint mouse);
        // True when it started playing; a click on the playing row stops
        // it and brings the garden's music back.
        bool MouseDown();
        void StartPlay();
        void StopPlay();
        void Restart();

        float width = 400.0f;
        float height = 51.0f;
        FPoint position;
        bool hover = false;
        int state = 0; // 0 idle, 1 under the mouse, 2 playing
        float remaining = 0.0f;
        TText nameText;
        TText lengthText;
        std::string lengthString;
        std::unique_ptr<PlayButton> playButton;
        TrackInfo info;
        std::unique_ptr<ProgressBar> progress;

    private:
        void setFonts(bool playing);
    };

    ExtrasSound(const std::string& name, const Core::XmlNode* element);
    ExtrasSound(const std::string& name, const TiXmlElement* element);
    ~ExtrasSound() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // A file that cannot be read leaves the page as it was (logged).
    void LoadSettings();
    // One of the garden's three tracks, in a half-second change-over; its
    // number is stored as the player's "GardenMusic".
    static void ResumeGardenMusic();
    // "2:05" for 125.7 seconds; "0:00" for none or less.
    static std::string TimeText(float seconds);

    // The row that plays, or none: one for every page.
    static Track* currentTrack;
    // The rows stand below one another from here.
    static const IPoint listOrigin;

    ExtrasPageFrame frame;
    Render::Texture* paper = nullptr; // the resource manager's
    std::vector<std::unique_ptr<Track>> tracks;
    EffectsContainer effects;
    bool hasEffect = false;
    SceneGraph::SplinePath<float> angleCurve;
    SceneGraph::SplinePath<FPoint> pathCurve;
    float speed = 0.0f;
    float t = 0.0f;
    FPoint effectPos;
    float effectAngle = 0.0f;

private:
    void construct();
};
