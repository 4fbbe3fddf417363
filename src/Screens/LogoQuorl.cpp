/*
 * Moves two linked boards and draws the ropes between them. Each board has a path offset and a
 * swing angle; the update steps advance them, and the draw step uses the same values for the
 * boards and for the rope ends tied to them. The swing settings, the path clock and the mouse
 * history are shared, while angle and speed are kept per board. A message that turns the layer
 * normal puts both boards at the end of their paths.
 */
#include "Screens/LogoQuorl.h"

#include <algorithm>

#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Screens/LogoSettingsReader.h"
#include "Screens/MainMenuLogo.h"

namespace {

// A board's picture, position and path.
void readBoard(LogoSettingsReader& board, Render::Texture*& texture, FPoint& position, FPoint& offset,
               SceneGraph::SplinePath<FPoint>& path)
{
    // The offset is taken from the path, so it can only be set once ReadPath has filled it; the
    // board then starts at the path's first point.
    texture = board.Texture("texId");
    position = board.Point();
    board.ReadPath(path);
    offset = path.getGlobalFrame(0.0f);
}

} // namespace

LogoQuorl::LogoQuorl(MainMenuLogo* owner) : LogoLayer(owner) {}

void LogoQuorl::Load(const Core::XmlNode* element)
{
    LogoSettingsReader reader(element, Where(element));
    LoadBase(reader, false);
    {
        LogoSettingsReader word(reader, "QuorlBoard");
        readBoard(word, quorlTexture, quorlPos, quorlOffset, quorlPath);
    }
    {
        LogoSettingsReader maker(reader, "VelmoraBoard");
        readBoard(maker, velmoraTexture, velmoraPos, velmoraOffset, velmoraPath);
    }
    {
        LogoSettingsReader glint(reader, "Blick");
        blickTexture = glint.Texture("texId");
        blickPos = glint.Point();
        blickPause = glint.Float("blickPause");
    }
    const std::pair<const char*, LogoRope*> ropes[] = {
        {"UpLeftRope", &upLeftRope},
        {"UpRightRope", &upRightRope},
        {"DownLeftRope", &downLeftRope},
        {"DownRightRope", &downRightRope},
    };
    for (const auto& rope : ropes) {
        LogoSettingsReader ropeReader(reader, rope.first);
        rope.second->Load(ropeReader);
    }
    LogoSettingsReader params(reader, "Params");
    // Loaded from the same "Params" element that holds the two pivots as children, so params must
    // outlive both pivot readers' construction.
    swing.Load(params);
    LogoSettingsReader wordPivot(params, "QuorlRotatePos");
    quorlRotatePos = wordPivot.Point();
    LogoSettingsReader makerPivot(params, "VelmoraRotatePos");
    velmoraRotatePos = makerPivot.Point();
}

void LogoQuorl::swingBoth(float dt)
{
    // Counted here, in the appear and in the normal state alike, and handed to Push with the last
    // mouse point.
    timeSinceMouse += dt;
    swing.Step(quorlAngle, quorlSpeed, dt);
    swing.Step(velmoraAngle, velmoraSpeed, dt);
}

void LogoQuorl::UpdateAppear(float dt)
{
    // The base step can turn the layer normal within this call. With a pause of 0 the pauseLeft
    // test alone would let that last step through, and since AcceptMessage has set pathTime to 1,
    // an appearTime of 3 would give a share of about a third and pull the boards back along their
    // paths.
    LogoLayer::UpdateAppear(dt);
    // As the single board: once normal, the boards stay at their paths' ends.
    if (pauseLeft > 0.0f || state != Appearing)
        return;
    pathTime = std::min(pathTime + dt, appearTime);
    const float share = appearTime > 0.0f ? pathTime / appearTime : 1.0f;
    quorlOffset = quorlPath.getGlobalFrame(share);
    velmoraOffset = velmoraPath.getGlobalFrame(share);
    swingBoth(dt);
}

void LogoQuorl::UpdateNormal(float dt)
{
    // Runs in the normal state alone, so the first glint waits its blickPause from the end of the
    // appear. The value stays negative during the sweep; then 10 seconds of rest follow the 2
    // seconds of shine.
    blickPause -= dt;
    if (blickPause < 0.0f) {
        blickElapsed += dt;
        if (blickDuration <= blickElapsed) {
            blickPause = 10.0f;
            blickElapsed = 0.0f;
        }
    }
    swingBoth(dt);
}

void LogoQuorl::AcceptMessage(const Message& message)
{
    LogoLayer::AcceptMessage(message);
    if (message.is("SetState", "State_Normal")) {
        pathTime = 1.0f;
        // The path is read by share here, so 1 is its end whatever appearTime is.
        quorlOffset = quorlPath.getGlobalFrame(1.0f);
        velmoraOffset = velmoraPath.getGlobalFrame(1.0f);
    }
}

void LogoQuorl::MouseMove(const IPoint& mouse)
{
    const IPoint root = owner->GetPosition();
    // A push on one board passes a share of the new speed to the other.
    if (LogoSwing::OnBoard(quorlTexture, root, quorlPos, mouse)) {
        // A tenth of the speed is handed down: 0.002 on the word board adds 0.0002 to the lower
        // one. The other way the share is 0.07, or 0.00014. The sum is clamped again because the
        // other board may already be moving fast.
        if (swing.Push(mouse, lastMouse, timeSinceMouse, quorlSpeed))
            velmoraSpeed = swing.Clamped(velmoraSpeed + 0.1f * quorlSpeed);
    } else if (LogoSwing::OnBoard(velmoraTexture, root, velmoraPos, mouse)) {
        if (swing.Push(mouse, lastMouse, timeSinceMouse, velmoraSpeed))
            quorlSpeed = swing.Clamped(quorlSpeed + 0.07f * velmoraSpeed);
    } else {
        // Forgets the last point, so that coming back onto a board is not measured from where the
        // mouse left it.
        lastMouse = LogoSwing::kNoMouse;
    }
}

FPoint LogoQuorl::wordPoint(const FPoint& o) const
{
    // Takes the same offset, position, pivot and angle as DrawBoard in DrawNormal, so a rope end
    // given in the board's frame follows the board. A change to one call has to be made in the
    // other.
    return LogoSwing::BoardPoint(o, quorlOffset, quorlPos, quorlRotatePos, quorlAngle);
}

FPoint LogoQuorl::makerPoint(const FPoint& o) const
{
    return LogoSwing::BoardPoint(o, velmoraOffset, velmoraPos, velmoraRotatePos, velmoraAngle);
}

void LogoQuorl::DrawAppear()
{
    // The boards do not fade: they show in full as soon as the pause is over and fly in from
    // there.
    if (pauseLeft <= 0.0f)
        DrawNormal();
}

void LogoQuorl::DrawNormal()
{
    Render::device->PushMatrix();
    LogoSwing::DrawBoard(quorlTexture, quorlOffset, quorlPos, quorlRotatePos, quorlAngle);
    // Placed after DrawBoard inside the same pushed matrix; the pop below keeps both moves away
    // from the second board.
    Render::device->Translate(blickPos.ToVector3());
    if (blickTexture)
        Render::DrawTextureBlick(*blickTexture, 5, 5, 4.0f, blickElapsed / blickDuration, 200, 255, 255, 255, true);
    Render::device->PopMatrix();

    Render::device->PushMatrix();
    LogoSwing::DrawBoard(velmoraTexture, velmoraOffset, velmoraPos, velmoraRotatePos, velmoraAngle);
    Render::device->PopMatrix();

    // Drawn after both pops, because the rope ends are already worked out in the logo's frame. The
    // upper ropes hang from fixed anchors, while the lower ones have both ends on moving boards.
    LogoRope::Draw(upLeftRope.texture, wordPoint(upLeftRope.offset), upLeftRope.point, 15.0f);
    LogoRope::Draw(upRightRope.texture, wordPoint(upRightRope.offset), upRightRope.point, 15.0f);
    LogoRope::Draw(downLeftRope.texture, makerPoint(downLeftRope.offset), wordPoint(downLeftRope.point), 18.0f);
    LogoRope::Draw(downRightRope.texture, makerPoint(downRightRope.offset), wordPoint(downRightRope.point), 18.0f);
}
