/*
 * Runs a small state machine for one figure and draws it from the angles and offsets the states
 * leave behind. Update first steps what goes on in every state (look, smile, eyes, resting hand),
 * then lets StepState overwrite what the current state controls. Idle picks the next action by
 * chance, while TrackMouse and OfferHand force one from outside; the actions lead back to Idle.
 * UpdateLoading leaves the state alone and only breathes, looks about and moves the scarf and
 * hand. Draw also sets the origin from which the eyes' next look is measured.
 */
#include "Screens/LSFermer.h"

#include <cmath>
#include <string>

#include "Core/Log.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LSFigure.h"
#include "Screens/LSPicture.h"
#include "Screens/RequiredAttributes.h"
#include "math/MathUtils.h"
#include "math/Random.h"

namespace {

constexpr const char* kSettingsFile = "LoadScreen_Objects.xml";
constexpr float kOverlayFadeSpeed = 5.0f;
// The sway's countdown: 8 pi of phase, ramped up over its first unit and
// down over its last.
constexpr float kSwayLength = 8.0f * math::Pi;
constexpr float kSwayTopSpeed = 3.33f;
constexpr float kHoldSeconds = 4.0f;
// The head turns about this point of its picture; the eyes' look is
// measured from this point of it.
const FPoint kHeadPivot(95.0f, 38.0f);
const FPoint kEyesInHead(100.0f, 123.0f);

// Smiles 0 to 2 and faces 0 and 1 take part in his looks.
constexpr std::size_t kSmilesNeeded = 3;
constexpr std::size_t kFacesNeeded = 2;

// Runs while the base class is being built, before any member exists, so it takes the element and
// not the object.
Render::Texture* BodyPicture(const Core::XmlNode* element)
{
    RequiredAttributes required(element, kSettingsFile, "the farmer");
    return LoadScreenPicture(required.String("texID"), "the farmer's body");
}

// A part's picture and its corner moved by the shift.
Render::Texture* ReadPart(const Core::XmlNode* element, const char* child, IPoint shift, IPoint& place,
                          float* swing = nullptr)
{
    const Core::XmlNode* node = element ? element->first_node(child) : nullptr;
    const std::string what = std::string("the farmer's \"") + child + "\"";
    RequiredAttributes required(node, kSettingsFile, what);
    Render::Texture* picture = LoadScreenPicture(required.String("texID"), what);
    const int x = required.Int("x");
    // The shift is added to the place read from the element, and swing is read only for a part
    // that passes a pointer for it.
    place = IPoint(x + shift.x, required.Int("y") + shift.y);
    if (swing)
        *swing = required.Float("dx");
    return picture;
}

// An empty list gives an overlay with no picture, where front() would be undefined.
GUI::CrossFadePicture FirstOf(const std::vector<Render::Texture*>& pictures)
{
    return GUI::CrossFadePicture(pictures.empty() ? nullptr : pictures.front(), kOverlayFadeSpeed);
}

} // namespace

// Column, row and divisor: a larger divisor means a smaller move. At the peak of 1.1 a divisor of
// 1 moves a vertex by 1.1 and one of 2.5 by 0.44.
const LSFermer::BreathingVertex LSFermer::kBreathingVertices[9] = {
    {5, 12, 1.0f}, {6, 12, 2.0f}, {5, 11, 1.0f}, {6, 11, 1.0f}, {7, 11, 1.0f},
    {4, 10, 2.5f}, {5, 10, 1.0f}, {6, 10, 1.0f}, {7, 10, 1.0f},
};

// Members are built in the order of their declaration, not of this list, so smiles and faces must
// be declared before the smile and face made from them.
LSFermer::LSFermer(const Core::XmlNode* element)
    : LSSprite(element, BodyPicture(element)), smiles(ReadFigurePictures(element, "Smile", kSmilesNeeded, "the farmer")),
      faces(ReadFigurePictures(element, "Face", kFacesNeeded, "the farmer")), smile(FirstOf(smiles)), face(FirstOf(faces)),
      eyes(element ? element->first_node("Eyes") : nullptr), bodyMesh(10, 20, true)
{
    FPoint shift;
    if (const Core::XmlNode* node = element ? element->first_node("Shift") : nullptr)
        shift = FPoint(Core::GetFloatAttrOr(node, "x", 0.0f), Core::GetFloatAttrOr(node, "y", 0.0f));
    pos = FPoint(pos.x + shift.x, pos.y + shift.y);
    // The parts stand on whole pixels: they move by the shift's whole part.
    const IPoint wholeShift(int(shift.x), int(shift.y));
    leftHand = ReadPart(element, "LeftHand", wholeShift, handPos);
    head = ReadPart(element, "Head", wholeShift, headPos);
    finger = ReadPart(element, "Finger", wholeShift, fingerPos);
    scarf = ReadPart(element, "Scarf", wholeShift, scarfPos, &scarfSwing);
    // Serves only until the first Draw, which works out the origin from the head's real place.
    eyes.SetOrigin(194.0f, 633.0f);
    LayMesh(bodyMesh);

    idleTimer = RandomFloat(3.0f, 6.0f);
    lookTimer = RandomFloat(1.0f, 2.0f);
    wagTimer = RandomFloat(1.0f, 2.0f);
    swayCountdown = kSwayLength;
}

// ---- updates

void LSFermer::Update(float dt)
{
    fastClock += 10.0f * dt;
    lookTimer -= dt;
    // The timer is drawn again in every update while he is touched, so no blink or change of gaze
    // starts then, nor for at least 10 s afterwards.
    if (state == Touched) {
        lookTimer = RandomFloat(10.0f, 25.0f);
    } else if (lookTimer <= 0.0f) {
        eyes.Blink();
        lookTimer = RandomFloat(5.0f, 20.0f);
        // Of twelve outcomes two turn the eyes to the mouse, two to the look-at point, and eight
        // leave them as they were.
        const int r = RandomBelow(12);
        if (r < 2)
            eyes.SetMode(false);
        else if (r < 4)
            eyes.SetMode(true);
    }

    smile.Update(dt);
    smileTimer -= dt;
    if (smileTimer < 0.0f) {
        // The two smiles take turns: phase 0 goes with picture 1 and phase 1 with picture 0.
        // SetSmile(false) switches to phase 1, the other branch back to phase 0.
        if (smilePhase == 0) {
            SetSmile(false);
        } else {
            smilePhase = 0;
            smileTimer = RandomFloat(5.0f, 7.0f);
            Show(smile, smiles, 1);
        }
    }

    face.Update(dt);
    eyes.Update(dt);
    // In the sway states this clock stands still and the hand belongs to StepSway; with Sway alone
    // the hand keeps its last offset.
    if (state != Sway && state != Swing && state != SwayAndSwing) {
        handClock += 2.0f * dt;
        handOffset = std::sin(handClock);
    }
    // Must come after the resting hand above: StepWaving sets handOffset too, and in the other
    // order its wave would be overwritten before it was drawn.
    StepState(dt);
    Breathe(dt);
    scarfClock += dt;
}

void LSFermer::UpdateLoading(float dt)
{
    Breathe(dt);
    scarfClock += dt;
    eyes.Update(dt);
    lookTimer -= dt;
    handClock += 2.0f * dt;
    handOffset = std::sin(handClock);
    if (lookTimer <= 0.0f) {
        eyes.Blink();
        lookTimer = RandomFloat(12.5f, 20.5f);
        // One time in three he watches the look-at point, otherwise the mouse.
        eyes.SetMode(RandomBelow(3) == 2);
    }
}

void LSFermer::Breathe(float dt)
{
    breath += 1.5f * dt;
    const float a = 1.1f * std::sin(breath);
    // The same amount goes to x and y, so the vertices move along a diagonal, out and back in
    // about 4.2 s.
    for (const BreathingVertex& v : kBreathingVertices)
        bodyMesh.SetVertexOffset(v.column, v.row, a / v.divisor, a / v.divisor, 0);
}

void LSFermer::StepState(float dt)
{
    switch (state) {
    case Idle:
        StepIdle(dt);
        break;
    case Sway:
    case Swing:
    case SwayAndSwing:
        StepSway(dt);
        break;
    case Holding:
        StepHolding(dt);
        break;
    case Waving:
        StepWaving(dt);
        break;
    case Wagging:
        StepWagging(dt);
        break;
    case Touched:
        StepTouched(dt);
        break;
    default:
        break;
    }
}

void LSFermer::StepIdle(float dt)
{
    if (idleTimer < 0.0f) {
        idleTimer = RandomFloat(3.0f, 6.0f);
        // Two in seven wag the finger, one each sways and swings, sways or
        // swings; two leave him idle.
        static const int kChoices[7] = {Wagging, Wagging, SwayAndSwing, Swing, Sway, Idle, Idle};
        state = kChoices[RandomBelow(7)];
        // Lets the head react to the mouse again. It is cleared only when an idle wait ends, so a
        // pointer resting on the head cannot set off one touch after another.
        headTouched = false;
        if (RandomBelow(3) == 0)
            SetSmile(false);
    }
    idleTimer -= dt;
}

void LSFermer::StepSway(float dt)
{
    // The countdown is read before it may be reset, so the whole step uses one value. It falls
    // from about 25.13 to 0, and with both ramps a sway lasts about 8 s.
    const float c = swayCountdown;
    if (c > kSwayLength - 1.0f) {
        // Half a unit into the sway the speed is halfway between 0.5 and 3.33, about 1.9. The
        // slow-down mirrors this over the last unit but ends at 1, so the countdown does get below
        // 0.
        swaySpeed = Lerp(0.5f, kSwayTopSpeed, kSwayLength - c);
    } else if (c > 0.0f && c < 1.0f) {
        swaySpeed = Lerp(kSwayTopSpeed, 1.0f, 1.0f - c);
    } else if (c < 0.0f) {
        // Resets everything for the next sway. The state is already Idle for the tests below, so
        // head and hand stay where they were.
        swaySpeed = kSwayTopSpeed;
        swayCountdown = kSwayLength;
        state = Idle;
    }
    if (state == Sway || state == SwayAndSwing)
        HeadSway(dt);
    // The first sine is 0 at both ends of the countdown, since half of 8 pi is a whole number of
    // turns. The hand therefore starts and ends at offset 0 and stays within 7 units.
    if (state == Swing || state == SwayAndSwing)
        handOffset = 7.0f * std::sin(0.5f * c) * std::sin(0.27545f * c + 0.854f);
    swayCountdown -= dt * swaySpeed;
}

void LSFermer::HeadSway(float dt)
{
    // This clock is not reset between sways, so the head takes up its path where it left off. The
    // angle stays within 2 degrees and each shift within 3 units.
    swaySeconds += dt;
    const float s = swaySeconds;
    headAngle = 2.0f * std::sin(s + 0.34f) * std::sin(0.68f * s + 0.56f);
    headSway = FPoint(3.0f * std::sin(0.3f * s) * std::sin(0.12f * s + 0.23f),
                      3.0f * std::sin(0.45f * s + 0.89f) * std::sin(0.34f * s + 0.38f));
}

void LSFermer::StepHolding(float dt)
{
    if (holdTimer > 0.0f) {
        // Called in every update, this restarts the look's blend each time, so the eyes ease
        // towards the point by a share of the remaining way instead of in a fixed time.
        eyes.SetMode(true);
        // A slow nod over the four seconds: down in the first third, held,
        // and up again in the last.
        nodTime += dt / kHoldSeconds;
        // After one second nodTime is 0.25, which gives an angle of -2.5 × 0.75, or -1.875
        // degrees. Between the two thirds neither test holds and the angle stays as it was.
        if (nodTime <= 1.0f / 3.0f)
            headAngle = -Lerp(0.0f, 2.5f, 3.0f * nodTime);
        if (nodTime >= 2.0f / 3.0f)
            headAngle = -Lerp(2.5f, 0.0f, 3.0f * (nodTime - 2.0f / 3.0f));
    } else {
        // Sent once per hold, as the change to Waving ends this branch. The nod's clock goes back
        // to 0 for the next hold.
        SendToLoadScreen("FlipButterfly");
        state = Waving;
        nodTime = 0.0f;
    }
    holdTimer -= dt;
}

void LSFermer::StepWaving(float dt)
{
    // Half a turn of the sine makes one wave, out and back.
    waveAngle += waveSpeed * dt;
    if (waveAngle < math::Pi) {
        eyes.SetMode(true);
        const float s = std::sin(waveAngle);
        // The cube makes the hand start and stop gently: at 30 degrees it has moved only 7 ×
        // 0.125, or 0.875, and at 90 degrees the full 7.
        handOffset = 7.0f * s * s * s;
    } else {
        // Later waves run at this speed and take pi / 5, about 0.63 s. The eyes go back to the
        // mouse.
        waveSpeed = 5.0f;
        state = Idle;
        waveAngle = 0.0f;
        eyes.SetMode(false);
    }
}

void LSFermer::StepWagging(float dt)
{
    if (wagTimer > 0.0f) {
        // Two sines of unlike speed make the wag irregular, within 7 degrees either way. fastClock
        // also runs in the other states, so each wag starts at a different point.
        fingerAngle = 7.0f * std::sin(0.61f * fastClock) * std::sin(0.78f * fastClock + 1.7f);
    } else {
        // The finger keeps its last angle.
        state = Idle;
        wagTimer = RandomFloat(1.0f, 2.0f);
    }
    wagTimer -= dt;
}

void LSFermer::StepTouched(float dt)
{
    // Falls from 1 to 0: the first half shows the touched face and smile, the second the usual
    // ones again.
    touchTime -= touchSpeed * dt;
    if (touchTime > 0.5f) {
        // The flag lets each swap happen once per half; without it the pictures would be set again
        // in every update.
        if (!touchSwapped) {
            Show(face, faces, 1);
            Show(smile, smiles, 2);
            touchSwapped = true;
            // Puts off the smile's own change in Update, which runs on while he is touched.
            smileTimer = 3.0f;
        }
    } else if (touchTime > 0.0f) {
        if (touchSwapped) {
            Show(face, faces, 0);
            Show(smile, smiles, 0);
            touchSwapped = false;
            smileTimer = 2.0f;
        }
    } else {
        state = Idle;
        touchTime = 1.0f;
    }
}

// ---- the pointer and the screen

void LSFermer::TrackMouse(const IPoint& mouse)
{
    // The finger goes first: a hit leaves Idle, so the head's test below fails in the same call.
    // Both tests use the parts' resting places, without the angle or sway they are drawn with.
    if (finger && state == Idle && finger->HitTest(mouse - fingerPos))
        state = Wagging;
    if (head && state == Idle && !headTouched && head->HitTest(mouse - headPos)) {
        state = Touched;
        headTouched = true;
    }
}

void LSFermer::LookAt(const IPoint& point) { eyes.LookAt(float(point.x), float(point.y)); }

void LSFermer::Blink() { eyes.Blink(); }

void LSFermer::SetSmile(bool smiling)
{
    if (smiling) {
        smilePhase = 0;
        smileTimer = RandomFloat(3.0f, 5.0f);
        Show(smile, smiles, 1);
    } else {
        smilePhase = 1;
        smileTimer = RandomFloat(5.0f, 10.0f);
        Show(smile, smiles, 0);
    }
}

bool LSFermer::OfferHand(bool)
{
    // A swaying figure answers true and keeps swaying. Otherwise chance decides: true starts a
    // wave at once, while false starts a hold of four seconds, which StepHolding ends with a
    // message and a wave.
    if (state == Sway || state == Swing || state == SwayAndSwing)
        return true;
    if (RandomBelow(2) == 1) {
        state = Waving;
        return true;
    }
    state = Holding;
    holdTimer = kHoldSeconds;
    return false;
}

void LSFermer::Show(GUI::CrossFadePicture& overlay, const std::vector<Render::Texture*>& pictures, std::size_t i)
{
    // An index past the end is ignored and the overlay keeps its picture, so a short list of
    // pictures does no harm here.
    if (i < pictures.size())
        overlay.SetTexture(pictures[i]);
}

// ---- drawing

void LSFermer::DrawPart(Render::Texture* picture) const
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAt(IPoint(0, 0));
}

void LSFermer::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (texture) {
        // The colour applies to the body alone; it is popped before the other parts are drawn.
        Render::PushColor(color);
        device->PushMatrix();
        device->Translate(math::Vector3(pos.x, pos.y, 0.0f));
        texture->Bind(0, 0);
        bodyMesh.Draw();
        device->PopMatrix();
        Render::PopColor();
    }

    if (finger) {
        // The finger wags about a point near its upper right.
        const IRect size = finger->GetBitmapRect();
        // To turn about a point, the origin is moved there, turned and moved back. For a picture
        // of 100 by 50 the point is (70, 40).
        const math::Vector3 pivot(0.7f * float(size.width), 0.8f * float(size.height), 0.0f);
        device->PushMatrix();
        device->Translate(math::Vector3(float(fingerPos.x), float(fingerPos.y), 0.0f));
        device->Translate(pivot);
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), fingerAngle);
        device->Translate(-pivot);
        DrawPart(finger);
        device->PopMatrix();
    }

    if (scarf) {
        // The scarf swings about its upper-right corner.
        const IRect size = scarf->GetBitmapRect();
        const float s = std::sin(scarfClock) * scarfSwing;
        device->PushMatrix();
        // The origin goes to the corner itself and the picture is drawn back by its full size, so
        // no move back is needed after the turn.
        device->Translate(math::Vector3(float(scarfPos.x + size.width), float(scarfPos.y + size.height), 0.0f));
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), s);
        scarf->Bind(0, 0);
        scarf->DrawAt(IPoint(-size.width, -size.height));
        device->PopMatrix();
    }

    // The head group: the head turned about its pivot and swayed, and in
    // its frame the smile, the eyes, the face over them and the eyelids.
    device->PushMatrix();
    device->Translate(math::Vector3(float(headPos.x), float(headPos.y), 0.0f));
    device->Translate(math::Vector3(kHeadPivot.x, kHeadPivot.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), headAngle);
    device->Translate(math::Vector3(-kHeadPivot.x, -kHeadPivot.y, 0.0f));
    // Comes after the turn, so the sway runs along the head's turned axes.
    device->Translate(math::Vector3(headSway.x, headSway.y, 0.0f));
    DrawPart(head);
    // Repeats the head's transforms by hand to find the eyes on the screen, so a change to one
    // must be made in the other. With no sway the eyes lie (5, 85) from the pivot; the turn takes
    // radians here but degrees in the device call.
    const FPoint eyesFromPivot(kEyesInHead.x + headSway.x - kHeadPivot.x, kEyesInHead.y + headSway.y - kHeadPivot.y);
    const FPoint turned = eyesFromPivot.Rotated(headAngle * math::Pi / 180.0f);
    eyes.SetOrigin(float(headPos.x) + kHeadPivot.x + turned.x, float(headPos.y) + kHeadPivot.y + turned.y);
    smile.Draw(IPoint(0, 0));
    eyes.Draw();
    face.Draw(IPoint(0, 0));
    // The eyelids are left out for as long as he is touched, so a blink still under way does not
    // show.
    if (state != Touched)
        eyes.DrawEyelids();
    device->PopMatrix();

    if (leftHand) {
        device->PushMatrix();
        device->Translate(math::Vector3(float(handPos.x), float(handPos.y), 0.0f));
        // One number moves the hand along a slanted line: the full offset of 7 gives (1.05, -2.1).
        // Drawn last, the hand lies over the head.
        device->Translate(math::Vector3(0.15f * handOffset, -0.3f * handOffset, 0.0f));
        DrawPart(leftHand);
        device->PopMatrix();
    }
}
