#pragma once
// A wall telephone: while the mouse is over it in its place, its receiver
// shakes and it rings; leaving it fades the ring out. Once found it rings no
// more and its receiver stays still.
#include "ISpy/ISpyPurchase.h"

class ISpyPhone : public ISpyPurchase
{
public:
    ISpyPhone(const Core::XmlNode* picture, ISpyField* board);
    // A ring still looping when the board goes is faded out.
    ~ISpyPhone() override;

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // ---- state, in declaration order
    ItemTexturePtr receiver;
    FPoint handlePos;
    bool mouseOver = false;
    float shakeClock = 0.0f;
    float shake = 0.0f;
    float shakeMax = 0.0f;
    float shakeFreq = 0.0f;
    float receiverAngle = 0.0f; // degrees
    int voice = 0;
    FPoint pivot;

protected:
    // The sound manager's calls.
    virtual int playLoop(const std::string& name);
    virtual void fadeVoice(int id, float seconds);
};
