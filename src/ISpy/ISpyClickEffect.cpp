/*
 * Starts particle effects on an item by hover or click and draws them over its picture. Mouse
 * events decide when to start or end, while Update runs the timers behind delayed starts,
 * fade-outs and pauses. The container holds the effects, and runningEffect points at the latest
 * one. That pointer is not cleared when an effect ends by itself, so effectRunning() must be asked
 * before using it.
 */
#include "ISpy/ISpyClickEffect.h"

#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

bool Switch(const Core::XmlNode* attributes, const char* name)
{
    return Core::GetStringAttr(attributes, name) == "true";
}

} // namespace

ISpyClickEffect::ISpyClickEffect(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board), container(picture)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (Core::HasAttr(attributes, "x") && Core::HasAttr(attributes, "y"))
        effectPos = FPoint(Core::GetFloatAttr(attributes, "x"), Core::GetFloatAttr(attributes, "y"));
    delay = Core::GetFloatAttrOr(attributes, "delay", 0.5f);
    // The first start needs just over 0.1 seconds of updates instead of the whole delay.
    sinceStart = delay - 0.1f;
    timeForStart = Core::GetFloatAttrOr(attributes, "timeForStart", 0.0f);
    trigger = Switch(attributes, "onClick") ? Click : Hover;
    withEnd = Switch(attributes, "withEnd");
    showPicture = !Switch(attributes, "invisibleTex");
    finishTime = Core::GetFloatAttrOr(attributes, "finishTime", 0.0f);
    soundName = Core::GetStringAttr(attributes, "sound");
    pauseAfter = Core::GetFloatAttrOr(attributes, "pause", -1.0f);
}

void ISpyClickEffect::startEffect()
{
    runningEffect = container.Start(effectPos);
    sinceStart = 0.0f;
    if (!soundName.empty())
        MM::Manager::Instance().PlaySample(soundName, false);
}

void ISpyClickEffect::MouseMove(const IPoint& point)
{
    // While a fade-out runs, moves are ignored and mouseOver keeps its last value.
    if (cooldown > 0.0f)
        return;
    ISpyPurchase::MouseMove(point);
    if (trigger != Hover || state != Placed)
        return;
    mouseOver = IsPointInside(point);
    if (mouseOver) {
        if (sinceStart > delay && container.Playable() && !effectRunning()) {
            if (timeForStart == 0.0f) {
                container.effects.MarkAllFinished();
                startEffect();
                pauseTimer = 0.0f;
            } else if (!hoverStarted) {
                // The flag keeps further moves over the item from setting the timer back to zero.
                hoverStarted = true;
                hoverTimer = 0.0f;
            }
        }
    } else {
        hoverStarted = false;
        hoverTimer = 0.0f;
        if (withEnd && endTimer <= 0.0f && effectRunning()) {
            // The cooldown lasts as long as the fade, so a returning mouse cannot start a new
            // effect during it.
            endTimer = finishTime;
            cooldown = finishTime;
        }
    }
}

bool ISpyClickEffect::MouseDown(const IPoint& point)
{
    // Quick clicks may overlap their effects.
    if (trigger == Click && state == Placed && IsPointInside(point) && sinceStart > delay && container.Playable())
        startEffect();
    return false;
}

void ISpyClickEffect::Update(float dt)
{
    sinceStart += dt;
    if (cooldown > 0.0f)
        cooldown -= dt;
    // Zero is let in so that a finishTime of 0 still ends the effect at the next update; below
    // zero the timer rests.
    if (endTimer >= 0.0f) {
        endTimer -= dt;
        if (endTimer <= 0.0f && effectRunning() && !mouseOver) {
            runningEffect->setFinished();
            runningEffect = nullptr;
        }
    }
    // Once hoverTimer reaches timeForStart this branch stays shut, so one stay of the mouse gives
    // one delayed start.
    if (mouseOver && hoverTimer < timeForStart && trigger == Hover && state == Placed) {
        hoverTimer += dt;
        if (hoverTimer >= timeForStart) {
            container.effects.MarkAllFinished();
            startEffect();
        }
        ISpyPurchase::Update(dt);
        return;
    }
    if (pauseAfter > 0.0f && effectRunning()) {
        if (mouseOver) {
            if (pauseTimer < pauseAfter)
                pauseTimer += dt;
            if (pauseTimer >= pauseAfter)
                runningEffect->pause();
        } else {
            runningEffect->unpause();
        }
    }
    ISpyPurchase::Update(dt);
}

void ISpyClickEffect::AcceptMessage(const Message& message)
{
    if (message.is("OnFindISpyItem", objectId)) {
        // Effects are ended before the base class handles the find, so none stays behind on the
        // found item.
        container.effects.MarkAllFinished();
        runningEffect = nullptr;
    }
    ISpyPurchase::AcceptMessage(message);
}

void ISpyClickEffect::DrawTexture()
{
    // With a finishTime of 2 and 0.5 left, the effects are drawn at 0.25. endTimer is set from
    // finishTime, so it is above zero only when the divisor is too. The picture is drawn before
    // the alpha is pushed and does not fade.
    const float a = endTimer > 0.0f ? endTimer / finishTime : 1.0f;
    if (showPicture || !effectRunning())
        ISpyItem::DrawTexture();
    Render::PushAlpha(a);
    container.effects.DrawAll();
    Render::PopAlpha();
}
