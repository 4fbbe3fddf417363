#pragma once
// The title logo's second word on a board hanging from two ropes, with the
// maker's board hanging below it on two more. Both boards fly in, swing
// with one set of parameters and push each other a little, and a shine
// sweeps across a glint on the word board every 10 seconds.
#include "SceneGraph/SplinePath.h"
#include "Screens/LogoLayer.h"
#include "Screens/LogoRope.h"
#include "Screens/LogoSwing.h"
#include "math/FPoint.h"

class LogoQuorl : public LogoLayer
{
public:
    explicit LogoQuorl(MainMenuLogo* owner);

    void DrawNormal() override;
    void DrawAppear() override;
    void UpdateAppear(float dt) override;
    void UpdateNormal(float dt) override;
    // The layer's keys and "QuorlBoard", "VelmoraBoard", "Blick", the four
    // ropes and "Params".
    void Load(const Core::XmlNode* element) override;
    void AcceptMessage(const Message& message) override;
    // The word board is tested first, then the maker's board; the mouse
    // keeps its last point from one board to the other.
    void MouseMove(const IPoint& mouse) override;

    // The word board.
    Render::Texture* quorlTexture = nullptr;
    FPoint quorlPos, quorlOffset, quorlRotatePos;
    SceneGraph::SplinePath<FPoint> quorlPath;
    float quorlAngle = 0.0f;
    float quorlSpeed = 0.00025f;
    // The maker's board below it.
    Render::Texture* velmoraTexture = nullptr;
    FPoint velmoraPos, velmoraOffset, velmoraRotatePos;
    SceneGraph::SplinePath<FPoint> velmoraPath;
    float velmoraAngle = 0.0003f;
    float velmoraSpeed = 0.0003f;

    float pathTime = 0.0f;
    // The glint on the word board.
    Render::Texture* blickTexture = nullptr;
    FPoint blickPos;
    float blickPause = 0.0f;
    float blickElapsed = 0.0f;
    float blickDuration = 2.0f;
    // Up: from an anchor ("x", "y") to the word board ("offset"). Down: from
    // the word board ("x", "y") to the maker's board ("offset").
    LogoRope upLeftRope, upRightRope, downLeftRope, downRightRope;

    LogoSwing swing;
    float timeSinceMouse = 0.0f;
    IPoint lastMouse{0, 0};

private:
    void swingBoth(float dt);
    FPoint wordPoint(const FPoint& o) const;
    FPoint makerPoint(const FPoint& o) const;
};
