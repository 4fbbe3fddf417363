/*
 * Swings a hanging sign as a damped spring and bends its rope meshes to follow. Construction reads
 * the shifts first, then records holes and constants from them; the meshes wait for the first
 * update or draw. Mouse moves and "Rand" act on the swing only through the speed. Each update
 * turns speed into an angle, which gives both the board's rotation and the rope offsets, and
 * advances the clock that times the mouse moves.
 */
#include "Interface/CaptionDialog.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/FRect.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

// A frame longer than this swings the sign as a frame of this length.
constexpr float kLongestStep = 0.3f;
// Mouse moves closer together than this do not push.
constexpr float kShortestMouseGap = 0.001f;
// Pixels of mouse travel that count at most for one move.
constexpr int kLongestTravel = 10;
// Near rest the board walks to 0 at least this fast...
constexpr float kSettleAngle = 0.01f;
// With rate 5 and a frame of 0.02 s this floor takes 0.00005 rad per frame, so the angle reaches 0
// instead of shrinking by a share of itself without end.
constexpr float kSettleStep = 0.0005f;
// ...and friction takes at least this much speed.
constexpr float kLeastFriction = 0.01f;
constexpr float kPi = 3.14159265f;
const IPoint kNoMouse(-1, -1);

IPoint nearest(const FPoint& p) { return IPoint(math::Round(p.x), math::Round(p.y)); }

// Whether a and b are both above or both below 0.
bool sameSign(float a, float b) { return (a > 0.0f && b > 0.0f) || (a < 0.0f && b < 0.0f); }

// The rope picture laid from its hole upward over its own size, the picture's
// texture coordinates as the texture keeps its image.
std::unique_ptr<GUI::GridMesh> layRope(int rows, Render::Texture* rope, IPoint hole)
{
    // A mesh is returned even without a picture, because bendRopes dereferences all four.
    auto mesh = std::make_unique<GUI::GridMesh>(2, rows, true);
    if (!rope)
        return mesh;
    FRect r(rope->GetBitmapRect());
    FRect uv(0.0f, 1.0f, 0.0f, 1.0f);
    rope->ScaleUvRect(r, uv);
    mesh->SetRect(IRect(int(float(hole.x) + r.xStart), int(float(hole.y) + r.yStart), int(r.xEnd - r.xStart),
                        int(r.yEnd - r.yStart)),
                  uv.xStart, uv.xEnd, uv.yStart, uv.yEnd);
    return mesh;
}

void drawRope(Render::Texture* rope, GUI::GridMesh* mesh)
{
    if (!rope || !mesh)
        return;
    rope->Bind(0, 0);
    mesh->Draw();
}

} // namespace

CaptionDialog::CaptionDialog(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    readKeys(element);
    SetupRopes();
}

CaptionDialog::CaptionDialog(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    readKeys(element);
    SetupRopes();
}

CaptionDialog::~CaptionDialog() = default;

template <class Node>
void CaptionDialog::readKeys(const Node* element)
{
    namespace xml = GUI::xml;
    auto& resources = Core::ResourceManagerImpl::Instance();
    if (element)
        board = resources.GetTexture(xml::str(element, "texture"));
    if (board) {
        // Half the size back puts the board's centre on the widget's position: 300 by 120 gives
        // (-150, -60).
        const IRect r = board->GetTextureRect();
        boardOffset = FPoint(-float(r.width) / 2.0f, -float(r.height) / 2.0f);
    }
    leftFrontRope = resources.GetTexture("#leftFrontCaption");
    leftBackRope = resources.GetTexture("#leftBackCaption");
    rightFrontRope = resources.GetTexture("#rightFrontCaption");
    rightBackRope = resources.GetTexture("#rightBackCaption");
    if (!element)
        return;
    auto readShift = [element](const char* childName, FPoint& shift) {
        if (const Node* child = xml::child(element, childName))
            shift = FPoint(float(xml::integer(child, "x")), float(xml::integer(child, "y")));
    };
    readShift("ShiftCord", shiftCord);
    readShift("LeftHoleShift", leftHoleShift);
    readShift("RightHoleShift", rightHoleShift);
}

void CaptionDialog::SetupRopes() { setupRopes(IPoint(-112, 16), IPoint(100, 13)); }

void CaptionDialog::setupRopes(IPoint leftBack, IPoint rightBack)
{
    pivot = FPoint(0.0f, 250.0f);
    attach[0] = FPoint(-115.0f, 5.0f);
    attach[1] = FPoint(-107.0f, 5.0f);
    attach[2] = FPoint(108.0f, 3.0f);
    attach[3] = FPoint(116.0f, 3.0f);
    const IPoint left = nearest(leftHoleShift);
    const IPoint right = nearest(rightHoleShift);
    holes.leftFront = IPoint(-122, 3) + left;
    holes.leftBack = leftBack + left;
    holes.rightFront = IPoint(100, 0) + right;
    holes.rightBack = rightBack + right;
    damping = 0.3f;
    maxSpeed = 0.009f;
    spring = 1.0f;
    rate = 5.0f;
    mousePush = 3e-7f;
    // Makes each point relative to its turning point: with no shift, (-115, 5) - (0, 250) is
    // (-115, -245). The points are set afresh above, so a second call does not subtract twice.
    for (int i = 0; i < 2; ++i)
        attach[i] = attach[i] - (pivot + shiftCord);
    for (int i = 2; i < 4; ++i)
        attach[i] = attach[i] - (pivot - shiftCord);
    ropesLaid = false;
}

void CaptionDialog::LayRopes()
{
    if (ropesLaid)
        return;
    // Set before bendRopes, which returns at once while this is false.
    ropesLaid = true;
    leftFrontMesh = layRope(5, leftFrontRope, holes.leftFront);
    leftBackMesh = layRope(2, leftBackRope, holes.leftBack);
    rightFrontMesh = layRope(5, rightFrontRope, holes.rightFront);
    rightBackMesh = layRope(2, rightBackRope, holes.rightBack);
    bendRopes();
}

void CaptionDialog::AcceptMessage(const Message& message)
{
    if (message.is("Rand")) {
        const bool forward = RandomBetween(0, 2) == 1;
        const float r = RandomFloatBetween(maxSpeed / 2.0f, maxSpeed);
        // The old speed is replaced, not added to; with maxSpeed 0.009 the new one is 0.0045 to
        // 0.009 in size.
        speed = forward ? r : -r;
    }
    // "KeyPress" and everything else: nothing.
}

void CaptionDialog::Update(float dt)
{
    LayRopes();
    mouseClock += dt;
    const float h = std::min(dt, kLongestStep);
    if (speed != 0.0f) {
        // Friction takes a share of the speed, but below kLeastFriction a flat 0.3 * 0.01 = 0.003
        // per second. A mouse push is capped at 0.009, so right after one the flat amount applies.
        const float s = speed > 0.0f ? std::max(speed, kLeastFriction) : std::min(speed, -kLeastFriction);
        const float step = -damping * s * h;
        speed += step;
        // The step opposes the speed, so equal signs mean friction went past 0; stopping there
        // keeps it from driving the board backwards.
        if (sameSign(speed, step))
            speed = 0.0f;
    }
    if (speed == 0.0f && angle != 0.0f && std::fabs(angle) < kSettleAngle) {
        const float s = angle > 0.0f ? std::max(angle, kSettleStep) : std::min(angle, -kSettleStep);
        const float step = -s * h * rate;
        angle += step;
        if (sameSign(angle, step))
            angle = 0.0f;
    } else {
        angle += speed * h * rate;
    }
    // Uses the angle just updated; with the one from before this step the swing would tend to gain
    // energy. Below 0.003 rad the speed added here is less than the least friction takes in an
    // equally long frame, so the board can come to rest.
    speed -= spring * angle * h;
    bendRopes();
}

void CaptionDialog::bendRopes()
{
    FPoint d[4];
    // How far the turn carries the point from rest: at 0.02 rad a point 245 below its turning
    // point moves about 4.9 sideways.
    for (int i = 0; i < 4; ++i)
        d[i] = attach[i].Rotated(angle) - attach[i];
    auto bendFront = [](GUI::GridMesh& mesh, const FPoint& d0, const FPoint& d1) {
        const FPoint ds[2] = {d0, d1};
        // Rows 0 and 1 follow the board fully, row 2 half as far, and rows 3 and 4 stay put, which
        // bends the rope.
        for (int c = 0; c < 2; ++c) {
            mesh.SetVertexOffset(c, 0, ds[c].x, ds[c].y, 0);
            mesh.SetVertexOffset(c, 1, ds[c].x, ds[c].y, 0);
            mesh.SetVertexOffset(c, 2, ds[c].x / 2.0f, ds[c].y / 2.0f, 0);
        }
    };
    auto bendBack = [](GUI::GridMesh& mesh, const FPoint& d0, const FPoint& d1) {
        mesh.SetVertexOffset(0, 0, d0.x, d0.y, 0);
        mesh.SetVertexOffset(1, 0, d1.x, d1.y, 0);
    };
    if (!ropesLaid)
        return;
    bendFront(*leftFrontMesh, d[0], d[1]);
    bendBack(*leftBackMesh, d[0], d[1]);
    bendFront(*rightFrontMesh, d[2], d[3]);
    bendBack(*rightBackMesh, d[2], d[3]);
}

void CaptionDialog::MouseMove(IPoint point)
{
    IRect area = board ? board->GetBitmapRect() : IRect(0, 0, 0, 0);
    const IPoint corner = nearest(FPoint(position) + boardOffset);
    area.x += corner.x;
    area.y += corner.y;
    hover = board && area.Contains(point);
    // Leaving the board, keeping the same x or moving too soon forgets the old point, so the next
    // move only records a new start. The time limit also keeps the division below away from 0.
    if (!hover || point.x == lastMouse.x || mouseClock <= kShortestMouseGap) {
        lastMouse = kNoMouse;
        return;
    }
    if (lastMouse != kNoMouse) {
        const int travel = std::min(std::abs(lastMouse.x - point.x), kLongestTravel);
        // Faster passes push harder: 10 pixels in 0.02 s give 3e-7 * 10 / 0.02 = 0.00015, so
        // without friction 60 such moves would reach maxSpeed.
        const float push = mousePush * float(travel) / mouseClock;
        if (lastMouse.x > point.x)
            speed -= push;
        else
            speed += push;
        speed = std::max(-maxSpeed, std::min(speed, maxSpeed));
    }
    lastMouse = point;
    mouseClock = 0.0f;
}

void CaptionDialog::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    LayRopes();
    device->PushMatrix();
    device->Translate(math::Vector3(float(position.x), float(position.y), 0.0f));
    // Back ropes, board, then front ropes, so that the ropes seem to pass through the board. They
    // stay outside the inner matrix because their vertices already carry the bend.
    drawRope(leftBackRope, leftBackMesh.get());
    drawRope(rightBackRope, rightBackMesh.get());
    device->PushMatrix();
    device->Translate(math::Vector3(pivot.x, pivot.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle * 180.0f / kPi);
    if (board) {
        board->Bind(0, 0);
        // Taking the pivot off again leaves the board at boardOffset when the angle is 0.
        board->DrawAtF(boardOffset - pivot);
    }
    device->PopMatrix();
    drawRope(leftFrontRope, leftFrontMesh.get());
    drawRope(rightFrontRope, rightFrontMesh.get());
    device->PopMatrix();
}
