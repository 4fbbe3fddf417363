#include "ISpy/ISpyItemShowHint.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "ISpy/Customer.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "ISpy/QuestBanka.h"
#include "ISpy/QuestButterfly.h"
#include "MM/Manager.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

// The picture shrinks to this size across as it leaves.
const float kLeavingSize = 20.0f;
// Where the board's picture lies off screen once it has left.
const math::Vector3 kOffBoard(-100.0f, -100.0f, 0.0f);

} // namespace

ISpyItemShowHint::ISpyItemShowHint(const Core::XmlNode* picture, ISpyField* board) : ISpyHintItem(picture, board)
{
    endAngle = RandomFloatBelow(20.0f) - 10.0f;
    const int larger = pictureWidth > pictureHeight ? pictureWidth : pictureHeight;
    // A picture of no size keeps its size rather than dividing by zero.
    flyScale = larger > 0 ? kLeavingSize / float(larger) : 1.0f;
    SetScaleKeys({1.0f, 1.2f, 0.9f, 1.1f, flyScale});
}

bool ISpyItemShowHint::MouseDown(const IPoint& point)
{
    if (!TakesClick(point))
        return false;
    openLidRequest = true;
    addButterflyRequest = true;
    // The jar's new butterfly starts where the picture was.
    const IPoint centre = Centre();
    arrivalSpot = centre - IPoint(int(1024.0f - fieldOffsetX - 85.0f), 20);
    ToLevelWidget(Message("HideHintShadow", objectId));

    if (TutorialStepIs("") && gameInfo && !gameInfo->HintWasShowed("TrainISpyHint1")) {
        Message tutorial("ShowTutorial", "TrainISpyHint1");
        tutorial.getVariables().setPoint("pos", point + IPoint(int(fieldOffsetX), 20));
        ToLevelWidget(tutorial);
        // The second step is recorded while the first shows, as the game
        // has always done; kept, since the players' saved records were
        // written this way.
        gameInfo->ShowHint("TrainISpyHint2");
    } else if (TutorialStepIs("TrainISpyHint2")) {
        if (gameInfo) {
            gameInfo->ShowHint("TrainISpyHint1");
            gameInfo->ShowHint("TrainISpyHint2");
        }
        CurrentISpyTutorial->CloseDialog();
    }

    state = Rising;
    StartTrail("ShowHintTrain");
    MM::Manager::Instance().PlaySample("ISpyShowHint_hit", false);
    RunEffect(centre, "FindShowHint");
    return true;
}

void ISpyItemShowHint::UpdateFlight(float dt)
{
    wobbleTime += 15.0f * dt;
    switch (state) {
    case Rising:
        state = Flying;
        progress = 1.0f;
        break;
    case Flying:
        progress += flightSpeed * dt;
        if (progress >= 1.0f) {
            scale = scaleCurve.getGlobalFrame(1.0f);
            flightPosition = kOffBoard;
            if (trail && trailEffects.IsEffectActive(trail))
                trail->Finish();
            trail = nullptr;
            state = Sliding;
            progress = 0.0f;
            flightAngle = endAngle;
            if (field)
                field->AcceptMessage(Message("ShowHint"));
        }
        break;
    case Sliding:
        progress += dt;
        flightAlpha = 0.0f;
        if (progress >= 0.0f) {
            state = Gone;
            progress = 0.0f;
        }
        break;
    default:
        break;
    }

    // The glow only ever rises: the picture is gone before it could fade.
    if (glowOn)
        glow = std::min(glow + 4.0f * dt, 1.0f);
    flightPosition.z = 0.0f;
    progress = std::min(progress, 1.0f);
    PlaceTrail();
}

void ISpyItemShowHint::DrawTexture()
{
    if (texture)
        texture->Draw(0, 0);
    const ISpyItemPtr pointed = field ? field->tutorialItem : ISpyItemPtr();
    if (pointed && pointed->objectId == objectId && TutorialStepIs("TrainISpyHint2"))
        DrawTutorialPulse();
}
