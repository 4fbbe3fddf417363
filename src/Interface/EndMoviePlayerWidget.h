#pragma once
// The closing movie in a frame of four border pictures
// ("EndMoviePlayerWidget"): 57 s after it was built or last played, or on
// "StartFade", the screen fades to black with the music, and then the widget
// asks to be closed ("CloseWindow"); a click asks at once.
#include <memory>
#include <string>

#include "GUI/VideoPlayer.h"
#include "GUI/Widget.h"

class EndMoviePlayerWidget : public GUI::Widget
{
public:
    // The widget keys and "Video" ("file", the optional "volume").
    EndMoviePlayerWidget(const std::string& name, const Core::XmlNode* element);
    EndMoviePlayerWidget(const std::string& name, const TiXmlElement* element);
    ~EndMoviePlayerWidget() override;

    // Asks to close; the press goes on to the other widgets.
    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "Play", "Stop", "StartFade"; "Pause" and "SkipScene" do nothing.
    void AcceptMessage(const Message& message) override;

    // The fade begins this long after construction or the last "Play".
    static constexpr float kMovieSeconds = 57.0f;

    bool playing = false;
    std::unique_ptr<VideoPlayer> video;
    std::string file;
    Render::Texture* leftPanel = nullptr; // the resource manager's, as are the others
    Render::Texture* rightPanel = nullptr;
    Render::Texture* topPanel = nullptr;
    Render::Texture* bottomPanel = nullptr;
    float clock = 0.0f;
    bool fading = false;
    float fade = 0.0f;
    float volume = 1.0f;
    // "CloseWindow" was queued: it goes once, until the next "Play".
    bool closeAsked = false;

private:
    template <class Node>
    void readKeys(const Node* element);
    void askToClose();
};
