/*
 * Runs a caption through a pause, a fade-in, a time at full strength and a fade-out. Start sets it
 * going, Update moves it from state to state, and Draw turns the state and the time into an alpha.
 * The one time variable changes its meaning with the state: below zero it is the pause still to
 * run, in a fade it is the progress from 0 to 1, and while shown it is the seconds left.
 */
#include "Menus/TextMoviePlayer.h"

#include <algorithm>

#include "App/ReportAssertion.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "Render/Primitives.h"

namespace {

// A fade runs from 0 to 1 at this speed per second.
constexpr float kFadeSpeed = 2.0f;

} // namespace

TextMoviePlayer::TextMoviePlayer(const Core::XmlNode* element) { read(element); }

TextMoviePlayer::TextMoviePlayer(const TiXmlElement* element) { read(element); }

template <class Node>
void TextMoviePlayer::read(const Node* element)
{
    namespace xml = GUI::xml;
    state = Idle;
    time = 0.0f;
    if (!element)
        return;
    // An unknown id is logged by the text table and gives an empty caption.
    text.assign(*Core::ResourceManagerImpl::Instance().GetText(xml::str(element, "text")));
    pause = Core::StrToFloat(xml::str(element, "pause"));
    showTime = Core::StrToFloat(xml::str(element, "timeShow"));
    if (const Node* pos = xml::child(element, "Pos"))
        position = IPoint(xml::integer(pos, "x"), xml::integer(pos, "y"));
}

void TextMoviePlayer::Start()
{
    state = Appearing;
    // A pause of 2 starts the time at -2, and the fade begins when it reaches zero. Calling this
    // in the middle of a run starts over.
    time = -pause;
}

void TextMoviePlayer::Reset()
{
    state = Idle;
    time = 0.0f;
}

void TextMoviePlayer::reportState() const
{
    ReportAssertion("not such TextMoviePlayer state: " + Core::IntToString(state), kAssertionFailed, __FILE__,
                    __LINE__);
}

void TextMoviePlayer::Update(float dt)
{
    // With a pause of 2 and a show time of 3 the whole run takes about 2 + 0.5 + 3 + 0.5 = 6 s.
    // Finished then holds until Start or Reset.
    switch (state) {
    case Idle:
    case Finished:
        break;
    case Appearing:
        if (time < 0.0f) {
            // The pause runs in plain seconds; only the fade below is scaled by its speed.
            time += dt;
        } else {
            time += kFadeSpeed * dt;
            if (time > 1.0f) {
                // From here the time counts down instead of up.
                time = showTime;
                state = Shown;
            }
        }
        break;
    case Shown:
        time -= dt;
        if (time < 0.0f) {
            // The fade-out counts up from 0 again, so what is left below zero is dropped.
            time = 0.0f;
            state = Disappearing;
        }
        break;
    case Disappearing:
        time += kFadeSpeed * dt;
        if (time > 1.0f) {
            time = showTime;
            state = Finished;
        }
        break;
    default:
        reportState();
        break;
    }
}

void TextMoviePlayer::Draw()
{
    switch (state) {
    case Idle:
    case Finished:
        break;
    case Appearing:
    case Disappearing: {
        // The clamp keeps the caption invisible during the pause, when the time is negative. A
        // quarter into the fade-out the alpha is 0.75.
        const float alpha = std::clamp(state == Appearing ? time : 1.0f - time, 0.0f, 1.0f);
        Render::PushAlpha(alpha);
        text.Draw(float(position.x), float(position.y));
        Render::PopAlpha();
        break;
    }
    case Shown:
        text.Draw(float(position.x), float(position.y));
        break;
    default:
        reportState();
        break;
    }
}
