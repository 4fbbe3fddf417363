#pragma once
// One photo of the album load screen ("Foto"): its picture, the sets of up
// to three handwritten caption lines it may be shown with and the one in
// use, and the condition under which the active player may be shown it.
#include <array>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "GUI/TText.h"

namespace Render {
class Texture;
}

class AlbumPhoto
{
public:
    // One "text" child: the lines of "textId0" to "textId2"; a line whose
    // attribute is absent stays empty and is left out of the sizing.
    struct Caption
    {
        std::array<TText, 3> lines;
        std::array<bool, 3> present{};
    };

    // "texID", "value" (empty when absent), "method" ("TRUE" when absent)
    // and the "text" children; a caption set is drawn at random.
    explicit AlbumPhoto(const Core::XmlNode* element);

    // A new caption set at random (0 without any set).
    void ChooseCaption();
    // By the method: "PURCHASE" a hall purchase named by the value has a
    // chosen look, "HISTORY" that story was told, "GAME" that game was shown,
    // "ITER" the garden iteration has reached the value; any other method
    // always holds. In album mode every photo qualifies.
    bool Qualifies() const;

    Render::Texture* texture = nullptr; // the resource manager's
    std::vector<Caption> captions;
    int caption = 0;
    std::string value;
    std::string method = "TRUE";
};
