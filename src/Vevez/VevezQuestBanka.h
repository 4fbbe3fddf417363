#pragma once
// The hint jar at the right end of the vevez game's counter panel: a click on
// the ready jar asks the shop where an unfound item is and lets its
// butterfly fly there, after which the jar charges for 30 seconds. It also
// carries the cursor changes of the game's hammer. The controller owns it,
// updates and draws it in the panel's frame and hands it its mouse and most
// of its messages.
#include <string>

#include "Core/EffectsContainer.h"
#include "Core/Message.h"
#include "Vevez/VevezButterfly.h"
#include "Vevez/VevezQuestBankaCover.h"
#include "math/IPoint.h"

class ParticleEffect;
namespace Render {
class Texture;
}

class VevezQuestBanka
{
public:
    enum Mode { ModeISpy = 0, ModeQuest = 1, ModeVevezISpy = 2 };
    enum State { Charging = 0, Opening = 1, Ready = 2, Releasing = 3, Away = 4 };
    enum CursorMode { CursorNormal = 0, CursorHammer = 1, CursorChanging = 2 };

    // Ready, with the butterfly fluttering inside.
    VevezQuestBanka();
    ~VevezQuestBanka();
    VevezQuestBanka(const VevezQuestBanka&) = delete;
    VevezQuestBanka& operator=(const VevezQuestBanka&) = delete;

    // "ispy", "quest" or "vevez_ispy"; another name keeps the mode. Resets.
    void SetMode(const std::string& name);
    // Ready and full, the butterfly fluttering inside.
    void Reset();
    // The butterfly gone, the jar charging for 30 seconds.
    void Recharge();
    void Update(float dt);
    // In the panel's frame.
    void Draw();
    // Screen points; the jar stands at a fixed place of the screen.
    void MouseMove(const IPoint& point);
    // Whether the butterfly was let go.
    bool MouseDown(const IPoint& point);
    void AcceptMessage(const Message& message);
    bool IsHovered() const { return hovered; }
    int GetState() const { return state; }

    int mode = ModeISpy;
    int state = Ready;
    Render::Texture* back = nullptr;
    Render::Texture* front = nullptr;
    // Loaded with the others; the jar never draws it.
    Render::Texture* open = nullptr;
    Render::Texture* shadow = nullptr;
    Render::Texture* light = nullptr;
    float time = 0.0f;
    float duration = 1.0f;
    VevezQuestBankaCover lid;
    VevezButterfly butterfly;
    bool hovered = false;
    EffectsContainer effects;
    // One of effects while it runs.
    ParticleEffect* glow = nullptr;
    int cursorMode = CursorNormal;
    int nextCursorMode = CursorNormal;
    // Seconds until cursorMode becomes nextCursorMode.
    float cursorDelay = 0.0f;

private:
    // The cursor type the jar's cursor mode shows when the mouse is not
    // over it; -1 while a change runs.
    int restingCursorType() const;
    void setCursorType(int type) const;
};
