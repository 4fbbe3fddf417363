#pragma once
// One step of a tutorial file: a speech dialog with an avatar, a text, its
// buttons and arrows, and the target on the screen the player is led to (a
// button of the owner, an aura picture or a field), with the timing of its
// phases. The tutorial task keeps one per "tutorial_info" element.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "GUI/TText.h"
#include "Interface/HandButtonList.h"
#include "People/Portrait.h"
#include "Tasks/TutorialArrow.h"
#include "Tasks/TutorialSettings.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace GUI {
class Widget;
}
namespace Render {
class Texture;
}

struct TutorialStep
{
    // The room under the text that a step with buttons keeps for them.
    static constexpr int kButtonBand = 40;
    // A press continues only this long after the dialog has shown.
    static constexpr float kClickDelay = 0.3f;

    // The phase durations start as the shared defaults.
    TutorialStep();

    // Reads the element of a tutorial file; the owner is the buttons'
    // parent. The step is read afresh: nothing of an earlier read stays.
    void Load(const Core::XmlNode* element, GUI::Widget* owner);

    int ButtonBand() const { return buttons.Size() > 0 ? kButtonBand : 0; }
    // Draws the buttons in the current transform; their hit rectangles are
    // laid out at the offset.
    void LayoutButtons(const IPoint& offset);
    void DrawArrows(float clock, Render::Texture& picture) const;

    bool skipWait = false;
    bool paused = false;
    // The owner's button the step points at.
    std::string controlButtonName;
    // The skip panel may show during this step.
    bool skip = false;
    // The aura's name when it has one.
    std::string name;
    bool mouseDownBlock = false;
    bool mouseMoveBlock = false;
    float clickDelay = kClickDelay;
    int minWidth = 0;
    IRect field = IRect(-100, -100, 10, 10);
    std::string auraScript;
    Render::Texture* auraPicture = nullptr; // the resource manager keeps it
    IPoint auraPosition;
    HandButtonList buttons;
    float textShowTime = 0.0f;
    float speechPause = 0.0f;
    bool useSpeak = false;
    // The dialog has an OK button ("continue").
    bool withOk = false;
    std::vector<TutorialArrow> arrows;
    // A click anywhere continues.
    bool continueWithoutButton = false;
    // A copy of the text table's text, so that a step's parameters stay its own.
    std::unique_ptr<TText> text;
    // 1 right, 0 left.
    int orientation = 1;
    // The anchor of the avatar and the dialog.
    IPoint dialogPosition;
    // The avatar and dialog of the step before hide completely first.
    bool needSwitch = true;
    TutorialDurations timers;
    // The talking face, or none when its description cannot be read.
    bool hasAvatar = false;
    std::string avatarName;
    std::unique_ptr<Portrait> portrait;
};
