#pragma once
// One bonus level's picture on the bonus levels page: it zooms a little
// and shows its tooltip while the mouse is over it, and a click on it asks
// the layer "BonusLevels" to start its level ("StartBonusLevel").
#include <memory>
#include <string>

#include "Core/XmlUtils.h"
#include "Interface/MyToolTip.h"
#include "math/FPoint.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class LevelIcon
{
public:
    static constexpr float kMaxScale = 1.03f;

    // "textureId", "x" and "y" (the lower-left corner) and "levelId".
    explicit LevelIcon(const Core::XmlNode* element);

    // Zoomed about its centre.
    void Draw();
    void DrawTooltip();
    void Update(float dt);
    // Whether the mouse is over the picture, its edges excluded.
    bool MouseMove(const IPoint mouse);
    // Queues "StartBonusLevel" with the level id when the mouse is over it.
    void OnClick();
    void MouseUp() {}

    Render::Texture* texture = nullptr; // the resource manager's
    bool hover = false;
    float scale = 1.0f;
    FPoint position;
    IRect size;
    std::string levelId;
    std::unique_ptr<MyToolTip> tooltip;
};
