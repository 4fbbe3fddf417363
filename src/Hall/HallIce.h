#pragma once
// The block of ice in the hall, a streaming animation from closed (frame 0)
// to open (frame 10): it opens after a short delay and closes when told,
// and a bought one comes into view open and then closes.
#include <memory>

#include "Scene/VevezAppearObject.h"

namespace Render {
class StreamingAnimation;
}

class HallIce : public VevezAppearObject
{
public:
    static constexpr int kOpening = 0;
    static constexpr int kOpen = 1;
    static constexpr int kClosing = 2;
    static constexpr int kClosed = 3;

    // The animation is the one its "texID" names.
    HallIce(const Core::XmlNode* element, const std::string& name);
    ~HallIce() override;

    void Draw() override;
    void DrawAura(float time) override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // "IceOpen", "IceClose" and "IceTrigger" (open a closed ice, close an
    // open one, leave a moving one alone); nothing else.
    void AcceptMessage(const Message& message) override;
    // A pause other than -1000 becomes the buy pause.
    void StartBuying(bool buying, float pause) override;
    // The appear object's settings are saved as they are, "texID" among
    // them, so that a saved ice still names its animation.

    float openDelay = 0.0f;
    int state = kClosed;
    std::shared_ptr<Render::StreamingAnimation> animation;

private:
    void SetFrame(int frame);
    void DrawFrame();
};
