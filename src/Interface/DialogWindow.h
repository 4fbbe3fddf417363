#pragma once
// The speech bubble of dialogs and of the tutorial: a stretchable bubble
// with a text, a character's circular frame beside it and a pulsing hint to
// click on. It pops up, grows while its speaker talks, shrinks and fades when
// another speaker takes over and pops away; Space, Enter or a click beside
// it can stand for the tutorial's "Train-OK" button.
#include <memory>
#include <string>

#include <tinyxml.h>

#include "Core/XmlUtils.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonList.h"
#include "SceneGraph/SplinePath.h"

class Portrait;

class DialogWindow : public GUI::Widget
{
public:
    enum State
    {
        kActivating = 0,
        kDeactivating = 1,
        kActive = 2,
        kInactive = 3,
        kHiding = 4,
        kShowing = 5,
        kHidden = 6
    };

    // The window is built from its name alone: none of the base widget's
    // keys are read, only the window's own (see readKeys). A missing
    // required key is logged and takes its default.
    DialogWindow(const std::string& name, const TiXmlElement* element);
    DialogWindow(const std::string& name, const Core::XmlNode* element);
    ~DialogWindow() override;


    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // The text of the text tables (an unknown id gives the empty text), then the layout.
    void SetTextId(const std::string& id);
    void SetPos(IPoint point);
    // Only with a text: its size plus the margins and the button space, at
    // least 201 x 125.
    void UpdateLayout();
    // Pops the window up, or makes it the active speaker again, for a
    // speaking time of timeSpeak seconds; plays "TrainIn".
    void Show(float timeSpeak);
    void Hide();
    // Within the window's rectangle at its position, edges included; a
    // mirrored window's rectangle reaches leftwards from its position.
    bool IsInside(IPoint point) const;
    // The picture in nine pieces: its borders keep their pixel size, the
    // middle stretches over the rectangle.
    void DrawBubble(Render::Texture& picture, const IRect& rect);

    // ---- read by the owner and the tests
    int GetState() const { return state; }
    IPoint GetPos() const { return windowPosition; }
    int GetWidth() const { return windowWidth; }
    int GetHeight() const { return windowHeight; }
    float GetHintClock() const { return hintClock; }
    float GetButtonHintDelay() const { return buttonHintDelay; }
    float GetActiveLevel() const { return activeLevel; }
    float GetFrameScale() const { return frameScale; }
    float GetBodyScale() const { return bodyScale; }
    float GetAvatarScale() const { return avatarScale; }
    float GetAppearAlpha() const { return appearAlpha; }
    float GetShowClock() const { return showClock; }
    bool HasAvatar() const { return hasAvatar; }
    bool IsAvatarLeft() const { return avatarLeft; }
    Portrait* GetPortrait() const { return portrait.get(); }
    TText* GetText() const { return shownText; }
    HandButtonList& GetButtons() { return buttons; }

    // The publisher of the continue message.
    static const char* const kOkName;

private:
    template <class Node>
    void readKeys(const Node* element);
    template <class Node>
    void readButtons(const Node* element);
    void setupCurves();
    void updateShowOrHide(float dt);
    void updateActivation(float dt);
    void queueContinue();
    // The buttons' places count from the bottom centre of the window's
    // rectangle (mirrored with the window).
    IPoint buttonOrigin() const;
    // Scale (-1, 1, 1) when the avatar stands on the right.
    void mirror();
    void drawFrame(float shadowX, float shadowY);
    void drawHint();
    void drawButtons();

    int state = kHidden;
    bool useSpeak = true;
    float speechPause = 0.0f;
    float timeSpeak = 0.0f;
    float hintClock = -20.0f;
    float buttonHintDelay = 0.0f;
    // The talking face, built from the person and whether it holds a phone;
    // none when its description cannot be read.
    std::string avatarName;
    bool avatarPhone = false;
    std::unique_ptr<Portrait> portrait;
    Render::Texture* circleFrame = nullptr;
    Render::Texture* nextClick = nullptr;
    Render::Texture* nextClickButton = nullptr;
    IPoint bodyOffset = IPoint(-46, 34);
    bool hasAvatar = false;
    bool avatarLeft = true;
    Render::Texture* bubble = nullptr;
    Render::Texture* bubbleShade = nullptr;
    // The window's own corner and size; the base widget's stay unused.
    IPoint windowPosition = IPoint(-1, -1);
    int windowWidth = 0;
    int windowHeight = -1;
    HandButtonList buttons;
    int buttonSpace = 0;
    bool continueByKey = false;
    float showClock = 0.0f;
    float activeLevel = 1.0f;
    SceneGraph::SplinePath<float> activationCurve;
    SceneGraph::SplinePath<float> deactivationCurve;
    SceneGraph::SplinePath<float> showCurve;
    SceneGraph::SplinePath<float> popCurve;
    float frameScale = 0.0f;
    float bodyScale = 0.0f;
    float avatarScale = 0.0f;
    IPoint centre;
    float appearAlpha = 0.0f;
    // Not owned: the text tables keep it.
    TText* shownText = nullptr;
    bool framePassed = false;
    bool continueWithoutClick = false;
};
