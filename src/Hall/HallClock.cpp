/*
 * Draws a wall clock whose hands follow the local time, with an optional swinging ticker, and
 * keeps its sound going. The constructor reads the pictures and points from "AddParameters", and
 * SaveSettings writes them back in the same form. StartBuying hides the hands, Update counts the
 * delay until they return, and Draw then fades them in.
 */
#include "Hall/HallClock.h"

#include <algorithm>
#include <cmath>

#include <tinyxml.h>

#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Editors/MergeWrittenElement.h"
#include "Hall/FittingSupport.h"
#include "MM/Manager.h"
#include "Platform/Time.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneXml.h"

namespace {

const float kPi = 3.14159265358979f;

// An empty source means the platform's time; the static is made at the first call, so it can be
// set before any clock exists.
HallClock::LocalClock& ClockSource()
{
    static HallClock::LocalClock source;
    return source;
}

Render::Texture* Picture(const std::string& id)
{
    return Core::ResourceManagerImpl::Instance().GetTexture("#" + id);
}

void DrawAtPoint(Render::Texture* picture, const IPoint& at)
{
    if (!picture)
        return;
    picture->Bind(0, 0);
    picture->DrawAt(at);
}

// Drawing a picture at its negated centre puts that centre on the origin, so a rotation set before
// turns the picture about it.
IPoint Negated(const IPoint& p)
{
    return IPoint(-p.x, -p.y);
}

math::Vector3 Moved(const IPoint& p, float dy = 0.0f)
{
    return math::Vector3(float(p.x), float(p.y) + dy, 0.0f);
}

} // namespace

void HallClock::SetLocalClock(LocalClock clock)
{
    ClockSource() = std::move(clock);
}

std::tm HallClock::Now()
{
    return ClockSource() ? ClockSource()() : Platform::LocalTime();
}

// The hour hand creeps with the minutes: 15:30 becomes 3.5 hours, 105 degrees. At 12:30 the result
// is 375, which turns the hand just as 15 would.
float HallClock::HourAngle(const std::tm& time)
{
    const int hour = time.tm_hour > 12 ? time.tm_hour - 12 : time.tm_hour;
    return (float(hour) + float(time.tm_min) / 60.0f) * 30.0f;
}

float HallClock::MinuteAngle(const std::tm& time)
{
    return 6.0f * float(time.tm_min);
}

HallClock::HallClock(const Core::XmlNode* element, const std::string& name_) : VevezAppearObject(element, name_)
{
    const Core::XmlNode* more = element ? element->first_node("AddParameters") : nullptr;
    if (!more) {
        // A clock without its parameters has no hands.
        Core::LogError("HallClock", "\"" + name + "\" has no \"AddParameters\" element: the clock has no hands");
        return;
    }
    handTextureId = Scene::RequiredAttr(more, "texArrow", "HallClock");
    handTexture = Picture(handTextureId);
    handPosition = HallFitting::ReadPoint(more, "posArrow", name);
    handCentre = HallFitting::ReadPoint(more, "centerArrow", name);
    handDelay = Core::StrToFloat(Scene::RequiredAttr(more, "timeArrow", "HallClock"));
    // A clock just loaded shows its hands at once; the delay counts only after StartBuying has set
    // the timer back to 0.
    handTimer = handDelay;
    handsShown = true;
    // "texTicker" decides the kind: only when it is there are the top picture and the ticker's
    // points read as well.
    if (Core::ReadXmlAttribute(more, "texTicker", tickerTextureId)) {
        topTextureId = Scene::RequiredAttr(more, "texTop", "HallClock");
        topTexture = Picture(topTextureId);
        topPosition = HallFitting::ReadPoint(more, "posTop", name);
        tickerTexture = Picture(tickerTextureId);
        tickerPosition = HallFitting::ReadPoint(more, "posTicker", name);
        tickerCentre = HallFitting::ReadPoint(more, "centerTicker", name);
        kind = kWithTicker;
    }
}

HallClock::~HallClock() = default;

void HallClock::Update(float dt)
{
    VevezAppearObject::Update(dt);
    if (!handsShown) {
        handTimer += dt;
        if (handTimer > handDelay)
            handsShown = true;
    }
    MM::Manager& sound = MM::Manager::Instance();
    // The sample is played unlooped and started again once its voice has ended. A negative voice
    // means the start failed; the flag then stops this clock from asking again every frame.
    if (!tickRefused && !sound.IsPlaying(tickVoice)) {
        tickVoice = sound.PlaySample("Clock", false);
        tickRefused = tickVoice < 0;
    }
}

void HallClock::StartBuying(bool on, float pause)
{
    VevezAppearObject::StartBuying(on, pause);
    handsShown = false;
    handTimer = 0.0f;
    // DrawHands raises the alpha from here, so the hands fade in anew after each call.
    handsAlpha = 0.0f;
}

void HallClock::DrawAppearing()
{
    VevezAppearObject::DrawAppearing();
}

// Turns the ticker by swing degrees about its own centre and shifts it along y with the swing: 6
// degrees moves it by about 1.6. The top picture comes after the matrix is restored, so it stays
// still and lies over the ticker.
void HallClock::DrawTicker(float swing)
{
    Render::device->PushMatrix();
    Render::device->Translate(Moved(tickerPosition + tickerCentre, 15.0f * std::sin(swing * kPi / 180.0f)));
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), swing);
    DrawAtPoint(tickerTexture, Negated(tickerCentre));
    Render::device->PopMatrix();
    DrawAtPoint(topTexture, topPosition);
}

// One picture serves as both hands. The slant is applied before the turns, so both hands turn in
// the plane of the dial; the angles are negated to run clockwise.
void HallClock::DrawHands(const std::tm& time)
{
    drawnHourAngle = HourAngle(time);
    drawnMinuteAngle = MinuteAngle(time);
    Render::device->PushMatrix();
    Render::device->Translate(Moved(handPosition + handCentre));
    // The dial is seen at a slant.
    Render::device->Rotate(math::Vector3(1.0f, 0.0f, 0.0f), -30.0f);
    Render::device->Rotate(math::Vector3(0.0f, 1.0f, 0.0f), -50.0f);
    // The inner matrix keeps the hour hand's turn and its shorter, wider shape away from the
    // minute hand.
    Render::device->PushMatrix();
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), -drawnHourAngle);
    Render::device->Scale(1.5f, 0.7f, 1.0f);
    // The step is per draw, not per second: from 0 the hands are opaque after about ten draws. The
    // pushed alpha covers both hands, so it is popped only after the second.
    handsAlpha = std::min(1.0f, handsAlpha + 0.1f);
    Render::PushAlpha(handsAlpha);
    DrawAtPoint(handTexture, Negated(handCentre));
    Render::device->PopMatrix();
    Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), -drawnMinuteAngle);
    DrawAtPoint(handTexture, Negated(handCentre));
    Render::PopAlpha();
    Render::device->PopMatrix();
}

void HallClock::Draw()
{
    if (buying) {
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(x, y, 0.0f));
        DrawAppearing();
        Render::device->PopMatrix();
    }
    // Until the delay has passed, the appearing above is all that is drawn.
    if (!handsShown)
        return;
    // The time is read once, so both hands show the same moment.
    const std::tm time = Now();
    // One unit of the base's clock is a full swing: at 0.25 this gives 2 degrees, which the ticker
    // triples to 6.
    float swing = 2.0f * std::sin(2.0f * kPi * clock);
    Render::device->SetMatrixMode(1);
    Render::device->PushMatrix();
    Render::device->Translate(math::Vector3(x, y, 0.0f));
    if (!buying)
        DrawAtPoint(texture, IPoint(0, 0));
    if (kind == kWithTicker) {
        swing *= 3.0f;
        DrawTicker(swing);
    }
    DrawHands(time);
    Render::device->PopMatrix();
}

void HallClock::SaveSettings(TiXmlElement* element) const
{
    VevezAppearObject::SaveSettings(element);
    // A clock read without its parameters writes none either.
    if (handTextureId.empty())
        return;
    element->SetAttribute("texArrow", handTextureId);
    TiXmlElement* more = ChildToWriteOver(*element, "AddParameters");
    more->SetAttribute("texArrow", handTextureId);
    more->SetAttribute("timeArrow", Core::FloatToStreamString(handDelay));
    HallFitting::SavePoint(more, "posArrow", handPosition);
    HallFitting::SavePoint(more, "centerArrow", handCentre);
    const bool ticker = kind == kWithTicker;
    // Clearing matters when an older element is written over: a "texTicker" left behind would make
    // the next load read a ticker again.
    WriteOrClearAttribute(*more, "texTop", ticker, topTextureId);
    WriteOrClearAttribute(*more, "texTicker", ticker, tickerTextureId);
    if (ticker) {
        HallFitting::SavePoint(more, "posTop", topPosition);
        HallFitting::SavePoint(more, "posTicker", tickerPosition);
        HallFitting::SavePoint(more, "centerTicker", tickerCentre);
    } else {
        for (const char* name : {"posTop", "posTicker", "centerTicker"})
            RemoveChildren(*more, name);
    }
}
