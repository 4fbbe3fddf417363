/*
 * Turns a target point into a small shift of both pupils and plays a blink over a row of eyelid
 * pictures. Update blends the current look from the one held at the last change of target towards
 * the present target, then steps the blink. The target look is worked out anew each time, so it
 * follows a moving mouse or origin. Blink, SetMode and LookAt only set the start of a movement;
 * later updates carry it out.
 */
#include "Screens/LSEyes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/InputState.h"
#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LSPicture.h"
#include "Screens/RequiredAttributes.h"
#include "math/MathUtils.h"

namespace {

constexpr const char* kSettingsFile = "LoadScreen_Objects.xml";
// The look measured as if the target stood this far in front of the face,
// so that the pupils never leave their rest by more than the look's length.
constexpr float kLookDepth = 300.0f;
constexpr float kLookLength = 4.0f;
constexpr float kMouseTurnSpeed = 3.0f;
constexpr float kPointTurnSpeed = 2.0f;
constexpr float kEyelidFadeSpeed = 5.0f;

// A child's picture and its place; a missing child or attribute is logged.
Render::Texture* ReadPart(const Core::XmlNode* eyes, const char* child, FPoint& place)
{
    const Core::XmlNode* node = eyes ? eyes->first_node(child) : nullptr;
    const std::string what = std::string("the eyes' \"") + child + "\"";
    RequiredAttributes required(node, kSettingsFile, what);
    Render::Texture* picture = LoadScreenPicture(required.String("texID"), what);
    // x is read in a statement of its own because C++ leaves the order of arguments open; this way
    // it is always read before y.
    const float x = required.Float("x");
    place = FPoint(x, required.Float("y"));
    return picture;
}

std::vector<Render::Texture*> ReadEyelids(const Core::XmlNode* eyes)
{
    std::vector<Render::Texture*> frames;
    // Frames keep the order of the elements, which UpdateBlink relies on: it counts down to the
    // first to close and back up to the last to open.
    for (const Core::XmlNode* lid = eyes ? eyes->first_node("Eyelids") : nullptr; lid;
         lid = lid->next_sibling("Eyelids")) {
        RequiredAttributes required(lid, kSettingsFile, "an eyelid frame");
        frames.push_back(LoadScreenPicture(required.String("texID"), "an eyelid frame"));
    }
    if (frames.empty())
        Core::LogError(kSettingsFile, "the eyes have no \"Eyelids\"; they never close");
    return frames;
}

math::Vector3 LookTowards(const FPoint& from, const FPoint& to)
{
    // The fixed depth keeps the length at 300 or more, so the division below is defined even when
    // the target lies on the origin. A target 400 to the right gives (400, 0, 300) of length 500,
    // scaled to (3.2, 0, 2.4).
    const math::Vector3 d(to.x - from.x, to.y - from.y, kLookDepth);
    return d * (kLookLength / d.Length());
}

void DrawPupil(Render::Texture* pupil, const FPoint& rest, const math::Vector3& look)
{
    if (!pupil)
        return;
    Render::RenderDeviceInterface* device = Render::device;
    const IRect size = pupil->GetTextureRect();
    const float halfWidth = float(size.width) / 2.0f;
    const float halfHeight = float(size.height) / 2.0f;
    device->PushMatrix();
    // Moves to the pupil's centre and draws back by half its size, so that with no look its corner
    // stands at the rest place.
    device->Translate(math::Vector3(rest.x + halfWidth, rest.y + halfHeight, 0.0f));
    device->Translate(look);
    pupil->Bind(0, 0);
    pupil->DrawAtF(FPoint(-halfWidth, -halfHeight));
    device->PopMatrix();
}

} // namespace

LSEyes::LSEyes(const Core::XmlNode* eyes) : eyelidFrames(ReadEyelids(eyes)), eyelidPicture(nullptr, kEyelidFadeSpeed)
{
    {
        RequiredAttributes required(eyes, kSettingsFile, "an \"Eyes\" element");
        whitesTexture = LoadScreenPicture(required.String("texID"), "the eyes' whites");
        const int x = required.Int("x");
        whitesPosition = IPoint(x, required.Int("y"));
    }
    leftPupilTexture = ReadPart(eyes, "LeftEye", leftPupilPosition);
    rightPupilTexture = ReadPart(eyes, "RightEye", rightPupilPosition);
    if (const Core::XmlNode* first = eyes ? eyes->first_node("Eyelids") : nullptr) {
        RequiredAttributes required(first, kSettingsFile, "the first eyelid frame");
        const int x = required.Int("x");
        eyelidsPosition = IPoint(x, required.Int("y"));
    }
    // The open frame is the last one. Without frames this is -1, an index that showFrame turns
    // down.
    currentFrame = int(eyelidFrames.size()) - 1;
    if (!eyelidFrames.empty())
        eyelidPicture.currentEntry.texture = eyelidFrames.back();
}

void LSEyes::Update(float dt)
{
    if (mode == FollowMouse) {
        // The blend stops at 1, from where the look equals the target look in every update.
        lookBlend = std::min(lookBlend + kMouseTurnSpeed * dt, 1.0f);
        const IPoint mouse = Core::inputState.GetMousePos();
        targetLook = LookTowards(origin, FPoint(float(mouse.x), float(mouse.y)));
    } else {
        lookBlend = std::min(lookBlend + kPointTurnSpeed * dt, 1.0f);
        targetLook = LookTowards(origin, lookAtPoint);
    }
    currentLook = math::lerpVector3(startLook, targetLook, lookBlend);
    UpdateBlink(dt);
}

void LSEyes::UpdateBlink(float dt)
{
    const int last = int(eyelidFrames.size()) - 1;
    // Progress runs from 1 to 0 once for closing and once for opening. At a speed of 8 each half
    // takes an eighth of a second. While idle it runs on below 0 unused until Blink sets it again.
    blinkProgress -= dt * blinkSpeed;
    if (blinkState == Closing) {
        if (blinkProgress >= 0.0f) {
            // With five frames last is 4, so a progress of 0.6 shows frame int(2.4) = 2 on the way
            // down to 0.
            showFrame(int(float(last) * blinkProgress));
        } else {
            blinkProgress = 1.0f;
            blinkState = Opening;
        }
    } else if (blinkState == Opening) {
        if (blinkProgress >= 0.0f) {
            showFrame(int(float(last) * (1.0f - blinkProgress)));
        } else {
            // The rounding down above leaves opening short of the last frame, so the open lids are
            // set here outright. The test skips this when there are no frames.
            if (last >= 0) {
                eyelidPicture.SetTexture(eyelidFrames[std::size_t(last)]);
                currentFrame = last;
            }
            blinkProgress = 0.0f;
            blinkState = Idle;
        }
    }
    // The fade runs on the blink's clock, so a change of blinkSpeed speeds up both alike.
    eyelidPicture.Update(dt * blinkSpeed);
}

void LSEyes::showFrame(int frame)
{
    // Without eyelid frames there is nothing to step through.
    if (frame == currentFrame || frame < 0 || frame >= int(eyelidFrames.size()))
        return;
    currentFrame = frame;
    eyelidPicture.SetTexture(eyelidFrames[std::size_t(frame)]);
}

void LSEyes::Draw()
{
    if (whitesTexture) {
        Render::RenderDeviceInterface* device = Render::device;
        device->PushMatrix();
        device->Translate(math::Vector3(float(whitesPosition.x), float(whitesPosition.y), 0.0f));
        whitesTexture->Bind(0, 0);
        whitesTexture->DrawAt(IPoint(0, 0));
        device->PopMatrix();
    }
    DrawPupil(leftPupilTexture, leftPupilPosition, currentLook);
    DrawPupil(rightPupilTexture, rightPupilPosition, currentLook);
}

void LSEyes::DrawEyelids() { eyelidPicture.Draw(eyelidsPosition); }

void LSEyes::Blink()
{
    // A call during a blink starts the closing afresh.
    blinkState = Closing;
    blinkProgress = 1.0f;
    currentFrame = 0;
}

void LSEyes::SetMode(bool followPoint)
{
    mode = followPoint ? FollowPoint : FollowMouse;
    // The turn starts from the look as it is now, so the pupils do not jump. This happens on each
    // call, even if the mode stays the same.
    startLook = currentLook;
    lookBlend = 0.0f;
}

void LSEyes::LookAt(float x, float y)
{
    // While the mouse is watched the point is dropped, not kept for later.
    if (mode != FollowPoint)
        return;
    lookAtPoint = FPoint(x, y);
    startLook = currentLook;
    lookBlend = 0.0f;
}

void LSEyes::SetOrigin(float x, float y) { origin = FPoint(x, y); }
