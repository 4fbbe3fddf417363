#pragma once
// A wall clock whose hands show the player's local time: the dial, three
// hands (pictures, or thin drawn strips), and a cap over their pivot. It
// never flies, so it is never asked for.
#include <ctime>
#include <functional>

#include "ISpy/ISpyPurchase.h"

namespace Render {
class Texture;
}

class ISpyClock : public ISpyPurchase
{
public:
    // The local time the hands show; the platform's clock unless replaced.
    using LocalClock = std::function<std::tm()>;

    struct HandAngles
    {
        float hour = 0.0f, minute = 0.0f, second = 0.0f; // degrees clockwise from twelve
    };

    ISpyClock(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void UpdateFlight(float dt) override;

    // The hands' angles at the clock's local time.
    HandAngles Angles() const;

    // ---- state, in declaration order
    FPoint handsCentre;
    Render::Texture* capTexture = nullptr; // the resource manager's "#center"
    float tilt = 0.0f;                     // degrees about the vertical axis
    ItemTexturePtr hourTexture;
    ItemTexturePtr minuteTexture;
    ItemTexturePtr secondTexture;
    ItemTexturePtr dialTexture;
    float handReach = 0.0f;
    float handScale = 1.0f;
    bool drawnHands = true;
    float handLength = 0.0f;
    bool ownDial = true;
    float frameTime = 0.0f;
    LocalClock localTime;

private:
    void drawHand(const ItemTexturePtr& picture, float length);
};
