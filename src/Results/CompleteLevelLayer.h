#pragma once
// One sprite of the level-complete splash: a picture that comes in along
// its own key curves of place, size, angle and colour, holds its last look,
// and on request goes out along a second set of curves.
#include <array>
#include <string>

#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"

namespace Render {
class Texture;
}

class CompleteLevelLayer
{
public:
    enum State
    {
        Idle = 0,
        Appearing = 1,
        Shown = 2,
        Hiding = 3,
        Hidden = 4,
    };
    // The curves of a phase in file order: x, y, x size, y size, angle
    // (degrees) and the colour channels a, r, g, b on the scale 0 to 255.
    enum Curve
    {
        X,
        Y,
        XSize,
        YSize,
        Angle,
        Alpha,
        Red,
        Green,
        Blue,
        CurveCount
    };
    using Curves = std::array<GUI::KeySpline, CurveCount>;

    // A "OneParticle" element; `fileName` names the file in the log line
    // that lists what the element lacks (each missing part reads as 0 or
    // as no picture).
    CompleteLevelLayer(const Core::XmlNode* element, const std::string& fileName);

    // 1 appears after minus the appear pause, 3 hides after minus the hide
    // pause; any state is taken.
    void StartPhase(int phase);
    void Update(float dt);
    // Centred on its curves' place in the current transform.
    void Draw();
    bool IsShown() const { return state == Shown; }
    bool IsHidden() const { return state == Hidden; }
    void Reset();

    // The phase's progress 0 to 1 the drawing reads its curves at.
    float Progress() const;
    // The curves the drawing reads now.
    const Curves& CurrentCurves() const { return state == Hiding || state == Hidden ? hideCurves : appearCurves; }

    // ---- state, in declaration order
    float time = 0.0f; // seconds into the phase; negative during its pause
    float appearTime = 0.0f;
    float hideTime = 0.0f;
    float appearPause = 0.0f;
    float hidePause = 0.0f;
    Render::Texture* texture = nullptr; // the resource manager's
    Curves appearCurves;
    Curves hideCurves;
    int state = Idle;
};
