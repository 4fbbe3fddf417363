#pragma once
// The letters of the farm screen: a letter arrives as a small envelope,
// waits for the player's click, opens as a 3D animation whose page is drawn
// into a render canvas (paper, photo, texts, coins and the letter's buttons),
// and when the farm screen closes it runs back while it shrinks away; then
// the hall and the farm screen hear that it has been read. The farm screen
// forwards its update, drawing and mouse here.
#include <memory>
#include <string>

#include "Core/Message.h"
#include "Interface/HandButtonList.h"
#include "Tasks/FrameMeshSet.h"
#include "Tasks/LetterCamera.h"
#include "Tasks/LetterContent.h"
#include "Tasks/LetterIcon.h"
#include "math/IPoint.h"
#include "math/Vector3.h"

class MyCursor;
class RenderCanvas;
namespace Render {
class Texture;
}

class LetterReader
{
public:
    enum State
    {
        Idle = 0,
        WaitingToArrive = 1,
        Arriving = 2,
        WaitingForClick = 3,
        Opening = 4,
        Open = 5,
        Closing = 6
    };

    static const char* const kAnimationFile;
    static constexpr float kFramesPerSecond = 24.0f;
    // The key frames the letter opens from, rests on while closing, and
    // shows open.
    static constexpr int kStartFrame = 5;
    static constexpr int kStopFrame = 31;
    static constexpr int kOpenFrame = 55;

    LetterReader();
    ~LetterReader();
    LetterReader(const LetterReader&) = delete;
    LetterReader& operator=(const LetterReader&) = delete;

    // The shapes of the animation, its rate, the camera and the shapes' place.
    void Init();
    void ResetView();

    // The letter of that name arrives after the delay, with the money that
    // came with it; in any state.
    void Show(const std::string& letterName, float delay, int money);
    // The letter after the current one in the file, or the first.
    void ShowNext(float delay);
    // Closes the letter from wherever it is.
    void Finish();
    void ResetState() { state = Idle; }

    void Update(float dt);
    void Draw();
    void MouseMove(IPoint point, MyCursor* cursor);
    // True when the press opened the waiting letter.
    bool MouseDown(IPoint point, MyCursor* cursor);
    void MouseUp(IPoint point, MyCursor* cursor);
    // The developer key I reads the current letter again.
    void AcceptMessage(const Message& message);

    bool IsBusy() const { return state == Opening || state == Open || state == Closing; }
    bool IsWaitingForClick() const { return state == WaitingForClick; }
    bool IsArriving() const { return state == WaitingToArrive || state == Arriving || state == WaitingForClick; }

    int GetState() const { return state; }
    float GetTimer() const { return timer; }
    const LetterContent& Content() const { return content; }
    const LetterIcon& Icon() const { return icon; }
    const FrameMeshSet& Shapes() const { return shapes; }
    const LetterCamera& Camera() const { return camera; }
    const HandButtonList& Buttons() const { return buttons; }
    // Null when the animation has no page to draw on.
    RenderCanvas* Canvas() const { return canvas.get(); }
    int Voice() const { return voice; }
    bool IsHovered() const { return hovered; }

    // The page as it is read, and the page as it rides on the animation,
    // with the letter's buttons at rest.
    void DrawPage();
    void DrawPageWithButtons();

private:
    void RefreshPage();
    void redrawPage(bool withButtons);
    void DrawMesh();
    void drawDeveloperLines();
    void updateWaiting(float dt);
    void updateClosing(float dt);
    void fadeVoiceOut();
    // The key frames' progress per second, in play and in the closing.
    float progressRate() const;

    int state = Idle;
    LetterContent content;
    LetterCamera camera;
    FrameMeshSet shapes;
    math::Vector3 cameraBase;
    LetterIcon icon;
    float framesPerSecond = kFramesPerSecond;
    std::unique_ptr<RenderCanvas> canvas;
    HandButtonList buttons;
    IPoint closeButtonStart{150, -160};
    float timer = 0.0f;
    float closingProgress = 0.0f;
    int money = 0;
    int voice = -1;
    // The need-click voice was asked for in this wobble (a sample that
    // cannot play is not asked for again every frame).
    bool voiceAsked = false;
    // The animation's own pictures of the photo and the page, for letters
    // that name none.
    Render::Texture* ownPhoto = nullptr;
    Render::Texture* ownPaper = nullptr;
    int stopFrame = kStopFrame;
    int openFrame = kOpenFrame;
    bool hovered = false;
};
