/*
 * Runs a round, ball-shaped button that sinks when pressed, glows under the mouse and reports
 * "down" and "press". The XML supplies the layers, and the constructor derives the rectangle,
 * radius and centre from the core picture. Mouse handlers only set flags and queue reports; Update
 * turns those flags into press shift, blend and glow, and Draw reads the results. Hits are tested
 * against the circle, while the base widget handles the press itself.
 */
#include "GUI/RoundButton.h"

#include <algorithm>
#include <cmath>

#include "Core/InputState.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/ButtonXml.h"
#include "GUI/WidgetReports.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/MathUtils.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace GUI {

namespace {

// How fast the ball sinks and rises, and the glow comes and goes, per second.
constexpr float kPressSpeed = 5.0f;
// The glow takes 0.2 seconds to reach full strength and, at the rate below, 0.4 seconds to fade.
constexpr float kGlowRise = 5.0f;
constexpr float kGlowFall = 2.5f;
// Radians per second fed to a sine, so one pulse of the label lasts about 1.57 seconds.
constexpr float kMagicSpeed = 4.0f;
// Additive and normal blending of the render device.
constexpr int kAdditiveBlend = 2;
constexpr int kNormalBlend = 0;

IPoint pointOf(const Core::XmlNode* node) { return IPoint(xml::integer(node, "x"), xml::integer(node, "y")); }

// One layer of the ball: the texture the attribute names and the quad that
// shows it. A missing attribute leaves both as they are.
void readLayer(const Core::XmlNode* node, const char* key, Render::Texture*& texture, BallQuad& quad)
{
    if (!xml::has(node, key))
        return;
    texture = Core::ResourceManagerImpl::Instance().GetTexture(xml::str(node, key));
    quad = BallQuad::FromTexture(texture);
}

} // namespace

BallQuad BallQuad::FromTexture(const Render::Texture* texture)
{
    BallQuad q;
    if (!texture)
        return q;
    q.width = float(texture->bitmapWidth());
    q.height = float(texture->bitmapHeight());
    // The picture may fill only part of its texture: 100 pixels in a width of 128 end at u =
    // 0.78125. A texture without size gives 0.
    q.uRight = texture->textureWidth() > 0 ? q.width / float(texture->textureWidth()) : 0.0f;
    q.vTop = texture->textureHeight() > 0 ? q.height / float(texture->textureHeight()) : 0.0f;
    return q;
}

BallQuad BallQuad::filledTo(float fraction) const
{
    BallQuad q = *this;
    // Height and texture range shrink by the same fraction, so the picture is cropped, not
    // squashed.
    q.height *= fraction;
    q.vTop *= fraction;
    return q;
}

void BallQuad::draw(Render::Texture* texture, FPoint at) const
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!texture || !device)
        return;
    texture->Bind(0, 0);
    // The quad is drawn from its own origin and the matrix carries it into place; the pop keeps
    // the shift from reaching later draws.
    device->PushMatrix();
    device->Translate(math::Vector3(at.x, at.y, 0.0f));
    Render::DrawRectFUV(0.0f, 0.0f, width, height, FRect(uLeft, uRight, vBottom, vTop));
    device->PopMatrix();
}

RoundButton::RoundButton(const std::string& name_, const Core::XmlNode* node) : Widget(name_)
{
    freeze = true;
    // Each ball pulses out of step with its neighbours.
    magicPhase = float(math::Rand()) / 32768.0f * 3.14f;
    if (node)
        readXml(node);
    // The ball's place follows from the position and the core picture
    // whatever order the file gives them in.
    if (coreTexture) {
        setRectangle(IRect(position, coreTexture->bitmapWidth(), coreTexture->bitmapHeight()));
        // Half the picture's width, rounded down, serves as the radius in both directions: widths
        // 80 and 81 both give 40.
        radius = coreTexture->bitmapWidth() / 2;
    } else {
        setRectangle(IRect(position, 0, 0));
        radius = 0;
    }
    // The ball and its hit test work from this centre, while the label and board are placed from
    // the position. A ball at (200, 100) with radius 40 has its centre at (240, 140).
    centre = position + IPoint(radius, radius);
}

RoundButton::~RoundButton() = default;

void RoundButton::readXml(const Core::XmlNode* node)
{
    if (xml::has(node, "visible"))
        visible = xml::truth(xml::str(node, "visible"));
    if (xml::has(node, "active"))
        active = xml::truth(xml::str(node, "active"));
    for (const Core::XmlNode* child = xml::firstElement(node); child; child = xml::nextElement(child)) {
        const std::string tag = xml::name(child);
        if (tag == "position") {
            position = pointOf(child);
        } else if (tag == "textOffset") {
            textOffset = pointOf(child);
        } else if (tag == "pressOffset") {
            pressOffset = pointOf(child);
        } else if (tag == "ball") {
            readBall(child);
        } else if (tag == "shadow") {
            readLayer(child, "normal", shadowNormalTexture, shadowNormalQuad);
            readLayer(child, "pressed", shadowPressedTexture, shadowPressedQuad);
        } else if (tag == "board") {
            readLayer(child, "tex", boardTexture, boardQuad);
            boardOffset = pointOf(child);
        }
    }
}

void RoundButton::readBall(const Core::XmlNode* ball)
{
    readLayer(ball, "core", coreTexture, coreQuad);
    readLayer(ball, "core2", core2Texture, core2Quad);
    readLayer(ball, "text", textTexture, textQuad);
    readLayer(ball, "shadowText", shadowTextTexture, shadowTextQuad);
    if (xml::has(ball, "angle")) {
        angle = xml::number(ball, "angle");
        // Angles of 1 or less, negative ones included, are stored but leave the ball unrotated.
        rotate = angle > 1.0f;
    }
    if (xml::has(ball, "magic"))
        magicEffect = startEffect(xml::str(ball, "magic"));
    if (xml::has(ball, "activeMagic"))
        activeMagicEffect = startEffect(xml::str(ball, "activeMagic"));
}

ParticleEffect* RoundButton::startEffect(const std::string& effectName)
{
    // The library logs an unknown name; the ball then plays without it.
    ParticleEffect* effect = ballEffects.AddEffect(effectName);
    if (effect) {
        // Draw shows the effects inside the ball's matrix, where (0, 0) is the ball's centre.
        effect->setPosition(FPoint(0.0f, 0.0f));
        effect->Reset();
    }
    return effect;
}

bool RoundButton::onBall(IPoint point) const
{
    // Without a core picture the radius is 0 and no point hits the ball.
    if (radius <= 0)
        return false;
    const float dx = float(point.x - centre.x);
    const float dy = float(point.y - centre.y);
    const float r = float(radius);
    // This test also keeps the square root below from getting a negative number. With radius 40
    // and dx = 24 the circle reaches sqrt(1600 - 576) = 32 up and down.
    if (std::fabs(dx) > r)
        return false;
    return std::fabs(dy) <= std::sqrt(r * r - dx * dx);
}

void RoundButton::MouseMove(IPoint point)
{
    if (isStatic || !active) {
        hover = false;
        return;
    }
    if (onBall(point)) {
        // The sound belongs to entering the ball: it is not repeated while hovering, nor played
        // when a held press slides back on.
        if (!hover && !pressed)
            PlayWidgetSample("RoundButtonOnMouse");
        hover = true;
        SetCursorActive();
    } else {
        hover = false;
    }
}

bool RoundButton::MouseDown(IPoint point)
{
    if (Core::inputState.IsRightButtonDown() || isStatic)
        return false;
    // Tested before the base call, so that pressed still tells whether this is a new press. The
    // sound and the report need hover to be set already by an earlier MouseMove.
    if (active && hover && !pressed) {
        PlayWidgetSample("RoundButtonClick");
        QueueReport(*this, "down");
        SetCursorNormal();
    }
    const bool wasHovered = hover;
    const bool taken = Widget::MouseDown(point);
    // The base counts a press anywhere in the square as hovering; only the
    // ball hovers, so a press on a corner released in place reports nothing,
    // while one on the ball still reports its release.
    hover = wasHovered || (taken && active && onBall(point));
    if (!active && taken)
        SetCursorNormal();
    return taken;
}

void RoundButton::MouseUp(IPoint point)
{
    // Releasing away from the ball reports nothing, because MouseMove has cleared hover by then.
    // The flags are read before the base handles the release.
    if (hover && active && pressed) {
        QueueReport(*this, "press");
        clickAnimation = true;
    }
    Widget::MouseUp(point);
}

void RoundButton::Update(float dt)
{
    float value;
    // After a click the phase runs on to 2, sinking up to 1 and rising after it: 1.3 gives a depth
    // of 0.7. A quick click thus still shows the full movement, 0.4 seconds from rest, while a
    // ball already held down only has to rise.
    if (clickAnimation) {
        pressPhase += kPressSpeed * dt;
        if (pressPhase < 1.0f) {
            value = pressPhase;
        } else if (pressPhase < 2.0f) {
            value = 2.0f - pressPhase;
        } else {
            clickAnimation = false;
            pressPhase = 0.0f;
            value = 0.0f;
        }
    } else {
        // While held, the ball sinks only with the mouse on it; sliding off lets it rise again.
        if (pressed && hover)
            pressPhase = std::min(1.0f, pressPhase + kPressSpeed * dt);
        else
            pressPhase = std::max(0.0f, pressPhase - kPressSpeed * dt);
        value = pressPhase;
    }
    // One eased value drives both the shift and the blend, so the ball's movement and its shading
    // stay in step.
    const float e = ease(value, 0.3f, 0.3f);
    pressShiftX = float(pressOffset.x) * e;
    pressShiftY = float(pressOffset.y) * e;
    // Clamped before the cast because a byte cannot hold values outside 0 to 255; an eased value
    // of 0.5 gives 127.
    pressBlend = uint8_t(std::clamp(255.0f * e, 0.0f, 255.0f));
    magicPhase += kMagicSpeed * dt;
    if (hover)
        hoverGlow = std::min(1.0f, hoverGlow + kGlowRise * dt);
    else
        hoverGlow = std::max(0.0f, hoverGlow - kGlowFall * dt);
}

// Leaves its matrix pushed, so each call needs a PopMatrix from the caller. It uses the device
// unchecked; Draw has already returned if there is none.
void RoundButton::enterBall() const
{
    Render::RenderDeviceInterface* device = Render::device;
    device->PushMatrix();
    device->Translate(math::Vector3(float(centre.x) + pressShiftX, float(centre.y) + pressShiftY, 0.0f));
    if (rotate)
        device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle);
}

void RoundButton::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    // Inside enterBall's matrix the origin is the ball's centre, so the pictures start one radius
    // up and left of it.
    const FPoint corner(-float(radius), -float(radius));
    // The label is placed outside the ball's matrix: it follows the press shift but not the ball's
    // rotation.
    const FPoint labelAt(float(position.x + textOffset.x) + pressShiftX,
                         float(position.y + textOffset.y) + pressShiftY);
    const float pressAlpha = float(pressBlend) / 255.0f;

    if (boardTexture)
        boardQuad.draw(boardTexture, FPoint(float(position.x + boardOffset.x), float(position.y + boardOffset.y)));

    // The layers are painted back to front: board, ball with its fill and effects, label, and the
    // ball's shading on top.
    device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    enterBall();
    coreQuad.draw(coreTexture, corner);
    if (core2Texture)
        core2Quad.filledTo(fillFactor).draw(core2Texture, corner);
    // An effect that ended by itself is gone with its proxy; only a live one
    // takes the glow.
    if (activeMagicEffect && ballEffects.IsEffectActive(activeMagicEffect))
        activeMagicEffect->setSystemsValue(hoverGlow);
    ballEffects.DrawAll();
    device->PopMatrix();

    // The pressed look of the label fades in with the press. This copy lies under the label at
    // normal size; the later one lies over it and pulses along.
    Render::PushAlpha(pressAlpha);
    shadowTextQuad.draw(shadowTextTexture, labelAt);
    Render::PopAlpha();

    device->PushMatrix();
    // At rest the label swings between 0.98 and 1.02 of its size, under full glow between 1.08 and
    // 1.12.
    const float scale = 1.0f + 0.02f * std::sin(magicPhase) + 0.1f * hoverGlow;
    const math::Vector3 labelCentre(labelAt.x + textQuad.width / 2.0f, labelAt.y + textQuad.height / 2.0f, 0.0f);
    // Moving the label's centre to the origin and back makes it grow around its middle instead of
    // drifting from the corner.
    device->Translate(labelCentre);
    device->Scale(scale, scale, 1.0f);
    device->Translate(math::Vector3(-labelCentre.x, -labelCentre.y, 0.0f));
    textQuad.draw(textTexture, labelAt);
    // A second, additive pass brightens the label. At full glow its alpha swings between 0.4 and
    // 1; at a glow of 0.1 the sine can take it down to -0.23, which the clamp turns into 0. Normal
    // blending has to be restored for whatever is drawn next.
    if (hoverGlow > 0.0f) {
        device->SetBlendMode(kAdditiveBlend);
        Render::PushAlpha(std::clamp(0.3f * std::sin(magicPhase) + 0.7f * hoverGlow, 0.0f, 1.0f));
        textQuad.draw(textTexture, labelAt);
        Render::PopAlpha();
        device->SetBlendMode(kNormalBlend);
    }
    Render::PushAlpha(pressAlpha);
    shadowTextQuad.draw(shadowTextTexture, labelAt);
    Render::PopAlpha();
    device->PopMatrix();

    // The ball's matrix is entered again because the shading must shift and rotate with the ball,
    // yet lie above the label.
    enterBall();
    // The two shadings cross-fade with weights that add up to 1: a press alpha of 0.25 shows the
    // normal one at 0.75 and the pressed one at 0.25.
    Render::PushAlpha(1.0f - pressAlpha);
    shadowNormalQuad.draw(shadowNormalTexture, corner);
    Render::PopAlpha();
    Render::PushAlpha(pressAlpha);
    shadowPressedQuad.draw(shadowPressedTexture, corner);
    Render::PopAlpha();
    device->PopMatrix();
}

void RoundButton::AcceptMessage(const Message& message)
{
    if (message.is("Active")) {
        // Zero and negative parameters both switch the ball off.
        active = message.getIntegerParam() > 0;
        // Follow the mouse at once, so a ball made active under it glows.
        if (active)
            MouseMove(Core::inputState.GetMousePos() - getOrigin());
    } else if (message.is("BlendFactor")) {
        // Beyond 0..255 the fill would reach past the picture.
        fillFactor = std::clamp(float(message.getIntegerParam()) / 255.0f, 0.0f, 1.0f);
    }
}

} // namespace GUI
