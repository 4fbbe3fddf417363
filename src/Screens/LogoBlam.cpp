/*
 * Three motions are added up to place the caption: a path point that follows the spline, a drop
 * that lengthens the pendulum, and a swing angle that the mouse can push, with a small wobble on
 * top during the fall. Load puts the fall back to its beginning, StartAppear releases it, and
 * Update moves it on. Draw and cordEnd apply the same chain of shifts and turns, one to the
 * picture and one to the cord ends, so they must be changed together.
 */
#include "Screens/LogoBlam.h"

#include <algorithm>
#include <cmath>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LogoRope.h"
#include "Screens/LogoSettingsReader.h"
#include "math/MathUtils.h"

namespace {

bool collectorsEdition() { return gameInfo && gameInfo->PremiumMode(); }

// A longer frame (a stall, a window drag) moves the caption as 0.3 s would,
// so it cannot swing wild.
constexpr float kLongestStep = 0.3f;

} // namespace

LogoBlam::LogoBlam()
{
    if (!collectorsEdition())
        return;
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    captionTexture = resources.GetTexture("#CollectorEdition");
    leftCordTexture = resources.GetTexture("#LogoLeftCord");
    // A picture of 200 by 80 gets the offset (-100, -40), which puts its middle on the origin it
    // is drawn at.
    rightCordTexture = resources.GetTexture("#LogoRightCord");
    // Centred by the picture's stored size, as the caption always was.
    captionOffset = FPoint(-float(captionTexture->textureWidth()) / 2.0f, -float(captionTexture->textureHeight()) / 2.0f);
    position = IPoint(686, 660);
    dropEnd = FPoint(0.0f, 250.0f);
    swing = LogoSwing(0.0001f, 0.009f, 1.0f, 0.3f, 5.0f);
}

void LogoBlam::Load(const Core::XmlNode* element)
{
    // Only the collector's edition shows the caption, so only it reports
    // what its element lacks.
    LogoSettingsReader reader(element, "\"LogoBlam\"", collectorsEdition());
    if (!element && reader.reports())
        Core::LogError(LogoSettingsReader::kFileName, "no \"LogoBlam\": the caption hangs from nothing");
    position = reader.IntPoint();
    // Each child element is paired with the field it fills, so the four cord points are read in
    // one way.
    const std::pair<const char*, IPoint*> points[] = {
        {"LeftCord", &leftCord},
        {"OffsetLeftCord", &offsetLeftCord},
        {"RightCord", &rightCord},
        {"OffsetRightCord", &offsetRightCord},
    };
    for (const auto& point : points) {
        LogoSettingsReader child(reader, point.first);
        *point.second = child.IntPoint();
    }
    {
        LogoSettingsReader params(reader, "Params");
        delay = params.Float("delay");
    }
    LogoSettingsReader spline(reader, "Spline");
    spline.ReadPath(path);
    pathPoint = restPoint;
    drop = FPoint(0.0f, 0.0f);
    progress = 0.0f;
    appearing = false;
    started = false;
    wobble = 0.0f;
    wobbleTime = 0.0f;
}

void LogoBlam::StartAppear(const Message& message)
{
    // The started flag holds until the next Load, so a repeated message cannot restart a fall that
    // is running or over.
    if (!collectorsEdition() || !message.is("State_Appear") || started)
        return;
    appearing = true;
    pathPoint = restPoint;
    // Below 0 progress counts seconds, so this is a wait of 1.5 s before the fall.
    progress = -1.5f;
    drop = FPoint(0.0f, 0.0f);
    wobble = 0.0f;
    started = true;
}

void LogoBlam::Update(float dt)
{
    // A delay of -2 holds everything still for two seconds, the swing included; zero or more means
    // no wait.
    if (delay < 0.0f) {
        delay += dt;
        return;
    }
    const float h = std::min(dt, kLongestStep);
    // The mouse timer takes the whole frame time, not the shortened step, since it measures real
    // time between mouse moves.
    timeSinceMouse += dt;
    swing.Step(angle, angularSpeed, h);
    wobbleTime += 3.0f * h;
    if (!appearing || progress >= 1.0f)
        return;
    if (progress < 0.0f) {
        progress += h;
        return;
    }
    // At 0.4 a second the fall from 0 to 1 takes 2.5 s.
    progress += 0.4f * h;
    // The last step must land exactly on 1: there the path and the drop reach their ends and the
    // wobble is 0. The lines below still run this once, and later updates only swing.
    if (progress > 1.0f) {
        progress = 1.0f;
        appearing = false;
    }
    pathPoint = path.getGlobalFrame(progress);
    drop = LerpPoint(FPoint(0.0f, 0.0f), dropEnd, progress);
    // Strongest in the middle of the drop, gone at both ends.
    wobble = 0.5f * (1.0f - std::cos(math::TwoPi * progress)) * 0.1f * std::sin(wobbleTime) *
             std::cos(0.32f * wobbleTime + 2.234f);
}

FPoint LogoBlam::cordEnd(const IPoint& o) const
{
    // Follows Draw's matrices from the inside out: turn by the wobble, then turn by the angle
    // about drop, then shift. With both angles 0 the drop cancels out, leaving pathPoint +
    // position + o.
    return pathPoint + FPoint(position) + drop + (FPoint(o).Rotated(wobble) - drop).Rotated(angle);
}

void LogoBlam::Draw()
{
    const math::Vector3 normal(0.0f, 0.0f, 1.0f);
    Render::device->PushMatrix();
    Render::device->PushMatrix();
    // The caption hangs `drop` below its pivot and swings about it.
    Render::device->Translate(pathPoint.ToVector3());
    Render::device->Translate(FPoint(position).ToVector3());
    Render::device->Translate(drop.ToVector3());
    // The angles are kept in radians, while Rotate is given degrees.
    Render::device->Rotate(normal, angle * 180.0f / math::Pi);
    Render::device->Translate((-drop).ToVector3());
    Render::device->Rotate(normal, wobble * 180.0f / math::Pi);
    if (captionTexture) {
        captionTexture->Bind(0, 0);
        captionTexture->DrawAtF(captionOffset);
    }
    // The caption's matrix has to go before the cords are drawn, because cordEnd already contains
    // its shifts and turns.
    Render::device->PopMatrix();
    LogoRope::Draw(leftCordTexture, cordEnd(offsetLeftCord), FPoint(leftCord), 15.0f);
    LogoRope::Draw(rightCordTexture, cordEnd(offsetRightCord), FPoint(rightCord), 18.0f);
    Render::device->PopMatrix();
}

void LogoBlam::MouseMove(const IPoint& mouse)
{
    if (captionTexture) {
        // The mouse is tested against the caption's upright rectangle at position, without the
        // path point or the swing.
        const IPoint corner = (FPoint(position) + captionOffset).ToIPoint();
        if (captionTexture->GetBitmapRect().MovedTo(corner.x, corner.y).Contains(mouse)) {
            swing.Push(mouse, lastMouse, timeSinceMouse, angularSpeed);
            return;
        }
    }
    // Off the caption the last point is forgotten, so that coming back is not measured as one long
    // move from where the mouse left.
    lastMouse = LogoSwing::kNoMouse;
}
