#pragma once
// A findable item that plays a particle effect, and a sound, when the mouse
// rests on it or clicks it: the effect may hide the picture while it runs,
// fade out when the mouse leaves, or freeze after a while under the mouse.
#include <string>

#include "ISpy/ISpyPurchase.h"
#include "ISpy/ItemEffectContainer.h"

class ISpyClickEffect : public ISpyPurchase
{
public:
    enum Trigger { Hover = 1, Click = 2 };

    ISpyClickEffect(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    // Never takes the click: it goes on to the board.
    bool MouseDown(const IPoint& point) override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    void AcceptMessage(const Message& message) override;

    // ---- state, in declaration order
    float pauseTimer = 0.0f;
    bool mouseOver = false;
    float pauseAfter = -1.0f; // "pause"
    float cooldown = 0.0f;
    std::string soundName;
    ItemEffectContainer container;
    ParticleEffect* runningEffect = nullptr; // the container's
    FPoint effectPos;
    float finishTime = 0.0f;
    bool withEnd = false;
    float endTimer = 0.0f;
    float delay = 0.5f;
    float sinceStart = 0.4f;
    int trigger = Hover;
    bool showPicture = true;
    float timeForStart = 0.0f;
    float hoverTimer = 0.0f;
    bool hoverStarted = false;

protected:
    // A fresh copy of the effect at effectPos, and the sound.
    void startEffect();
    bool effectRunning() const { return container.effects.IsEffectActive(runningEffect); }
};
