/*
 * Animates a layered figure from a few running clocks and draws it with nested transforms. Both
 * update methods step the blink, eyes, breath, hover, smile, wings and tail, but only Update also
 * runs StepState, so the idle state cannot change there during loading. The steps store angles and
 * offsets, which Draw then reads without advancing them. Draw ends by giving the eyes their new
 * origin, which the next update uses to measure the look.
 */
#include "Screens/LSChick.h"

#include <algorithm>
#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Random.h"

namespace {

const char* const kWho = "the chick";
constexpr std::size_t kSmilesNeeded = 4;
const FPoint kEyesInHead(100.0f, 123.0f);

// Cuts the fraction off towards zero: 12.9 becomes 12 and -0.5 becomes 0.
IPoint Whole(const FPoint& p) { return IPoint(int(p.x), int(p.y)); }

struct BreathingVertex
{
    int column, row;
    float dx, dy; // shares of the breath
};

const BreathingVertex kBreathingVertices[] = {
    {3, 8, -1, 1},     {4, 8, -1, 1},     {5, 8, -1, 1},  {4, 9, -1, 1},     {5, 9, -1, 1},     {6, 9, -1, 1},
    {3, 9, -0.5, 0.5}, {3, 7, -1, 1},     {4, 7, -1, 1},  {5, 7, -1, 1},     {6, 7, -1, 1},     {3, 6, -1, 1},
    {4, 6, -1, 1},     {5, 6, -1, 1},     {6, 6, -1, 1},  {3, 5, -1, -0.5},  {4, 5, -1, -0.5},  {5, 5, 0.5, -0.5},
    {6, 5, 0.5, -0.5}, {3, 4, -1, -1},    {4, 4, -1, -1}, {5, 4, 1, -1},     {6, 4, 1, -1},
};

} // namespace

LSChick::LSChick(const Core::XmlNode* element) : LSFigure(element, kWho, kSmilesNeeded)
{
    const Core::XmlNode* first = element ? element->first_node("Smile") : nullptr;
    if (first)
        smilePos = IPoint(Core::GetIntAttrOr(first, "x", 0), Core::GetIntAttrOr(first, "y", 0));
    // The empty test is needed because the search finds no null in an empty list and would call it
    // complete.
    smilesComplete = !smiles.empty() && std::find(smiles.begin(), smiles.end(), nullptr) == smiles.end();
    FPoint place;
    leftWing = ReadFigurePart(element, "LeftWing", kWho, place);
    leftWingPos = Whole(place);
    rightWing = ReadFigurePart(element, "RightWing", kWho, place);
    rightWingPos = Whole(place);
    tail = ReadFigurePart(element, "Tail", kWho, place);
    tailPos = Whole(place);
    // The wings start at the angle of their starting phase: 2.5 × sin(5) is about -2.4 degrees,
    // not the field's 0.
    wingAngle = 2.5f * std::sin(wingPhase);
}

void LSChick::Update(float dt)
{
    StepBlink(dt, false);
    StepSmile(dt);
    eyes.Update(dt);
    StepState(dt);
    StepWings(dt);
    Breathe(dt);
    StepHover(dt);
    StepTail(dt);
}

void LSChick::UpdateLoading(float dt)
{
    StepBlink(dt, true);
    eyes.Update(dt);
    Breathe(dt);
    StepHover(dt);
    StepSmile(dt);
    StepWings(dt);
    StepTail(dt);
}

void LSChick::EndSmileHalf()
{
    // On the other side the timer stays below 0: the next update goes
    // straight back to the first smile.
    if (RandomBelow(2) == 0) {
        smileTimer = RandomFloat(5.0f, 7.0f);
        ShowSmile(1);
    }
}

void LSChick::StepState(float dt)
{
    if (state == Rest) {
        StepRest(dt);
        return;
    }
    // When the wait runs out a new one is drawn, and five times in six the chick goes to rest;
    // otherwise it just waits again.
    if (idleTimer < 0.0f) {
        idleTimer = RandomFloat(3.0f, 6.0f);
        if (RandomBelow(6) != 0)
            state = Rest;
    }
    idleTimer -= dt;
}

void LSChick::StepWings(float dt)
{
    StepTurns(dt, wingFlapping, wingTimer, wingPhase, wingAngle, 2.0f, 7.0f, 2.0f, 2.5f);
}

void LSChick::StepTail(float dt)
{
    tailPhase += 1.5f * dt;
    // One phase drives both the head's bob and the tail, so they stay in step: at its peak the
    // head is 1.5 units up and the tail at 1 degree.
    headOffset = math::Vector3(0.0f, 1.5f * std::sin(tailPhase), 0.0f);
    tailAngle = std::sin(tailPhase);
}

void LSChick::Breathe(float dt)
{
    breathPhase += 1.5f * dt;
    // A breath takes 2 pi / 1.5, about 4.2 s. At its peak a share of -0.5 moves the vertex by
    // -0.75.
    const float s = 1.5f * std::sin(breathPhase);
    for (const BreathingVertex& v : kBreathingVertices)
        bodyMesh.SetVertexOffset(v.column, v.row, v.dx * s, v.dy * s, 0);
}

void LSChick::DrawSwung(Render::Texture* picture, IPoint place, float ax, float ay, float degrees)
{
    if (!picture)
        return;
    const IRect size = picture->GetBitmapRect();
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    device->Translate(math::Vector3(float(place.x), float(place.y), 0.0f));
    RotateAbout(float(size.width) * ax, float(size.height) * ay, degrees);
    DrawPicture(picture);
    device->PopMatrix();
}

void LSChick::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    // The tail about the point at half its width and a sixth of its height,
    // the wings about the middle of their upper edge, in opposite senses.
    DrawSwung(tail, tailPos, 0.5f, 1.0f / 6.0f, -tailAngle);
    // Tail and right wing come before the body and the left wing after it, so the body lies
    // between the wings.
    DrawSwung(rightWing, rightWingPos, 0.5f, 1.0f, -wingAngle);
    DrawBody(true);
    DrawSwung(leftWing, leftWingPos, 0.5f, 1.0f, wingAngle);

    device->PushMatrix();
    device->Translate(math::Vector3(headPos.x, headPos.y, 0.0f));
    device->Translate(headOffset);
    DrawPicture(head);
    device->PushMatrix();
    device->Translate(math::Vector3(facePos.x, facePos.y, 0.0f));
    eyes.Draw();
    eyes.DrawEyelids();
    DrawPicture(face);
    if (smilesComplete)
        smile.Draw(smilePos);
    device->PopMatrix();
    device->PopMatrix();

    // The head is only shifted, so its place, the eyes' place in it and the bob simply add up.
    // This must follow the same offsets as the transforms above.
    eyes.SetOrigin(headPos.x + kEyesInHead.x + headOffset.x, headPos.y + kEyesInHead.y + headOffset.y);
}
