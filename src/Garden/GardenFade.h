#pragma once
// The green cover a layer puts over the garden while the garden loads
// ("GardenFade"): it follows the load through "Init", "UPLOADING",
// "Finishing" and "ReleaseResource" and keeps the phase for the whole
// program. It shows only where the data gives it its full-screen picture
// ("GreenLoadScreen"), by the widget's alpha: a wipe in from the top left,
// the loading panel whose bar counts the frames of the load against those
// the last load took, and a slight zoom out in four pieces.
#include <string>

#include "Core/XmlUtils.h"
#include "GUI/Widget.h"

class TiXmlElement;
namespace Render {
class Texture;
}

class GardenFade : public GUI::Widget
{
public:
    static constexpr int kInit = 1;
    static constexpr int kUploading = 2;
    static constexpr int kFinishing = 3;
    static constexpr int kIdle = 4;

    // One constructor per XML reader; neither reads the element. Each sets
    // the phase of every fade back to idle and fetches the pictures.
    GardenFade(const std::string& name, const Core::XmlNode* element);
    GardenFade(const std::string& name, const TiXmlElement* element);
    // The pictures stay for the next fade.
    ~GardenFade() override;

    void Draw() override;
    // Does nothing: the phase moves only on the messages.
    void Update(float dt) override;
    // The four phase messages; any other name changes nothing.
    void AcceptMessage(const Message& message) override;

    // Shared by every fade.
    static int phase;
    // Frames drawn while uploading since the last "Init".
    static int uploadCount;
    static Render::Texture* panelPicture;
    static Render::Texture* barPicture;
    // Null while the data has none; nothing is drawn then.
    static Render::Texture* screenPicture;

private:
    explicit GardenFade(const std::string& name);
    // The share of the picture the wipe shows, from its top left corner.
    void DrawWipe(float shown) const;
    // The whole picture, the panel and the bar; counts the frame.
    void DrawUploading();
    // The picture zoomed by up to 1.05 as its quarters move out towards the
    // corners, by the share gone.
    void DrawOpening(float gone) const;
};
