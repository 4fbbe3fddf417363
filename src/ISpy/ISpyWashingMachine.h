#pragma once
// A washing machine: the mouse over it spins its drum up, it runs with its
// sound while the mouse stays, and spins down after. With "clock" a spin-up
// once started runs to the full spin. Found, it stops and falls silent.
#include "ISpy/ISpyPurchase.h"

class ISpyWashingMachine : public ISpyPurchase
{
public:
    enum Spin { Idle = 0, SpinUp = 1, Spinning = 2, SpinDown = 3 };

    ISpyWashingMachine(const Core::XmlNode* picture, ISpyField* board);
    // A sound still looping when the board goes is faded out.
    ~ISpyWashingMachine() override;

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;
    void AcceptMessage(const Message& message) override;

    // ---- state, in declaration order
    int spin = Idle;
    float phase = 0.0f;
    float amplitude = 0.0f;
    float shakeMax = 1.0f;
    float frequency = 0.0f;
    float freqMax = 1.0f;
    float timeBegin = 1.0f;
    float timeEnd = 1.0f;
    float spinUpTimer = 0.0f;
    float spinDownTimer = 0.0f;
    float drumAngle = 0.0f; // degrees
    bool clockwork = false;
    FPoint pivot;
    IPoint curMouse;
    std::string soundName;
    int voice = 0;

protected:
    // The sound manager's calls.
    virtual int playLoop(const std::string& name);
    virtual void fadeVoice(int id, float seconds);

private:
    void stop();
};
