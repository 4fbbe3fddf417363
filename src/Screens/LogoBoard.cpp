/*
 * Adds to the base layer a board that travels along a path while it appears and swings on two
 * ropes. The path sets boardOffset, the swing sets angle, and DrawNormal uses both for the board
 * and its rope ends. The swing runs during the appear as well as afterwards, and the mouse can
 * push it.
 */
#include "Screens/LogoBoard.h"

#include <algorithm>

#include "Render/RenderDeviceInterface.h"
#include "Screens/LogoSettingsReader.h"
#include "Screens/MainMenuLogo.h"

LogoBoard::LogoBoard(MainMenuLogo* owner) : LogoLayer(owner) {}

void LogoBoard::Load(const Core::XmlNode* element)
{
    LogoSettingsReader reader(element, Where(element));
    LoadBase(reader, false);
    {
        LogoSettingsReader board(reader, "Board");
        boardTexture = board.Texture("texId");
        boardPos = board.Point();
        board.ReadPath(path);
        boardOffset = path.getGlobalFrame(0.0f);
    }
    // One rope serves as a reader for both sides, so its fields are copied out before the second
    // Load overwrites them.
    LogoRope rope;
    {
        LogoSettingsReader left(reader, "UpLeftRope");
        rope.Load(left);
        upLeftRopeTexture = rope.texture;
        upLeftRope = rope.point;
        upLeftRopeEnd = rope.offset;
    }
    {
        LogoSettingsReader right(reader, "UpRightRope");
        rope.Load(right);
        upRightRopeTexture = rope.texture;
        upRightRope = rope.point;
        upRightRopeEnd = rope.offset;
    }
    LogoSettingsReader params(reader, "Params");
    swing.Load(params);
    LogoSettingsReader pivot(params, "BoardRotatePos");
    rotatePos = pivot.Point();
}

void LogoBoard::UpdateAppear(float dt)
{
    // The base step goes first because it may change the state, which is tested right after it.
    LogoLayer::UpdateAppear(dt);
    // Once the appear has turned the board normal it stands at its path's
    // end; running the path on would pull it back to where the path was.
    if (pauseLeft > 0.0f || state != Appearing)
        return;
    pathTime = std::min(pathTime + dt, appearTime);
    // The path wants a fraction: 0.5 s of a 2 s appear is 0.25. An appear time of 0 goes straight
    // to the end instead of dividing by zero.
    boardOffset = path.getGlobalFrame(appearTime > 0.0f ? pathTime / appearTime : 1.0f);
    timeSinceMouse += dt;
    swing.Step(angle, angularSpeed, dt);
}

void LogoBoard::UpdateNormal(float dt)
{
    timeSinceMouse += dt;
    swing.Step(angle, angularSpeed, dt);
}

void LogoBoard::AcceptMessage(const Message& message)
{
    LogoLayer::AcceptMessage(message);
    if (message.is("SetState", "State_Normal")) {
        pathTime = 1.0f;
        // A board set to normal before its appear is over jumps to the end of its path.
        boardOffset = path.getGlobalFrame(1.0f);
    }
}

void LogoBoard::MouseMove(const IPoint& mouse)
{
    if (LogoSwing::OnBoard(boardTexture, owner->GetPosition(), boardPos, mouse))
        swing.Push(mouse, lastMouse, timeSinceMouse, angularSpeed);
}

void LogoBoard::DrawAppear()
{
    // Nothing shows during the pause; after it, the moving boardOffset is all that sets the appear
    // apart from the normal drawing.
    if (pauseLeft <= 0.0f)
        DrawNormal();
}

void LogoBoard::DrawNormal()
{
    Render::device->PushMatrix();
    // The rope ends below are worked out from the same offset, position, pivot and angle, which
    // keeps them attached to the turned board.
    LogoSwing::DrawBoard(boardTexture, boardOffset, boardPos, rotatePos, angle);
    Render::device->PopMatrix();
    // The ropes run in the logo's frame from the turned board up to their anchors.
    LogoRope::Draw(upLeftRopeTexture, LogoSwing::BoardPoint(upLeftRopeEnd, boardOffset, boardPos, rotatePos, angle),
                   upLeftRope, 15.0f);
    LogoRope::Draw(upRightRopeTexture,
                   LogoSwing::BoardPoint(upRightRopeEnd, boardOffset, boardPos, rotatePos, angle), upRightRope, 15.0f);
}
