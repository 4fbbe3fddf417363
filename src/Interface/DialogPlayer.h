#pragma once
// Plays the scripted conversations of a dialog file: each named dialog is a
// row of phrases shown one after another in the "DialogWindow"s of their
// layers over a darkened screen. Not a widget: the scene or screen holding
// it hands it its frame step, drawing and mouse, and starts and stops
// dialogs by name.
#include <map>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "math/IPoint.h"

namespace GUI {
class Widget;
}

class DialogPlayer
{
public:
    enum State
    {
        kIdle = 0,
        kAppearing = 1,
        kFinishing = 2,
        kShown = 3
    };

    // One phrase: a text shown in the dialog window of one layer.
    class Phrase
    {
    public:
        enum State
        {
            kSpeaking = 0,
            kLeaving = 2,
            kOff = 3
        };

        // "nameWindow" and "textId"; false (nothing read) without either.
        // The phrase lasts its text's show time times the time scale, at
        // least 2 seconds.
        bool Load(const Core::XmlNode* element, float timeScale);
        bool Load(const TiXmlElement* element, float timeScale);
        // Whether its time is over in this step.
        bool Update(float dt);
        // Becomes the current phrase: finds its layer's window again and
        // sends it "SetParam" (unless sendParam is false).
        void Activate(bool sendParam = true);
        // Gives way to the next phrase ("SetNoActive"); nothing when off.
        void Deactivate();
        // Clicked away: "SetNoActive" in any state.
        void Skip();
        // Off at once, and its layer's window hidden.
        void Close();
        // A click may move on from it.
        bool CanSkip() const { return skipGuard < 0.0f; }
        const std::string& TextId() const { return textId; }

        int state = kOff;
        std::string layer;
        std::string textId;
        float duration = 2.0f;
        float elapsed = 0.0f;
        // Not owned: the layer's.
        GUI::Widget* window = nullptr;
        float skipGuard = 0.2f;
    };

    // One named dialog.
    class Dialog
    {
    public:
        // "script", "skip_by_click", "time_scale" and the "Phrase" children;
        // a phrase without its keys is logged (under `where`) and skipped.
        void Load(const Core::XmlNode* element, const std::string& where = std::string());
        void Load(const TiXmlElement* element, const std::string& where = std::string());
        // From the first phrase again, no window used yet.
        void Reset();
        // Whether the dialog is over.
        bool Update(float dt);
        // A click; whether the dialog is over.
        bool Advance();
        void CloseAll();
        void AddWindow(int phrase);
        void DrawWindows();
        void MouseMove(const IPoint& point);

        bool skipByClick = false;
        bool notified = false;
        std::string script;
        std::vector<Phrase> phrases;
        // Not owned: the windows the phrases used since the start, each once.
        std::vector<GUI::Widget*> windows;
        int index = -1;

    private:
        template <class Node>
        void load(const Node* element, const std::string& where);
        // Tells the script, once per phrase, that the phrase is left.
        void notifyLeft(const Phrase& phrase);
        void activate(int phrase);
    };

    DialogPlayer() = default;

    // Reads the dialog file; an unreadable file changes nothing. Dialogs
    // without "Name" or without any phrase are logged and skipped; of two
    // dialogs of one name the first is kept.
    void Load(GUI::Widget* owner, const std::string& fileName);
    // Keeps afterFunction and dimAlpha whatever the name, then (re)starts
    // the named dialog from its first phrase.
    void Start(const std::string& name, const std::string& afterFunction, int dimAlpha);
    // Ends the running dialog early, without its after-function.
    void Stop();
    void Update(float dt);
    // Begins the fade-out.
    void Finish();
    // A click: the next phrase, or the end after the last.
    void Advance();
    void MouseDown(const IPoint& point);
    void MouseMove(const IPoint& point);
    void MouseUp(const IPoint& point);
    // The cover, then the windows; holders call it after their own drawing.
    void Draw();
    void PreDraw();

    bool IsActive() const { return state != kIdle; }
    // Empty while idle.
    std::string CurrentName() const;
    bool HasDialog(const std::string& name) const;

    // ---- read by the holders and the tests
    int GetState() const { return state; }
    float GetFade() const { return fade; }
    int GetDimAlpha() const { return dimAlpha; }
    const std::string& GetAfterFunction() const { return afterFunction; }
    GUI::Widget* GetOwner() const { return owner; }
    const std::vector<std::string>& Names() const { return names; }
    const Dialog* Find(const std::string& name) const;
    // The cover's alpha now: dimAlpha faded in or out.
    int CoverAlpha() const;

private:
    Dialog* currentDialog();

    GUI::Widget* owner = nullptr;
    std::map<std::string, Dialog> dialogs;
    std::vector<std::string> names;
    std::string current;
    std::string afterFunction;
    int state = kIdle;
    float fade = 0.0f;
    int dimAlpha = 100;
};
