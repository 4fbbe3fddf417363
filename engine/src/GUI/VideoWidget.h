#pragma once
// "VideoWidget": shows a video player's picture inside the widget rectangle
// and takes the play commands Pause, Continue, Play and SetPosition.
#include <memory>
#include <string>

#include "GUI/VideoPlayer.h"
#include "GUI/Widget.h"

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
    const std::string& getFilePath() const { return filePath; }

private:
    std::unique_ptr<VideoPlayer> player;
    std::string filePath;
};

} // namespace GUI
