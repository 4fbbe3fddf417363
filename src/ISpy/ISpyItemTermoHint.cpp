/*
 * Runs the found magnet through its phases: MouseDown takes the click and starts the rise,
 * UpdateFlight moves the magnet from rising to flying to gone, and DrawTexture draws what fits the
 * phase. The flight heads for the mouse's present position, not for a point fixed at the click.
 * The thermometer hint is requested from the board when the flight ends, so the click alone does
 * not start it.
 */
#include "ISpy/ISpyItemTermoHint.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "ISpy/Customer.h"
#include "ISpy/CustomerDesk.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyWidget.h"
#include "MM/Manager.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/MathUtils.h"

namespace {

// The magnet's flight takes two thirds of a second, wherever the mouse is.
const float kFlightSpeed = 1.5f;
// The magnet hangs this far below and left of the point it flies to, and
// rises by as much again on its way.
const float kHang = 25.0f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

} // namespace

ISpyItemTermoHint::ISpyItemTermoHint(const Core::XmlNode* picture, ISpyField* board) : ISpyHintItem(picture, board)
{
    magnetTexture = Core::ResourceManagerImpl::Instance().GetTexture("MagnetHint");
    const float s = flyScale;
    // The first four keys are fixed and the last four follow flyScale: with 0.5 they are 0.9,
    // 0.875, 0.7 and 0.75.
    SetScaleKeys({1.0f, 1.2f, 0.9f, 1.1f, (s + 4.0f) / 5.0f, (s + 3.0f) / 4.0f, (s + 3.0f) / 5.0f, 1.5f * s});
}

bool ISpyItemTermoHint::MouseDown(const IPoint& point)
{
    if (!TakesClick(point))
        return false;
    // A thermometer hint still running ends first.
    if (field)
        field->AcceptMessage(Message("EndTermoHint"));
    if (TutorialStepIs("TrainISpyTermo1"))
        CurrentISpyTutorial->CloseDialog();
    if (gameInfo && !gameInfo->HintWasShowed("TrainISpyTermo1"))
        ToLevelWidget(Message("ShowTrainTermo2", objectId));

    state = Rising;
    const IPoint centre = Centre();
    // Both path keys are the same point, so the path itself leads nowhere. While flying, the
    // position comes from flightStart and the mouse instead.
    flightStart = math::Vector3(float(centre.x), float(centre.y), 0.0f);
    flightTarget = flightStart;
    flightPath.Clear();
    flightPath.addKey(flightStart);
    flightPath.addKey(flightTarget);
    flightPath.CalculateGradient(false);
    flightSpeed = kFlightSpeed;

    ToLevelWidget(Message("OnFindISpyHint", objectId));
    MM::Manager::Instance().PlaySample("ISpyTermoHint_hit", false);
    RunEffect(centre, "FindTermo");
    return true;
}

void ISpyItemTermoHint::UpdateFlight(float dt)
{
    wobbleTime += 5.0f * dt;
    switch (state) {
    case Rising:
        stepRise(dt);
        // The magnet hangs where it was found until it flies.
        if (state == Rising) {
            flightPosition.x = flightStart.x - kHang;
            flightPosition.y = flightStart.y - kHang;
        }
        break;
    case Flying: {
        progress += flightSpeed * dt;
        // The board gets "TermoHint" once, because the state is already Gone on the next update.
        // The return also skips settleFlight for this last frame.
        if (progress >= 1.0f) {
            state = Gone;
            progress = 0.0f;
            flightAngle = 0.0f;
            if (field)
                field->AcceptMessage(Message("TermoHint"));
            return;
        }
        const IPoint mouse = Core::inputState.GetMousePos();
        // The field's offset is taken off here because flightPosition is in field coordinates;
        // DrawTexture adds it back.
        const float mx = float(mouse.x) - fieldOffsetX, my = float(mouse.y);
        scale = 1.0f;
        endAngle = magnetNeedleAngle - 90.0f;
        // The extra 360 adds a full turn: a needle at 90 gives an endAngle of 0, and the magnet
        // still spins by 360.
        flightAngle = math::ease(progress, 0.3f, 0.2f) * (endAngle + 360.0f);
        // The mouse is read anew each frame, so the course bends after it. From y 300 to a mouse
        // at y 100, half way gives 200 - 25 - 12.5 = 162.5.
        flightPosition.x = math::Lerp(flightStart.x, mx, progress) - kHang;
        flightPosition.y = math::Lerp(flightStart.y, my, progress) - kHang - kHang * progress;
        fadeFlightGlowAndShadow();
        break;
    }
    default:
        break;
    }

    settleFlight(dt, 4.0f);
}

void ISpyItemTermoHint::DrawTexture()
{
    if (state == Rising) {
        if (magnetTexture)
            magnetTexture->Draw(0, 0);
        return;
    }
    if (state == Flying) {
        if (!magnetTexture)
            return;
        // In screen coordinates, turning about the middle of its top edge.
        const IRect image = magnetTexture->GetBitmapRect();
        const float halfWidth = float(image.width / 2), h = float(image.height);
        Render::device->PushMatrix();
        // The matrix set by the caller is dropped, so the translation below has to hold the whole
        // screen position.
        Render::device->LoadIdentity();
        Render::device->Translate(
            math::Vector3(float(GetFieldOffsetX()) + flightPosition.x + halfWidth, flightPosition.y + h, 0.0f));
        Render::device->Rotate(kZAxis, flightAngle);
        Render::device->Translate(math::Vector3(-halfWidth, -h, 0.0f));
        magnetTexture->Draw(0, 0);
        Render::device->PopMatrix();
        return;
    }
    if (texture)
        texture->Draw(0, 0);
    if (objectId == "Magnet_2_c60" && TutorialStepIs("TrainISpyTermo1"))
        DrawTutorialPulse();
}
