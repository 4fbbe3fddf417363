#include "GUI/VideoWidget.h"

#include "Core/Message.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Core/XmlUtils.h"
#include "Render/YuvTexture.h"

#include <vector>

namespace GUI {

// Only its own keys: the general widget keys are not read.
VideoWidget::VideoWidget(const std::string& name_, const Core::XmlNode* element) : Widget(name_)
{
    freeze = true;
    isStatic = true;
    bool frameDrop = true;
    bool loop = false;
    if (element) {
        if (const Core::XmlNode* file = element->first_node("file"))
            filePath = Core::GetStringAttr(file, "path");
        if (const Core::XmlNode* rectNode = element->first_node("rectangle"))
            setRectangle(IRect::FromXml(rectNode));
        frameDrop = Core::GetBoolAttrOr(element, "frameDrop", true);
        loop = Core::GetBoolAttrOr(element, "loop", false);
    }
    player = std::make_unique<VideoPlayer>(filePath, loop, false, frameDrop);
}

VideoWidget::~VideoWidget() = default;

void VideoWidget::addPicture()
{
    Render::YuvTexture* picture = player->getPicture();
    if (!picture)
        return; // a file that did not open, or one without video: nothing to show
    FRect uv(0, 1, 0, 1);
    // The picture holds its frame top row first. The quad turns the
    // coordinates of a picture padded in its texture over itself; one that
    // fills its texture exactly is turned here.
    if (!picture->IsUvScaled()) {
        FRect unused;
        picture->ScaleUvRect(unused, uv);
    }
    quad.addLayer(picture, uv);
}

void VideoWidget::placeQuad() { quad.setRect(FRect(rectangle)); }

void VideoWidget::Draw()
{
    // Layers are read on the loading thread, which has no drawing context:
    // the quad takes its picture and rectangle at the first draw, and from
    // then on as the commands change them.
    if (!quadReady) {
        addPicture();
        placeQuad();
        quadReady = true;
    }
    // Until its first frame the picture is only the black it starts with.
    if (player->hasFrame())
        quad.draw();
}

void VideoWidget::Update(float dt) { player->Update(dt); }

void VideoWidget::AcceptMessage(const Message& message)
{
    if (message.is("Pause")) {
        player->setPause(true);
    } else if (message.is("Continue")) {
        player->setPause(false);
    } else if (message.is("Play")) {
        // The old picture goes with the restart.
        quad.clear();
        player->restart();
        if (quadReady)
            addPicture();
        player->setPause(false);
    } else if (message.is("SetPosition")) {
        const std::vector<std::string> fields = Core::SplitString(message.getData(), ';', false);
        if (fields.size() == 2) {
            position = IPoint(Core::StrToInt(fields[0]), Core::StrToInt(fields[1]));
            rectangle.x = position.x;
            rectangle.y = position.y;
        } else if (fields.size() == 4) {
            setRectangle(IRect(Core::StrToInt(fields[0]), Core::StrToInt(fields[1]), Core::StrToInt(fields[2]),
                               Core::StrToInt(fields[3])));
        } else {
            return;
        }
        if (quadReady)
            placeQuad();
    }
}

} // namespace GUI
