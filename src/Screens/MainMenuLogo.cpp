/*
 * Runs the title logo as a state machine driven by messages, many of which it sends to itself.
 * Loading leaves it undrawn with a huge start delay; Show sets the real delay, and when Update has
 * used that up, StartAppear begins the fly-in, after which the layers appear and the logo rests. A
 * later Hide and Show fade it by running the shared time up to hideTime and back down. Draw only
 * turns the current state and time into an alpha and a matrix.
 */
#include "Screens/MainMenuLogo.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Core/StringUtils.h"
#include "MM/Manager.h"
#include "Render/FileAccess.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Screens/LogoBoard.h"
#include "Screens/LogoDrevin.h"
#include "Screens/LogoQuorl.h"
#include "Screens/LogoRoof.h"
#include "Screens/LogoSettingsReader.h"
#include "math/MathUtils.h"

namespace {

bool collectorsEdition() { return gameInfo && gameInfo->PremiumMode(); }

// Has to exceed any "delay_sound" in the file: the Show message takes a startDelay above
// storedDelay to mean that no start was asked for yet. Update does count it down, so it is long
// rather than endless.
constexpr float kNoStartYet = 10000.0f;

} // namespace

MainMenuLogo::MainMenuLogo() = default;

// Each early return comes before the first member is written, which is what keeps the old logo
// whole after a failed load. rapidxml's nodes point into the text buffer, so `text` must outlive
// `document`.
void MainMenuLogo::LoadSettings()
{
    const std::string fileName = LogoSettingsReader::kFileName;
    std::size_t size = 0;
    std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(fileName, size, 1);
    if (!text) {
        Core::LogError(fileName, "cannot be read; the title logo stays as it was");
        return;
    }
    rapidxml::xml_document<char> document;
    std::string problem;
    if (!Core::ParseXml(document, reinterpret_cast<char*>(text.get()), fileName, problem)) {
        Core::LogError(fileName, problem + "; the title logo stays as it was");
        return;
    }
    const Core::XmlNode* root = document.first_node();
    if (!root) {
        Core::LogError(fileName, "has no root element; the title logo stays as it was");
        return;
    }

    LogoSettingsReader settings(root, "the root");
    position = settings.IntPoint();
    state = StateNoDraw;
    time = 0.0f;
    cords.Load(root->first_node("LogoBlam"));
    // One key feeds two countdowns, and they run one after the other, because Update does not
    // reach soundDelay while startDelay is positive. With 2 in the file, the fly-in starts 2 s
    // after ResetDelay and the sound plays about 2 s later. ResetDelay does not rearm soundDelay,
    // so the sound plays once per load.
    soundDelay = storedDelay = settings.Float("delay_sound");
    appearTime = settings.Float("appearTime");
    hideTime = settings.Float("hideTime");

    {
        LogoSettingsReader spline(settings, "AppearSpline");
        appearCentre = spline.IntPoint();
        appearPath.Clear();
        appearAngle.Clear();
        if (const Core::XmlNode* node = spline.element())
            for (const Core::XmlNode* key = node->first_node("key"); key; key = key->next_sibling("key")) {
                // Each key adds one point and one angle, so both splines have the same number of
                // keys and Draw can sample them with the same u.
                LogoSettingsReader keyReader(key, spline.where() + " > \"key\"");
                appearPath.addKey(keyReader.Point());
                appearAngle.addKey(keyReader.Float("angle"));
            }
        appearPath.CalculateGradient(false);
        appearAngle.CalculateGradient(false);
    }

    layers.clear();
    LogoSettingsReader list(settings, "Layers");
    if (const Core::XmlNode* node = list.element())
        for (const Core::XmlNode* element = node->first_node("Layer"); element;
             element = element->next_sibling("Layer")) {
            std::shared_ptr<LogoLayer> layer = CreateLayer(element);
            if (!layer) {
                Core::LogError(fileName, "a \"Layer\" of the unknown type \"" + Core::GetStringAttr(element, "type") +
                                             "\" is skipped");
                continue;
            }
            layers.push_back(layer);
            layer->Load(element);
        }

    startDelay = kNoStartYet;
    // collectorsEdition() is false for a null gameInfo, so the && keeps the second call from
    // dereferencing it.
    captionShown = collectorsEdition() && !gameInfo->getGlobalBool("no_collection_caption", false);
}

std::shared_ptr<LogoLayer> MainMenuLogo::CreateLayer(const Core::XmlNode* element)
{
    const std::string type = Core::GetStringAttr(element, "type");
    if (type == "BasicLayer")
        return std::make_shared<LogoLayer>(this);
    if (type == "LogoDrevin")
        return std::make_shared<LogoDrevin>(this);
    if (type == "LogoQuorl")
        return std::make_shared<LogoQuorl>(this);
    if (type == "LogoRoof")
        return std::make_shared<LogoRoof>(this);
    if (type == "LogoBoard")
        return std::make_shared<LogoBoard>(this);
    return nullptr;
}

// While the start delay runs, nothing else advances, and the frame that uses it up also returns,
// so the fly-in's time starts with the next frame. The caption's cords move in every state after
// that, even when the logo is not drawn.
void MainMenuLogo::Update(float dt)
{
    if (startDelay > 0.0f) {
        startDelay -= dt;
        // A delay used up exactly by whole frames starts the appear too.
        if (startDelay <= 0.0f)
            AcceptMessage(Message("StartAppear"));
        return;
    }
    if (soundDelay > 0.0f) {
        soundDelay -= dt;
        if (soundDelay <= 0.0f)
            PlayAppearSound();
    }
    if (captionShown)
        cords.Update(dt);
    switch (state) {
    case StateAppear1:
        time += dt;
        if (time > appearTime) {
            time = appearTime;
            AcceptMessage(Message("SetState", "State_Appear2"));
        }
        break;
    case StateAppear2: {
        for (const std::shared_ptr<LogoLayer>& layer : layers)
            layer->Update(dt);
        // Tested after all layers have been updated. Without layers this is true at once and the
        // logo goes straight on to the normal state.
        const bool allNormal = std::all_of(layers.begin(), layers.end(),
                                           [](const std::shared_ptr<LogoLayer>& layer) { return layer->IsNormal(); });
        if (allNormal)
            AcceptMessage(Message("SetState", "State_Normal"));
        break;
    }
    case StateNormal:
        for (const std::shared_ptr<LogoLayer>& layer : layers)
            layer->Update(dt);
        break;
    case StateHide:
        time += dt;
        if (time > hideTime) {
            time = hideTime;
            AcceptMessage(Message("NoDraw"));
        }
        break;
    case StateShow:
        // Show runs the hide's clock backwards, from hideTime to 0, so both directions share one
        // alpha formula.
        time -= dt;
        if (time < 0.0f) {
            time = 0.0f;
            AcceptMessage(Message("SetState", "State_Normal"));
        }
        break;
    default:
        break;
    }
}

float MainMenuLogo::fadeShare() const
{
    // Without a fade time the hide is over at once, and so is the show.
    if (hideTime <= 0.0f)
        return state == StateHide ? 1.0f : 0.0f;
    // With hideTime 2 and time 0.5 the share is 0.25, which Draw turns into an alpha of 0.75.
    return time / hideTime;
}

void MainMenuLogo::Draw()
{
    if (state == StateNoDraw || startDelay > 0.0f)
        return;
    // Sorts the member list itself, so later updates and mouse moves follow this order too. The
    // sort is stable so that layers of equal bound keep their order from frame to frame instead of
    // flickering over each other.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const std::shared_ptr<LogoLayer>& a, const std::shared_ptr<LogoLayer>& b) {
                         return a->GetBound() > b->GetBound();
                     });
    const float alpha = (state == StateHide || state == StateShow) ? Lerp(1.0f, 0.0f, fadeShare()) : 1.0f;
    Render::PushAlpha(alpha);
    Render::device->PushMatrix();
    Render::device->Translate(position.ToVector3());
    if (state == StateAppear1) {
        // No appear time: the flight is over, its end is drawn.
        const float u = appearTime > 0.0f ? time / appearTime : 1.0f;
        const FPoint centre(appearCentre);
        // Moves to the pivot, turns there and moves back, so the logo turns about appearCentre.
        // The path is an offset from the resting place: at path point (0, 0) and angle 0 the three
        // calls cancel out.
        Render::device->Translate((centre + appearPath.getGlobalFrame(u)).ToVector3());
        Render::device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), appearAngle.getGlobalFrame(u));
        Render::device->Translate((-centre).ToVector3());
    }
    for (const std::shared_ptr<LogoLayer>& layer : layers)
        layer->Draw();
    Render::device->PopMatrix();
    // The caption hangs in screen coordinates, drawn in the collector's
    // edition even where it never drops.
    if (collectorsEdition())
        cords.Draw();
    // Popped only after the caption, so that the caption fades together with the logo.
    Render::PopAlpha();
}

void MainMenuLogo::MouseMove(const IPoint& mouse)
{
    if (captionShown)
        cords.MouseMove(mouse);
    for (const std::shared_ptr<LogoLayer>& layer : layers)
        layer->MouseMove(mouse);
}

// An unknown name changes nothing. The fade-in has no name here; only the Show message enters it,
// because it must also set the time.
void MainMenuLogo::setState(const std::string& name)
{
    if (name == "State_Normal") {
        state = StateNormal;
    } else if (name == "State_Hide") {
        time = 0.0f;
        // Cancels a start still pending; otherwise Update would return before reaching the fade
        // and later start the appear. It also makes the next Show fade in rather than wait for the
        // delay.
        startDelay = 0.0f;
        state = StateHide;
    } else if (name == "State_NoDraw") {
        // A running start delay is left alone, so StartAppear can still follow.
        state = StateNoDraw;
    } else if (name == "State_Appear1") {
        time = 0.0f;
        state = StateAppear1;
    } else if (name == "State_Appear2") {
        state = StateAppear2;
    }
}

void MainMenuLogo::setLayersState(const std::string& name)
{
    const Message message("SetState", name);
    for (const std::shared_ptr<LogoLayer>& layer : layers)
        layer->AcceptMessage(message);
}

void MainMenuLogo::AcceptMessage(const Message& message)
{
    if (message.is("Init")) {
        LoadSettings();
    } else if (message.is("KeyPress")) {
        if (gameInfo && gameInfo->getBool("DevMode") && Core::StringToInt(message.getData()) == 32) {
            // The developer's reload: a fresh caption, the file again, the delay.
            cords = LogoBlam();
            LoadSettings();
            // Loading has set startDelay to its huge load value, so without this the reloaded logo
            // would stay away.
            ResetDelay();
        }
    } else if (message.is("SetState")) {
        setState(message.getData());
    } else if (message.is("SetLayersState")) {
        setLayersState(message.getData());
    } else if (message.is("StartAppear")) {
        // The layers are set to appear already, but Update does not step them until the fly-in is
        // over.
        AcceptMessage(Message("SetLayersState", "State_Appear"));
        AcceptMessage(Message("SetState", "State_Appear1"));
        if (captionShown)
            cords.StartAppear(Message("State_Appear"));
    } else if (message.is("Hide")) {
        AcceptMessage(Message("SetState", "State_Hide"));
    } else if (message.is("SetNormal")) {
        AcceptMessage(Message("SetLayersState", "State_Normal"));
        AcceptMessage(Message("SetState", "State_Normal"));
    } else if (message.is("NoDraw")) {
        AcceptMessage(Message("SetLayersState", "State_NoDraw"));
        AcceptMessage(Message("SetState", "State_NoDraw"));
    } else if (message.is("Show")) {
        // Before the first start (the delay still at its load value) Show
        // only sets the real delay.
        if (storedDelay < startDelay) {
            // From here startDelay equals storedDelay, so a second Show takes the other branch.
            ResetDelay();
        } else {
            // Starts the fade from nothing. The layers are set to normal as well, since the end of
            // a hide has put them into their undrawn state.
            time = hideTime;
            state = StateShow;
            AcceptMessage(Message("SetLayersState", "State_Normal"));
            if (captionShown)
                cords.StartAppear(Message("State_Appear"));
        }
    }
}

void MainMenuLogo::ResetDelay() { startDelay = storedDelay; }

void MainMenuLogo::Show() { AcceptMessage(Message("Show")); }

void MainMenuLogo::Hide() { AcceptMessage(Message("Hide")); }

// Unlike the "NoDraw" message, this leaves the layers' own states as they are.
void MainMenuLogo::SetNoDraw() { AcceptMessage(Message("SetState", "State_NoDraw")); }

void MainMenuLogo::PlayAppearSound()
{
    if (MM::soundManager)
        MM::soundManager->Play("MainMenuLogoAppear", false, 1.0f, false, 1.0f);
}
