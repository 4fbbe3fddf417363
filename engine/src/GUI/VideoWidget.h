#pragma once
// "VideoWidget": shows a video player's picture inside the widget rectangle
// and takes the play commands Pause, Continue, Play and SetPosition.
#include <memory>
#include <string>

#include "GUI/VideoPlayer.h"
#include "GUI/Widget.h"
#include "SceneGraph/MultiTextureQuad.h"

namespace GUI {

class VideoWidget : public Widget
{
public:
    VideoWidget(const std::string& name, const Core::XmlNode* element);
    ~VideoWidget() override;

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    VideoPlayer* getPlayer() const { return player.get(); }
    const SceneGraph::MultiTextureQuad& getQuad() const { return quad; }
    const std::string& getFilePath() const { return filePath; }

private:
    // The player's picture as the quad's one layer, over the whole picture.
    void addPicture();
    void placeQuad();

    std::unique_ptr<VideoPlayer> player;
    // The drawing surface: the player's picture over the widget rectangle.
    SceneGraph::MultiTextureQuad quad;
    bool quadReady = false;
    std::string filePath;
};

} // namespace GUI
