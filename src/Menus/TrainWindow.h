#pragma once
// One tutorial hint that scripts show over a screen: a text in a stretchable
// speech bubble, an optional portrait beside it, pulsing arrows, an OK
// button, a skip button on a panel at the top, further buttons, a check box
// and an "aura" marking a clickable place. It pops in on its own clock,
// shares the mouse with the layer beneath and reports through the queue.
#include <memory>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonList.h"
#include "People/Portrait.h"
#include "SceneGraph/SplinePath.h"
#include "Tasks/TutorialArrow.h"
#include "math/FPoint.h"

class CheckBox;
class HandButtonSimple;

class TrainWindow : public GUI::Widget
{
public:
    // The widget's keys, "CheckBoxTarvesh", the own attributes "continue",
    // "continueWithoutButton" and "mouse_block", then ReadSettings.
    TrainWindow(const std::string& name, const TiXmlElement* element);
    TrainWindow(const std::string& name, const Core::XmlNode* element);
    ~TrainWindow() override;

    bool MouseDown(IPoint point) override;
    void MouseDoubleClick(IPoint) override {}
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int) override {}
    void Draw() override;
    void ResetState() override {}
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // The description's child elements and own attributes, in file order
    // of their table: arrows, buttons, avatar, position, text, skip, OK,
    // further buttons, appear delay, aura and field.
    void ReadSettings(const TiXmlElement* element);
    void ReadSettings(const Core::XmlNode* element);

    // The size from the text (at least 125 high, at least the minimum
    // width) and back to the configured position.
    void Layout();
    void SetTextId(const std::string& id);
    // All arrows become this one, keeping the first arrow's size.
    void SetArrow(IPoint point, const std::string& direction);
    // Until the next Layout.
    void SetPosition(IPoint point);

    // "Init": waits the appear delay, then pops in.
    void Start();
    // Plays the appearance backwards, then puts "KillMe".
    void Hide();
    // The window's rectangle from its position, reaching leftwards when the
    // portrait is on the right, as the mirrored bubble is drawn.
    bool IsInsideWindow(IPoint point) const;

    // The bound picture as a nine-cell frame over the frame rectangle,
    // measured on the window frame picture.
    void DrawFrame(Render::Texture& picture);
    void DrawArrows();

    // Degrees of an arrow pointing that way; "down" and unknown words 0.
    static float ArrowAngle(const std::string& direction);

    // ---- read by the scripts' helpers and the tests
    IPoint GetWindowPosition() const { return windowPosition; }
    IPoint GetConfiguredPosition() const { return configuredPosition; }
    int GetWindowWidth() const { return windowWidth; }
    int GetWindowHeight() const { return windowHeight; }
    int GetButtonRowHeight() const { return buttonRowHeight; }
    float GetClock() const { return clock; }
    float GetBodyScale() const { return bodyScale; }
    float GetFrameScale() const { return frameScale; }
    float GetWindowAlpha() const { return windowAlpha; }
    float GetTextAlpha() const { return textAlpha; }
    float GetArrowAlpha() const { return arrowAlpha; }
    bool IsDisappearing() const { return disappearing; }
    bool IsFinished() const { return finished; }
    bool IsPortraitLeft() const { return portraitLeft; }
    bool HasSkipButton() const { return skipButton != nullptr; }
    bool HasAura() const { return aura != nullptr; }
    IPoint GetAuraPosition() const { return auraPosition; }
    IPoint GetButtonOffset() const { return buttonOffset; }
    GUI::Widget* GetBaseWidget() const { return baseWidget; }
    TText* GetText() const { return shownText; }
    HandButtonList& GetButtons() { return buttons; }
    HandButtonSimple* GetSkipButton() const { return skipButton.get(); }
    CheckBox* GetCheckBox() const { return checkBox.get(); }
    const std::vector<IPoint>& GetArrowPositions() const { return arrowPositions; }
    const std::vector<std::string>& GetArrowDirections() const { return arrowDirections; }
    const std::vector<float>& GetArrowSizes() const { return arrowSizes; }
    const std::vector<TutorialArrow>& GetArrows() const { return arrows; }

    static const char* const kOkName;
    static const char* const kSkipName;

private:
    template <class Node>
    void construct(const Node* element);
    template <class Node>
    void readSettings(const Node* element);
    void setupPictures();
    // Scale (-1, 1, 1).
    static void mirror();
    void drawBody();
    void drawSkipPanel();
    void buildArrows();
    // The key table of "KeyPress" in developer mode.
    void devKeyPress(int key);
    void putOk();
    void sendToBase(const std::string& messageName);
    void hideQuestToolTips();
    // Offered to the layer just below the top; false without one.
    bool passDown(IPoint point);
    void passUp(IPoint point);
    void passMove(IPoint point);

    // ---- pictures (the resource manager's)
    Render::Texture* frameTexture = nullptr;
    Render::Texture* shadeTexture = nullptr;
    Render::Texture* arrowTexture = nullptr;
    Render::Texture* cancelPanel = nullptr;
    Render::Texture* circleFrame = nullptr;
    Render::Texture* aura = nullptr;

    // ---- geometry
    IPoint windowPosition = IPoint(-1, -1);
    IPoint configuredPosition = IPoint(0, 0);
    int windowWidth = 0;
    int minWidth = 0;
    int windowHeight = -1;
    float textHeight = 0.0f;
    FPoint bodyOffset = FPoint(-46.0f, 34.0f);
    IRect frameRect;
    int buttonRowHeight = 0;
    IRect fieldRect = IRect(-100, -100, 10, 10);
    IPoint buttonOffset;

    // ---- aura
    IPoint auraPosition;
    std::string scriptName;
    std::string auraName;

    // ---- arrows, three lists of one length, and the arrows drawn, made
    // from them whenever they or the layout change
    std::vector<IPoint> arrowPositions;
    std::vector<std::string> arrowDirections;
    std::vector<float> arrowSizes;
    std::vector<TutorialArrow> arrows;

    // ---- buttons
    HandButtonList buttons;
    std::unique_ptr<HandButtonSimple> skipButton;
    IPoint okPosition;

    // ---- switches
    bool skip = false;
    bool continueFlag = false;
    bool continueWithoutButton = false;
    bool mouseBlock = false;
    bool portraitLeft = true;

    // ---- portrait: whether the description has one, and the talking face
    // (none when its description cannot be read).
    bool hasPortrait = false;
    std::string portraitName;
    std::unique_ptr<Portrait> portrait;
    bool talk = false;
    float speechPause = 0.0f;
    float speechTime = 0.0f;

    // Not a child widget: the window draws it and hands it the mouse.
    std::unique_ptr<CheckBox> checkBox;
    // Not owned: the text tables keep it.
    TText* shownText = nullptr;
    // Not owned: the "Shop" or "ISpyField" widget beneath at "Init".
    GUI::Widget* baseWidget = nullptr;

    // ---- animation
    float clock = 0.0f;
    float appearDelay = 0.0f;
    float frameScale = 0.0f;
    float bodyScale = 0.0f;
    float portraitScale = 0.0f;
    float windowAlpha = 0.0f;
    float textAlpha = 0.0f;
    float arrowAlpha = 0.0f;
    float arrowStartTime = 0.0f;
    float clickDelay = 2.0f;
    bool disappearing = false;
    bool finished = false;
    bool soundPlayed = false;
    bool mouseInField = false;
    float hideStart = -1.0f;
    SceneGraph::SplinePath<float> popCurve;
    SceneGraph::SplinePath<float> bodyCurve;
};
