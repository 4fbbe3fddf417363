#pragma once
// A wooden sign hanging from two ropes ("CaptionDialog"): the board turns
// about a point above it and swings back on a spring, the lower ends of its
// four ropes bend with it. A sideways pass of the mouse over the board
// pushes it; "Rand" gives it a random push.
#include <memory>
#include <string>

#include "GUI/GridMesh.h"
#include "GUI/Widget.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class CaptionDialog : public GUI::Widget
{
public:
    // The widget keys, "texture" (the board's id) and the optional
    // "ShiftCord", "LeftHoleShift" and "RightHoleShift" ("x", "y").
    CaptionDialog(const std::string& name, const Core::XmlNode* element);
    CaptionDialog(const std::string& name, const TiXmlElement* element);
    ~CaptionDialog() override;

    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "Rand" sets a new speed of random sign; "KeyPress" does nothing.
    void AcceptMessage(const Message& message) override;

    // Sets the rope holes and the swing's constants; the ropes are laid
    // there by the next update or draw.
    virtual void SetupRopes();
    // Makes the rope meshes at their holes, once after each SetupRopes. The
    // device buffers of a mesh can only be made on the drawing thread, and
    // layer files may be read on another.
    void LayRopes();

    Render::Texture* board = nullptr; // the resource manager's, as are the ropes
    FPoint boardOffset;
    FPoint pivot = FPoint(0.0f, 250.0f);
    Render::Texture* leftFrontRope = nullptr;
    Render::Texture* leftBackRope = nullptr;
    Render::Texture* rightFrontRope = nullptr;
    Render::Texture* rightBackRope = nullptr;
    // 2 x 5, 2 x 2, 2 x 5 and 2 x 2 vertices; null until the ropes are laid.
    std::unique_ptr<GUI::GridMesh> leftFrontMesh;
    std::unique_ptr<GUI::GridMesh> leftBackMesh;
    std::unique_ptr<GUI::GridMesh> rightFrontMesh;
    std::unique_ptr<GUI::GridMesh> rightBackMesh;
    // Where the left rope's edges (0, 1) and the right rope's (2, 3) meet
    // the board, relative to their turning point.
    FPoint attach[4];
    float angle = 0.0f; // radians
    float speed = 0.0f;
    float maxSpeed = 0.009f;
    float damping = 0.3f;
    float spring = 1.0f;
    float rate = 5.0f;
    FPoint shiftCord;
    IPoint lastMouse = IPoint(-1, -1); // (-1, -1): no move counts yet
    float mouseClock = 0.0f;
    float mousePush = 3e-7f;
    FPoint leftHoleShift;
    FPoint rightHoleShift;

protected:
    // The pivot, attach points and constants, and the holes to lay the
    // ropes at; the kinds differ only in where the back ropes go through
    // the board (relative to the widget's position, before the shifts).
    void setupRopes(IPoint leftBack, IPoint rightBack);

private:
    // The rope holes relative to the widget's position, shifted.
    struct Holes
    {
        IPoint leftFront, leftBack, rightFront, rightBack;
    };
    Holes holes;
    bool ropesLaid = false;

    template <class Node>
    void readKeys(const Node* element);
    void bendRopes();
};
