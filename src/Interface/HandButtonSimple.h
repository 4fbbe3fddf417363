#pragma once
// The three-picture hand button: normal, active under the mouse and pressed,
// cross-faded into one another; it plays its sounds, steers the cursor,
// reports "down", "press" and "up" under its name and can blink.
#include <memory>
#include <string>

#include "GUI/CrossFadePicture.h"
#include "Interface/HandButton.h"

class HandButtonSimple : public HandButton
{
public:
    // The three pictures belong to the resource manager; each is switched to
    // bilinear filtering.
    HandButtonSimple(const std::string& name, const void* owner, IPoint centre, Render::Texture* normal,
                     Render::Texture* active, Render::Texture* pressed);
    ~HandButtonSimple() override;

    bool MouseDown(const IPoint& mouse) override;
    void MouseMove(const IPoint& mouse, bool* taken) override;
    void MouseUp(const IPoint& mouse) override;
    void Update(float dt) override;
    void Layout(const IPoint& offset, float scale) override;
    // The normal picture's size; (0, 0) without one.
    IPoint GetSize() override;
    void SetTextures(Render::Texture* normal, Render::Texture* active, Render::Texture* pressed) override;
    // With on: the phase starts at `start` and runs at `speed` per second;
    // each cycle shows the button for (gap + 1) / speed seconds and hides it
    // for 1 / speed. With on false the running cycle ends shown and the
    // blink stays stopped. The count and the extra values are not used.
    void SetBlink(bool on, float speed, float gap, float start, int count, float extraF, int extraA,
                  int extraB) override;

    // MouseUp, answering whether it reported "press" and "up".
    bool MouseUpClicked(const IPoint& mouse);

    // The picture shown now (the hover test reads its pixels), and the one
    // it shows once its cross-fades are done.
    Render::Texture* GetShownTexture() const;
    Render::Texture* GetTargetTexture() const { return picture->targetTexture(); }
    bool IsBlinkHidden() const { return blinking && blinkPhase > 0.0f && blinkPhase < 1.0f; }

protected:
    // The normal picture's top-left corner in the owner's coordinates.
    IPoint corner() const;
    void layOutScreenRect(const IPoint& offset, float scale);
    // The mouse is elsewhere (or taken by another button).
    void leave();

    std::unique_ptr<GUI::CrossFadePicture> picture;
    Render::Texture* normal;
    Render::Texture* active;
    Render::Texture* pressedTexture;
    bool blinking = false;
    float blinkPhase = -1.0f;
    float blinkSpeed = 1.0f;
    float blinkRestart = 0.0f;
    bool blinkRepeat = false;
    // A blink stopped by SetBlink(false): leaving the button does not start
    // it repeating again.
    bool blinkStopped = false;
};
