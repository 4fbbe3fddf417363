/*
 * Animates and draws the load screen's boy in small steps, which turn the time passed into angles,
 * offsets and mesh shifts for Draw() to apply. UpdateLoading() serves while the game loads and
 * leaves out StepState(), so it starts no sway or rest; Update() includes it. Draw() also gives
 * the eyes their origin from the head's present pose, so the next update looks from where they
 * were last drawn.
 */
#include "Screens/LSBoy.h"

#include <cmath>

#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

const char* const kWho = "the boy";
constexpr std::size_t kSmilesNeeded = 4;
constexpr std::size_t kBrowsNeeded = 2;
// The head turns about this point of its picture; the look is measured
// from this point of it.
const FPoint kHeadPivot(102.0f, 53.0f);
const FPoint kEyesPivot(95.0f, 38.0f);
const FPoint kEyesInHead(100.0f, 123.0f);

// Cuts the fraction off towards zero: (12.9, -0.5) becomes (12, 0).
IPoint Whole(const FPoint& p) { return IPoint(int(p.x), int(p.y)); }

} // namespace

// Members are initialised in the order the class declares them, brows before brow, so brow can
// take its first picture from the list already read. Swapping the two declarations would break
// this.
LSBoy::LSBoy(const Core::XmlNode* element, LSWind* wind_)
    : LSFigure(element, kWho, kSmilesNeeded), wind(wind_),
      brows(ReadFigurePictures(element, "Brow", kBrowsNeeded, kWho)),
      brow(brows.empty() ? nullptr : brows.front(), 5.0f)
{
    drawWhileHovered = true;
    // His parts stand on whole pixels.
    headPos = FPoint(Whole(headPos));
    facePos = FPoint(Whole(facePos));
    FPoint place;
    foot = ReadFigurePart(element, "Foot", kWho, place);
    footPos = Whole(place);
    hand = ReadFigurePart(element, "LeftHand", kWho, place);
    handPos = Whole(place);
    // Matches the starting phase of 5: about -0.96 degrees.
    handAngle = std::sin(handPhase);
    // Serves until the first Draw() works out the origin from the head.
    eyes.SetOrigin(771.0f, 542.0f);
}

void LSBoy::Update(float dt)
{
    StepBlink(dt, false);
    StepSmile(dt);
    eyes.Update(dt);
    StepState(dt);
    StepHand(dt);
    Breathe(dt);
    StepHover(dt);
    brow.Update(dt);
}

void LSBoy::UpdateLoading(float dt)
{
    StepBlink(dt, true);
    eyes.Update(dt);
    Breathe(dt);
    StepHover(dt);
    brow.Update(dt);
    StepSmile(dt);
    StepHand(dt);
}

void LSBoy::SetEyesMode(bool followPoint) { eyes.SetMode(followPoint); }

// An index beyond the list is ignored and the present brow stays.
void LSBoy::ShowBrow(std::size_t i)
{
    if (i < brows.size())
        brow.SetTexture(brows[i]);
}

// The chances are even; index 3 is the last of the four smiles required.
void LSBoy::EndSmileHalf()
{
    if (RandomBelow(2) == 0) {
        smileTimer = RandomFloat(5.0f, 7.0f);
        ShowSmile(1);
    } else {
        smileTimer = RandomFloat(2.0f, 3.0f);
        ShowSmile(3);
    }
}

void LSBoy::StepState(float dt)
{
    switch (state) {
    case Idle:
        if (idleTimer < 0.0f) {
            idleTimer = RandomFloat(3.0f, 6.0f);
            // Of six equal draws, 0 keeps him idle until the timer runs out again, 2 starts a sway
            // and the other four a rest.
            const int r = RandomBelow(6);
            if (r == 2)
                state = Sway;
            else if (r != 0)
                state = Rest;
        }
        idleTimer -= dt;
        break;
    case Sway:
        StepSway(dt);
        break;
    case Rest:
        StepRest(dt);
        break;
    default:
        break;
    }
}

// Products of sines at unequal rates make the movement look irregular, within 2 degrees and 3
// pixels either way. wobbleTime is not set back here, so the next sway takes up the motion where
// this one stopped.
void LSBoy::StepSway(float dt)
{
    RampCountdown(swayPhase, kSwayLength);
    wobbleTime += dt;
    const float t = wobbleTime;
    headAngle = 2.0f * std::sin(t + 0.34f) * std::sin(0.68f * t + 0.56f);
    headOffset = math::Vector3(3.0f * std::sin(0.3f * t) * std::sin(0.12f * t + 0.23f),
                               3.0f * std::sin(0.45f * t + 0.89f) * std::sin(0.34f * t + 0.38f), 0.0f);
    swayPhase -= dt * phaseSpeed;
}

void LSBoy::StepHand(float dt) { StepTurns(dt, handWaving, handTimer, handPhase, handAngle, 4.0f, 7.0f, 1.0f, 1.0f); }

// The phase gains 2 a second, so a breath takes about 3.1 s. The listed vertices move by at most
// 1.5 in x and in y, with opposite signs, and vertex (3, 9) by half of that.
void LSBoy::Breathe(float dt)
{
    breathPhase += 2.0f * dt;
    const float s = 1.5f * std::sin(breathPhase);
    static const IPoint kChest[] = {{3, 8}, {4, 8}, {5, 8}, {4, 9}, {5, 9}, {6, 9}, {5, 12}};
    for (const IPoint& v : kChest)
        bodyMesh.SetVertexOffset(v.x, v.y, -s, s, 0);
    bodyMesh.SetVertexOffset(3, 9, -s / 2.0f, s / 2.0f, 0);
}

void LSBoy::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    DrawBody(true);

    if (foot) {
        device->PushMatrix();
        device->Translate(math::Vector3(float(footPos.x), float(footPos.y), 0.0f));
        DrawPicture(foot);
        device->PopMatrix();
    }

    if (hand) {
        // The hand waves about the middle of its upper edge.
        const IRect size = hand->GetBitmapRect();
        device->PushMatrix();
        device->Translate(math::Vector3(float(handPos.x), float(handPos.y), 0.0f));
        RotateAbout(float(size.width) / 2.0f, float(size.height), handAngle);
        DrawPicture(hand);
        device->PopMatrix();
    }

    // The head group: the head turned about its pivot and swayed, and in the
    // face's frame the smile, the eyes, the face over them, the eyelids and
    // the brows.
    device->PushMatrix();
    device->Translate(math::Vector3(headPos.x, headPos.y, 0.0f));
    RotateAbout(kHeadPivot.x, kHeadPivot.y, headAngle);
    device->Translate(headOffset);
    DrawPicture(head);
    device->PushMatrix();
    device->Translate(math::Vector3(facePos.x, facePos.y, 0.0f));
    smile.Draw(IPoint(0, 0));
    eyes.Draw();
    DrawPicture(face);
    eyes.DrawEyelids();
    brow.Draw(IPoint(0, 0));
    device->PopMatrix();
    device->PopMatrix();

    // Repeats the head's movement for the eyes' point: without an offset it lies (5, 85) from the
    // pivot, so at angle 0 the origin is headPos + (100, 123).
    const FPoint fromPivot(kEyesInHead.x + headOffset.x - kEyesPivot.x, kEyesInHead.y + headOffset.y - kEyesPivot.y);
    const FPoint turned = fromPivot.Rotated(headAngle * math::Pi / 180.0f);
    eyes.SetOrigin(headPos.x + kEyesPivot.x + turned.x, headPos.y + kEyesPivot.y + turned.y);
}
