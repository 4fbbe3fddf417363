/*
 * The nail goes round a circle kept in nailState: Up, JustHit while the hammer effect runs, Down
 * for the hold time, PoppingUp while the rising effect runs, and Up again. hit starts the way down
 * and UpdateItem does the rest. Each hit takes one from the controller's count and each popping up
 * gives one back. The base's state follows along, Idle for an upright nail and Resting from the
 * hit on, and FadeOut leaves the circle for good.
 */
#include "Vevez/VevezISpyNail.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "MM/Manager.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"
#include "Vevez/VevezISpy.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "VevezISpyNail";

} // namespace

VevezISpyNail::VevezISpyNail(const Core::XmlNode* element) : VevezISpyItem(element)
{
    downTextureId = Scene::RequiredAttr(element, "texID_Down", kLogTitle);
    upEffect = Scene::RequiredAttr(element, "name_eff_up", kLogTitle);
    downEffect = Scene::RequiredAttr(element, "name_eff_down", kLogTitle);
    effectPoint = FPoint(Core::StrToFloat(Scene::RequiredAttr(element, "eff_x", kLogTitle)),
                         Core::StrToFloat(Scene::RequiredAttr(element, "eff_y", kLogTitle)));
    readHoldTime = Core::StrToFloat(Scene::RequiredAttr(element, "holdTime", kLogTitle));
    holdTime = readHoldTime;
    // A hold time of zero or less gets no random part and keeps the nail down, since UpdateItem
    // lets only a positive one run out.
    if (holdTime > 0.0f)
        holdTime += RandomFloatBelow(4.0f);
    std::string text;
    if (Core::ReadXmlAttribute(element, "startTime", text)) {
        startTime = Core::StrToFloat(text);
        // The timer starts ahead by this much: with a startTime of 2 and a holdTime of 5, a nail
        // that begins down rises after about 3 seconds.
        timer = startTime;
    }
    if (Core::ReadXmlAttribute(element, "state", stateText)) {
        // nailState and the base's state are set as a pair, because IsFindable goes by the latter.
        // With any other text the nail stays at the defaults, upright and idle.
        if (stateText == "up") {
            nailState = Up;
            state = Idle;
        } else if (stateText == "down") {
            nailState = Down;
            state = Resting;
        }
    }
    if (Core::ReadXmlAttribute(element, "sticky", text))
        sticky = text == "1";
    if (!downTextureId.empty())
        downTexture = Core::ResourceManagerImpl::Instance().GetTexture(downTextureId, true);
}

bool VevezISpyNail::MouseDown(const IPoint& mouse)
{
    if (!EditorPress(mouse, true))
        return false;
    // A nail that is not up ignores the hit but still takes the click.
    if (!VevezISpy::editMode && nailState == Up)
        AcceptMessage(Message("Hit"));
    return true;
}

void VevezISpyNail::hit()
{
    // Never cleared again: a nail that began down rises without a sound and without "OnNailUp"
    // until the player has hit it once.
    wasHit = true;
    nailState = JustHit;
    state = Resting;
    timer = 0.0f;
    runningDown = StartEffect(nailEffects, downEffect, effectPoint);
    TellController("DecrementItems");
    MM::Manager::Instance().PlaySample("NailHit", false);
}

void VevezISpyNail::AcceptMessage(const Message& message)
{
    if (message.is("Hit"))
        hit();
    else if (message.is("Find"))
        AcceptMessage(Message("Hit"));
    else
        VevezISpyItem::AcceptMessage(message);
}

void VevezISpyNail::FadeOut()
{
    timer = -10.0f;
    // A negative hold time and a state of its own keep the nail from rising while it fades.
    holdTime = -1.0f;
    nailState = FadingAway;
}

bool VevezISpyNail::UpdateItem(float dt)
{
    if (nailState == JustHit) {
        timer += dt;
        if (!nailEffects.IsEffectActive(runningDown))
            nailState = Down;
    }
    if (nailState == Down) {
        timer += dt;
        // A sticky nail draws a new hold time of 25 to 65 seconds for its next stay; any other
        // gets -1 and so rises only once.
        if (holdTime > 0.0f && timer > holdTime) {
            nailState = PoppingUp;
            if (sticky) {
                timer = 0.0f;
                holdTime = RandomFloatBetween(25.0f, 65.0f);
            } else {
                holdTime = -1.0f;
            }
            runningUp = StartEffect(nailEffects, upEffect, effectPoint);
            if (wasHit)
                MM::Manager::Instance().PlaySample("NailUp", false);
            // The count goes up as the nail starts to rise, before it can be hit again, so the hit
            // that follows has its item to take off.
            TellController("IncrementItems");
        }
    } else if (nailState == PoppingUp) {
        if (!nailEffects.IsEffectActive(runningUp)) {
            // Only now does a click work again: until the effect ends, MouseDown finds the nail
            // not up.
            nailState = Up;
            state = Idle;
            if (wasHit)
                CallVevezISpyLogic(Message("OnNailUp"));
        }
    } else if (nailState == FadingAway) {
        // Per update call, as the nails have always faded.
        alpha = std::max(0.0f, alpha - 0.005f);
    }
    return VevezISpyItem::UpdateItem(dt);
}

void VevezISpyNail::DrawItem()
{
    Render::PushAlpha(alpha);
    PushItemTransform(false);
    // The picture changes at the start of each move: a rising nail already shows the upright one,
    // a nail just hit the lowered one.
    Render::Texture* picture = (nailState == Up || nailState == PoppingUp) ? texture : downTexture;
    if (picture)
        picture->Draw(0, 0);
    // Drawn for the engine to advance them; only the running ones show.
    if (nailState == PoppingUp || nailState == JustHit)
        nailEffects.DrawAll();
    Render::device->PopMatrix();
    Render::PopAlpha();
}

void VevezISpyNail::SaveSettings(TiXmlElement* element) const
{
    VevezISpyItem::SaveSettings(element);
    element->SetAttribute("texID_Down", downTextureId);
    element->SetAttribute("eff_x", Core::FloatToStreamString(effectPoint.x));
    element->SetAttribute("eff_y", Core::FloatToStreamString(effectPoint.y));
    element->SetAttribute("name_eff_up", upEffect);
    element->SetAttribute("name_eff_down", downEffect);
    element->SetAttribute("state", stateText);
    // The default of -1 means the file gave no start time, and none is then written.
    WriteOrClearAttribute(*element, "startTime", startTime != -1.0f, Core::FloatToStreamString(startTime));
    element->SetAttribute("holdTime", Core::FloatToStreamString(readHoldTime));
    element->SetAttribute("sticky", sticky ? "1" : "0");
}
