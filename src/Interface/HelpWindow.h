#pragma once
// The help overlay of a screen ("HelpWindow"): it darkens the screen except
// where its shade pictures leave gaps, shows its hint boxes with their
// arrows, and closes on a click. Its content comes from "Help_GUI.xml",
// read at its first "Init": the entry named after the layer that holds it,
// so one file describes the help of every screen. It reports "press" when
// clicked while shown and "hidden" once closing has ended.
#include <string>
#include <vector>

#include <tinyxml.h>

#include "GUI/Widget.h"
#include "Interface/FadeRectSet.h"
#include "Interface/HelpFade.h"

class HelpWindow : public GUI::Widget
{
public:
    enum State { kShown = 1, kClosing = 2, kIdle = 3 };

    // Nothing but the name is read from the element.
    HelpWindow(const std::string& name, const TiXmlElement* element);
    HelpWindow(const std::string& name, const Core::XmlNode* element);


    // Takes every click; one while shown reports "press" and starts closing.
    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void Draw() override;
    void ResetState() override;
    void Update(float dt) override;
    // "Init", "LoadSettings", "Hide", "KeyPress" (F1 reloads the file in
    // developer mode).
    void AcceptMessage(const Message& message) override;

    int state = kIdle;
    std::vector<HelpFade> hints;
    FadeRectSet shade;
    bool needsSettings = true;
    float fade = 0.0f;

private:
    // Reads this layer's entry of the help file: false when the file or a
    // usable entry is missing.
    bool loadSettings();
    void finishClosing();
};
