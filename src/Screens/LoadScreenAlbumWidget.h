#pragma once
// The loading picture between two screens of the running game: a page of
// the farm's photo album with one photo in its frame, a handwritten caption
// on the frame and "loading" with running dots while the next screen's
// pictures upload. The photo is drawn at random among those the player's
// progress allows, avoiding the ones shown lately. The cross-fade that
// shows the page tells it each step through the layer's script.
#include <string>
#include <vector>

#include "GUI/Widget.h"
#include "Screens/AlbumPhoto.h"

class LoadScreenAlbumWidget : public GUI::Widget
{
public:
    enum Phase { None = 0, Pushed = 1, Uploading = 2, Uploaded = 3 };

    static constexpr const char* kSettingsFile = "LoadScreenAlbum_Objects.xml";

    // The pictures of the page, then the photos and the frame of the
    // settings file. A file without photos is logged and shows none.
    explicit LoadScreenAlbumWidget(const std::string& name);
    // The same; the element's own widget keys are read too.
    LoadScreenAlbumWidget(const std::string& name, const Core::XmlNode* element);
    LoadScreenAlbumWidget(const std::string& name, const TiXmlElement* element);

    // "OnPushLayer" (a new photo), "OnBeginUpload", "OnEndUpload",
    // "OnPopLayer"; in developer mode "KeyPress" leafs through the photos
    // (Page Up, Page Down), draws a new one (n, N) or steps its caption (+, -).
    void AcceptMessage(const Message& message) override;
    // "IsLoading": "true" while the upload runs, else "false".
    Message QueryState(const Message& message) override;
    // Nothing unless the page has been pushed.
    void Draw() override;

    // Draws the next photo: among those that qualify and were not shown
    // lately, forgetting the older half of the history when that leaves
    // none. With none qualifying at all the page keeps its photo.
    void ChoosePhoto();

    int phase = None;
    int dots = 0;
    std::vector<AlbumPhoto> photos;
    int current = 0;
    Render::Texture* photoTexture = nullptr;
    std::vector<int> shown; // oldest first

    Render::Texture* background = nullptr;
    Render::Texture* borderTexture = nullptr;
    Render::Texture* loadingText = nullptr;
    Render::Texture* loadingPoint = nullptr;

private:
    void loadSettings();
    // The stored choice is used up: a set current photo clears the history
    // and gives way to the next one, and the last purchase is forgotten.
    void consumeStoredChoice();
    void showPhoto(int index);
    void drawCaption();
    void drawDeveloperLines() const;
};
