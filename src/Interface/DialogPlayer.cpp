/*
 * Runs conversations on three levels that pass one signal upwards: a phrase counts its time, the
 * dialog moves to the next phrase when that time is over or on a click, and the player fades its
 * cover out once the dialog reports its end. Load fills the dialogs and Start picks one by name.
 * Update must then be called each frame, since the phrase clocks, the windows and the fade advance
 * there. Windows belong to their layers and are held as plain pointers, looked up afresh when a
 * phrase becomes current.
 */
#include "Interface/DialogPlayer.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <rapidxml.hpp>

#include "App/PersonSet.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "Core/Log.h"
#include "Core/XmlParse.h"
#include "Core/Message.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScriptCall.h"
#include "Core/StringUtils.h"
#include "GUI/ButtonXml.h"
#include "GUI/Widget.h"
#include "Interface/WideScreen.h"
#include "People/LittlePeople.h"
#include "People/TextShowTime.h"
#include "Render/FileAccess.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"

namespace {

const char* const kLogTitle = "Dialogs";
const char* const kWindowName = "DialogWindow";
constexpr float kMinPhraseTime = 2.0f;
constexpr float kDefaultTimeScale = 0.8f;
// A click moves on from a phrase only this long after it became current.
constexpr float kSkipGuard = 1.0f;
// The cover fades in and out at this pace per second.
constexpr float kFadePace = 1.0f;
// The cover spans the virtual screen, and the side strips on a wide one.
constexpr int kCoverWidth = 1024;
constexpr int kCoverHeight = 768;

// The layer's "DialogWindow", or null (the layer lookup logs a missing layer).
GUI::Widget* FindDialogWindow(const std::string& layerName)
{
    Layer* layer = Core::guiManager.getLayer(layerName);
    return layer ? layer->getWidget(kWindowName) : nullptr;
}

void HideDialogWindow(const std::string& layerName)
{
    if (GUI::Widget* window = FindDialogWindow(layerName))
        window->AcceptMessage(Message("Hide"));
}

// The farmer on the phone hangs up when a dialog is over.
void TellFarmerPhoneEnded()
{
    if (currentPersons.farmer)
        currentPersons.farmer->AcceptMessage(Message("StopTalkPhone"));
}

} // namespace

// ---- Phrase

template <class Node>
static bool LoadPhrase(DialogPlayer::Phrase& phrase, const Node* element, float timeScale)
{
    namespace xml = GUI::xml;
    // Checked before anything is written, so a refused element leaves the phrase as it was.
    if (!element || !xml::has(element, "nameWindow") || !xml::has(element, "textId"))
        return false;
    phrase.layer = xml::str(element, "nameWindow");
    phrase.textId = xml::str(element, "textId");
    // With the default scale 0.8, a show time of 5 seconds gives 4, while a show time of 2 gives
    // 1.6 and is raised to the minimum of 2.
    phrase.duration =
        std::max(TextShowTime(Core::ResourceManagerImpl::Instance().GetText(phrase.textId)) * timeScale,
                 kMinPhraseTime);
    phrase.state = DialogPlayer::Phrase::kOff;
    phrase.elapsed = 0.0f;
    phrase.window = nullptr;
    phrase.skipGuard = 0.2f;
    return true;
}

bool DialogPlayer::Phrase::Load(const Core::XmlNode* element, float timeScale)
{
    return LoadPhrase(*this, element, timeScale);
}

bool DialogPlayer::Phrase::Load(const TiXmlElement* element, float timeScale)
{
    return LoadPhrase(*this, element, timeScale);
}

// Returns true once per activation, because reporting the end also moves the phrase out of
// kSpeaking. The comparison is strict: with a duration of 2 and steps of 0.5, the fourth step
// reaches 2.0 and the fifth ends the phrase.
bool DialogPlayer::Phrase::Update(float dt)
{
    if (state == kOff)
        return false;
    skipGuard -= dt;
    elapsed += dt;
    // Tested before the expiry below, so a phrase that ends in this step stays kLeaving until the
    // next update turns it off.
    if (state == kLeaving)
        state = kOff;
    if (state == kSpeaking && elapsed > duration) {
        state = kLeaving;
        return true;
    }
    return false;
}

// Restarts both clocks, so a phrase can be played again. Without a window the phrase still runs
// for its full duration, just with nothing shown.
void DialogPlayer::Phrase::Activate(bool sendParam)
{
    skipGuard = kSkipGuard;
    elapsed = 0.0f;
    window = FindDialogWindow(layer);
    if (window && sendParam) {
        Message param("SetParam");
        VariableSet& vars = param.getVariables();
        vars.setString("speach", textId);
        vars.setString("text", textId);
        vars.setFloat("timeSpeak", duration);
        window->AcceptMessage(param);
    }
    state = kSpeaking;
}

void DialogPlayer::Phrase::Deactivate()
{
    if (state == kOff)
        return;
    if (window)
        window->AcceptMessage(Message("SetNoActive"));
    state = kLeaving;
}

void DialogPlayer::Phrase::Skip()
{
    if (window)
        window->AcceptMessage(Message("SetNoActive"));
    state = kLeaving;
}

// Hides by layer name instead of through the stored pointer, so it also works for a phrase that
// was not activated and has no window yet.
void DialogPlayer::Phrase::Close()
{
    state = kOff;
    HideDialogWindow(layer);
}

// ---- Dialog

template <class Node>
void DialogPlayer::Dialog::load(const Node* element, const std::string& where)
{
    namespace xml = GUI::xml;
    script = element && xml::has(element, "script") ? xml::str(element, "script") : std::string();
    notified = false;
    skipByClick = element && xml::str(element, "skip_by_click") == "true";
    const float timeScale = element && xml::has(element, "time_scale")
                                ? Core::StrToFloat(xml::str(element, "time_scale"))
                                : kDefaultTimeScale;
    phrases.clear();
    windows.clear();
    // No phrase is current until Reset, so clicks and mouse moves are ignored before that.
    index = -1;
    if (!element)
        return;
    for (const Node* child = xml::firstElement(element); child; child = xml::nextElement(child)) {
        if (std::strcmp(xml::name(child), "Phrase") != 0)
            continue;
        Phrase phrase;
        if (phrase.Load(child, timeScale))
            phrases.push_back(phrase);
        else
            Core::LogError(kLogTitle, where + "a phrase without \"nameWindow\" or \"textId\" is skipped");
    }
}

void DialogPlayer::Dialog::Load(const Core::XmlNode* element, const std::string& where) { load(element, where); }

void DialogPlayer::Dialog::Load(const TiXmlElement* element, const std::string& where) { load(element, where); }

void DialogPlayer::Dialog::activate(int phrase)
{
    // Must come before AddWindow, which reads the window pointer that Activate looks up.
    phrases[std::size_t(phrase)].Activate();
    AddWindow(phrase);
}

void DialogPlayer::Dialog::Reset()
{
    // All phrases are switched off first, since a restart may find one still speaking from the
    // previous run and its clock would end the new run's phrases early.
    windows.clear();
    for (Phrase& phrase : phrases)
        phrase.state = Phrase::kOff;
    index = 0;
    // Dialogs without phrases are never loaded; a hand-made one simply has
    // nothing to show.
    if (!phrases.empty())
        activate(0);
}

void DialogPlayer::Dialog::AddWindow(int phrase)
{
    // Phrases often share one window, and the search keeps it from being updated and drawn twice
    // per frame. A phrase whose window was not found adds nothing.
    GUI::Widget* window = phrase >= 0 && phrase < int(phrases.size()) ? phrases[std::size_t(phrase)].window : nullptr;
    if (window && std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
    // Cleared even when no window was added: a new phrase is now current, and leaving it has to be
    // reported in its turn.
    notified = false;
}

// The flag holds back a second call for the same phrase until AddWindow clears it for the next
// one.
void DialogPlayer::Dialog::notifyLeft(const Phrase& phrase)
{
    if (script.empty() || notified)
        return;
    // The name from the file is only ever called as a global function.
    ScriptCall(script, Message("KillTrainWindow", phrase.textId));
    notified = true;
}

bool DialogPlayer::Dialog::Update(float dt)
{
    // Copied: a window's update may not change the list, but a script it
    // calls could restart the dialog.
    const std::vector<GUI::Widget*> used = windows;
    for (GUI::Widget* window : used)
        window->Update(dt);
    for (std::size_t j = 0; j < phrases.size(); ++j) {
        // With skipByClick an expired phrase goes quiet by itself, but the index stays on it and
        // its window is still drawn until a click calls Advance.
        if (!phrases[j].Update(dt) || skipByClick)
            continue;
        notifyLeft(phrases[j]);
        // After the last phrase the windows are told to hide, and the true result makes the player
        // begin its fade-out.
        if (j + 1 == phrases.size()) {
            for (GUI::Widget* window : windows)
                window->AcceptMessage(Message("Hide"));
            TellFarmerPhoneEnded();
            return true;
        }
        phrases[j].Deactivate();
        index = int(j) + 1;
        // The loop reaches the phrase started here in this same step, so it also receives dt: with
        // dt 0.5 it ends the step with 0.5 seconds elapsed and 0.5 of its click guard left.
        activate(index);
    }
    return false;
}

bool DialogPlayer::Dialog::Advance()
{
    if (index < 0 || index >= int(phrases.size()))
        return false;
    Phrase& phrase = phrases[std::size_t(index)];
    // On the last phrase the click ends the dialog at once, without asking CanSkip. The windows
    // are hidden before the script hears of it.
    if (index + 1 == int(phrases.size())) {
        CloseAll();
        notifyLeft(phrase);
        return true;
    }
    if (!phrase.CanSkip())
        return false;
    phrase.Skip();
    notifyLeft(phrase);
    ++index;
    // Starts the new phrase with a full guard, so a quick second click does not skip it too.
    activate(index);
    return false;
}

void DialogPlayer::Dialog::CloseAll()
{
    for (Phrase& phrase : phrases)
        phrase.Close();
}

void DialogPlayer::Dialog::DrawWindows()
{
    for (GUI::Widget* window : windows)
        window->Draw();
}

// Only the current phrase's window follows the mouse, although windows of earlier phrases are
// still updated and drawn.
void DialogPlayer::Dialog::MouseMove(const IPoint& point)
{
    if (index < 0 || index >= int(phrases.size()))
        return;
    if (GUI::Widget* window = phrases[std::size_t(index)].window)
        window->MouseMove(point);
}

// ---- DialogPlayer

void DialogPlayer::Load(GUI::Widget* newOwner, const std::string& fileName)
{
    std::size_t size = 0;
    // The rapidxml nodes point into this buffer, so it has to outlive the document; declared
    // first, it is destroyed last.
    std::unique_ptr<unsigned char[]> text = Render::ReadWholeFile(fileName, size, 1);
    if (!text) {
        Core::LogError(kLogTitle, fileName + " cannot be read: no dialogs loaded from it");
        return;
    }
    rapidxml::xml_document<char> document;
    std::string problem;
    if (!Core::ParseXml(document, reinterpret_cast<char*>(text.get()), fileName, problem)) {
        Core::LogError(kLogTitle, problem);
        return;
    }
    const Core::XmlNode* root = document.first_node();
    if (!root) {
        Core::LogError(kLogTitle, fileName + " has no root element: no dialogs loaded from it");
        return;
    }
    // The old dialogs are dropped only here, after the last early return, so a failed load keeps
    // both them and the owner.
    dialogs.clear();
    names.clear();
    for (const Core::XmlNode* element = root->first_node("Dialogs"); element;
         element = element->next_sibling("Dialogs")) {
        if (!Core::HasAttr(element, "Name")) {
            Core::LogError(kLogTitle, fileName + ": a dialog without \"Name\" is skipped");
            continue;
        }
        const std::string name = Core::GetStringAttr(element, "Name");
        Dialog dialog;
        dialog.Load(element, fileName + ", dialog \"" + name + "\": ");
        // Starting a dialog without phrases would make a missing phrase current.
        if (dialog.phrases.empty()) {
            Core::LogError(kLogTitle, fileName + ": dialog \"" + name + "\" has no phrase and is skipped");
            continue;
        }
        // Keeps the order of the file and lists a repeated name twice, while emplace leaves the
        // first dialog of that name in the map.
        names.push_back(name);
        dialogs.emplace(name, dialog);
    }
    owner = newOwner;
}

DialogPlayer::Dialog* DialogPlayer::currentDialog()
{
    auto found = dialogs.find(current);
    return found == dialogs.end() ? nullptr : &found->second;
}

const DialogPlayer::Dialog* DialogPlayer::Find(const std::string& name) const
{
    auto found = dialogs.find(name);
    return found == dialogs.end() ? nullptr : &found->second;
}

void DialogPlayer::Start(const std::string& name, const std::string& newAfterFunction, int newDimAlpha)
{
    dimAlpha = newDimAlpha;
    afterFunction = newAfterFunction;
    // An unknown name leaves a running dialog going, but that dialog now has the new
    // after-function and cover alpha.
    if (std::find(names.begin(), names.end(), name) == names.end())
        return;
    current = name;
    // Not null here, because each entry of names has its dialog in the map.
    currentDialog()->Reset();
    fade = 0.0f;
    state = kAppearing;
}

void DialogPlayer::Update(float dt)
{
    if (state == kIdle)
        return;
    // Stepped before the fade, so a dialog that ends now starts fading in this same call. It also
    // goes on during the fade-out, which keeps its windows updated.
    if (Dialog* dialog = currentDialog())
        if (dialog->Update(dt))
            Finish();
    if (state == kAppearing) {
        fade += kFadePace * dt;
        if (fade > 1.0f) {
            fade = 1.0f;
            state = kShown;
        }
    } else if (state == kFinishing) {
        // Ends strictly below 0: with dt 0.25 the fade goes 0.75, 0.5, 0.25, 0, and the fifth step
        // makes the player idle.
        fade -= kFadePace * dt;
        if (fade < 0.0f) {
            fade = 0.0f;
            // Set before the script call, so that a Start made from the function is not
            // overwritten afterwards.
            state = kIdle;
            if (!afterFunction.empty()) {
                // Emptied first: the function may start the next dialog.
                const std::string function = afterFunction;
                afterFunction.clear();
                ScriptCall(function);
            }
            if (owner)
                owner->AcceptMessage(Message("OnKillDialog"));
        }
    }
}

// The fade starts from 1 even if the cover was still appearing, so a dialog ended early shows the
// full cover before it fades out.
void DialogPlayer::Finish()
{
    state = kFinishing;
    fade = 1.0f;
    if (owner && owner->name == "Hall") {
        TellFarmerPhoneEnded();
        ScriptCall("AfterPhoneFunc", current);
    }
}

void DialogPlayer::Advance()
{
    // Clicks during the fade-out are ignored; otherwise they could call Finish again and restart
    // the fade.
    if (state != kAppearing && state != kShown)
        return;
    if (Dialog* dialog = currentDialog())
        if (dialog->Advance())
            Finish();
}

void DialogPlayer::MouseDown(const IPoint&) { Advance(); }

void DialogPlayer::MouseMove(const IPoint& point)
{
    if (state == kIdle)
        return;
    if (Dialog* dialog = currentDialog())
        dialog->MouseMove(point);
}

void DialogPlayer::MouseUp(const IPoint&) {}

void DialogPlayer::Stop()
{
    // Cleared ahead of the state check, so stopping during the fade-out also cancels the function
    // still waiting for its end.
    afterFunction.clear();
    if (state != kAppearing && state != kShown)
        return;
    if (Dialog* dialog = currentDialog())
        dialog->CloseAll();
    Finish();
}

int DialogPlayer::CoverAlpha() const
{
    if (state == kShown || fade >= 1.0f)
        return dimAlpha;
    if (fade <= 0.0f)
        return 0;
    // The product is cut to a whole number: dimAlpha 100 at fade 0.255 gives 25.
    return int(float(dimAlpha) * fade);
}

void DialogPlayer::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || state == kIdle)
        return;
    BeginWideScreenDraw();
    // The cover is plain colour, so texturing is off while it is drawn and must be back on before
    // the windows draw.
    device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, CoverAlpha()));
    Render::DrawRect(IRect(0, 0, kCoverWidth, kCoverHeight));
    // The main rectangle starts at x 0, so one strip is added to its left and one from the device
    // width onwards.
    if (IsWideScreen()) {
        const int w = device->GetWidth();
        const int h = device->GetHeight();
        Render::DrawRectXYWH(-kWideScreenBarWidth, 0, kWideScreenBarWidth, h, 0.0f, 0.001f, 0.0f, 1.0f);
        Render::DrawRectXYWH(w, 0, kWideScreenBarWidth, h, 0.0f, 0.001f, 0.0f, 1.0f);
    }
    Render::PopColor();
    device->EnableTexturing(true);
    if (Dialog* dialog = currentDialog())
        dialog->DrawWindows();
    EndWideScreenDraw();
}

void DialogPlayer::PreDraw() {}

// The name stays in current after the dialog ends, so the state decides whether it is reported.
std::string DialogPlayer::CurrentName() const { return state == kIdle ? std::string() : current; }

bool DialogPlayer::HasDialog(const std::string& name) const { return dialogs.count(name) != 0; }
