#include "ISpy/ISpyItemPhotoHint.h"

#include <algorithm>
#include <cmath>

#include "Core/MessageManager.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.1415927f;
const float kMaxFlightSpeed = 1.2f;
// The end effect plays this long before the photograph lands; progress
// runs at flightSpeed a second, so that is 0.6 x flightSpeed short of 1.
const float kAfterLead = 0.6f;
const float kSwing = 60.0f;
const float kDepth = -200.0f;

// Along the path in 16 steps; the first step counts from the origin, as the
// find flight measures its speed.
float PathLength(const SceneGraph::SplinePath<math::Vector3>& path)
{
    float length = 0.0f;
    math::Vector3 previous(0.0f, 0.0f, 0.0f);
    for (int i = 0; i <= 16; ++i) {
        const math::Vector3 at = path.getGlobalFrame(float(i) / 16.0f);
        length += (at - previous).Length();
        previous = at;
    }
    return length;
}

} // namespace

ISpyItemPhotoHint::ISpyItemPhotoHint(const Core::XmlNode* picture, ISpyField* board) : ISpyHintItem(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    const std::string shadeId = Core::GetStringAttr(attributes, "textureShade");
    if (!shadeId.empty() && field)
        shadeTexture = field->GetItemTexture(shadeId);
    const float s = flyScale;
    SetScaleKeys({1.0f, 1.2f, 0.9f, 1.1f, (s + 4.0f) / 5.0f, (s + 3.0f) / 4.0f, (s + 3.0f) / 4.0f, 1.5f * s});
}

bool ISpyItemPhotoHint::MouseDown(const IPoint& point)
{
    if (!TakesClick(point))
        return false;
    if (TutorialStepIs("TrainISpyPhoto1"))
        CurrentISpyTutorial->CloseDialog();

    state = Rising;
    flightPath.Clear();
    // From the picture's corner, where it lies drawn: the pivot in position
    // sits half a picture and the board's 206 to the right of it, and the
    // photograph jumped there as its flight began.
    const math::Vector3 from(float(topLeft.x), float(topLeft.y), kDepth);
    const math::Vector3 middle((1024.0f - fieldOffsetX) / 2.0f, 384.0f, kDepth);
    flightPath.addKey(from);
    flightPath.addKey(middle - (middle - from) * 0.25f);
    flightPath.addKey(middle);
    flightTarget = middle;
    flightPath.CalculateGradient(false);
    const float length = PathLength(flightPath);
    flightSpeed = length > 0.0f ? std::min(1000.0f / length, kMaxFlightSpeed) : kMaxFlightSpeed;
    afterEffectSent = false;

    StartTrail("ShleifPredmet");
    ToLevelWidget(Message("OnFindISpyHint", objectId));
    MM::Manager::Instance().PlaySample("ISpyPhotoHint_hit", false);
    RunEffect(Centre(), "FindPhotoHint");
    return true;
}

void ISpyItemPhotoHint::UpdateFlight(float dt)
{
    wobbleTime += 5.0f * dt;
    switch (state) {
    case Rising:
        stepRise(dt);
        break;
    case Flying:
        progress += flightSpeed * dt;
        if (!afterEffectSent && progress > 1.0f - kAfterLead * flightSpeed) {
            afterEffectSent = true;
            const math::Vector3 end = flightPath.getGlobalFrame(1.0f);
            RunEffect(IPoint(int(end.x), int(end.y)) + IPoint(pictureWidth / 2, pictureHeight / 2), "PhotoHintAfter");
        }
        if (progress >= 1.0f) {
            land();
            return;
        }
        scale = scaleCurve.getGlobalFrame(0.5f + 0.5f * math::ease(progress, 0.8f, 0.2f));
        flightPosition = flightPath.getGlobalFrame(math::ease(progress, 0.2f, 0.3f));
        // A swing to and fro, not the findable item's whole turn.
        flightAngle = endAngle + kSwing * std::sin(kPi * progress);
        fadeFlightGlowAndShadow();
        break;
    default:
        break;
    }

    // The hint fades slower than a found item.
    settleFlight(dt, 1.0f);
    PlaceTrail();
}

void ISpyItemPhotoHint::land()
{
    scale = ISpyFlyScaleSpline.getGlobalFrame(1.0f);
    flightPosition = flightPath.getGlobalFrame(1.0f);
    state = Gone;
    progress = 0.0f;
    flightAngle = 0.0f;
    MM::Manager::Instance().PlaySample("ISpyPhotoHint", false);
    if (TutorialStepIs("TrainISpyPhoto1"))
        CurrentISpyTutorial->SetSkipFlag(false);
    Message photo("PhotoHint");
    photo.setTargetLayer("ISpyField");
    Core::messageManager.putMessage(photo);
    if (field)
        field->AcceptMessage(photo);
}

void ISpyItemPhotoHint::DrawTexture()
{
    if (texture)
        texture->Draw(0, 0);
    if (objectId == "Lampa_c29" && TutorialStepIs("TrainISpyPhoto1"))
        DrawTutorialPulse();
    if (shadeTexture) {
        Render::PushAlpha(state == Flying ? 1.0f - progress : 1.0f);
        shadeTexture->Draw(0, 0);
        Render::PopAlpha();
    }
}
