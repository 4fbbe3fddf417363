#pragma once
// A board of the title logo hanging on two ropes: it flies in along its
// path, swings when the mouse moves across it and settles again.
#include "SceneGraph/SplinePath.h"
#include "Screens/LogoLayer.h"
#include "Screens/LogoRope.h"
#include "Screens/LogoSwing.h"
#include "math/FPoint.h"

class LogoBoard : public LogoLayer
{
public:
    explicit LogoBoard(MainMenuLogo* owner);

    // The board and its ropes, unfaded; during the appear once the pause is over.
    void DrawNormal() override;
    void DrawAppear() override;
    // The path, then the swing.
    void UpdateAppear(float dt) override;
    void UpdateNormal(float dt) override;
    // The layer's keys and "Board", "UpLeftRope", "UpRightRope" and "Params".
    void Load(const Core::XmlNode* element) override;
    // Turning normal puts the board at its path's end.
    void AcceptMessage(const Message& message) override;
    // Pushes the board while the mouse is on it; elsewhere nothing happens.
    void MouseMove(const IPoint& mouse) override;

    Render::Texture* boardTexture = nullptr;
    Render::Texture* upLeftRopeTexture = nullptr;
    Render::Texture* upRightRopeTexture = nullptr;
    FPoint boardPos;
    FPoint boardOffset; // the fly-in path's current point
    SceneGraph::SplinePath<FPoint> path;
    float pathTime = 0.0f;
    FPoint upLeftRope, upRightRope;       // anchors
    FPoint upLeftRopeEnd, upRightRopeEnd; // on the board, in its frame
    FPoint rotatePos;
    float angle = 0.0f;
    float angularSpeed = 0.00025f; // a slight drift at first
    LogoSwing swing;
    float timeSinceMouse = 0.0f;
    IPoint lastMouse{0, 0};
};
