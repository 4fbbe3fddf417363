#pragma once
// The collector's edition caption of the title logo: it hangs on two cords
// of different widths, drops in 1.5 seconds after the logo starts to appear,
// lengthening its pendulum to 250 units over 2.5 seconds with a wobble, and
// then swings for ever; the mouse pushes it like the boards. Outside the
// collector's edition it has no pictures and the logo leaves it alone.
#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/SplinePath.h"
#include "Screens/LogoSwing.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class LogoBlam
{
public:
    LogoBlam();

    // The "LogoBlam" element: "x", "y", the cords' "LeftCord",
    // "OffsetLeftCord", "RightCord", "OffsetRightCord", "Params" "delay" and
    // the drop path "Spline"; the caption waits at its rest point again.
    void Load(const Core::XmlNode* element);
    // "State_Appear" starts the drop, once per load.
    void StartAppear(const Message& message);
    void Update(float dt);
    // In screen coordinates.
    void Draw();
    void MouseMove(const IPoint& mouse);

    IPoint leftCord, rightCord;             // the anchors
    IPoint offsetLeftCord, offsetRightCord; // on the caption, in its frame
    IPoint position;                        // the caption's base point
    SceneGraph::SplinePath<FPoint> path;    // the drop path
    FPoint pathPoint;
    FPoint restPoint{0.0f, 160.0f};
    FPoint drop;
    FPoint dropEnd;
    float progress = 0.0f;
    bool appearing = false;
    bool started = false;
    float wobble = 0.0f; // radians, the caption's extra turn during the drop
    float wobbleTime = 0.0f;
    float delay = 0.0f;  // below 0: seconds before anything moves
    Render::Texture* captionTexture = nullptr;
    Render::Texture* leftCordTexture = nullptr;
    Render::Texture* rightCordTexture = nullptr;
    FPoint captionOffset;
    LogoSwing swing;
    float angle = 0.0f;
    float angularSpeed = 0.0f;
    IPoint lastMouse = LogoSwing::kNoMouse;
    float timeSinceMouse = 0.0f;

private:
    // The caption-frame point o where the drawn caption puts it.
    FPoint cordEnd(const IPoint& o) const;
};
