#pragma once
// The gate in a wall or a coop door: an animation whose frame 0 shows it shut
// and frame 10 open. It opens by itself when an allowed person comes near,
// stays open while one is near or its hold time runs, closes again, obeys
// the open, close and trigger messages, and drops into place when bought.
#include <memory>
#include <string>

#include "Scene/GardenObject.h"

namespace Render {
class StreamingAnimation;
}

class WallGate : public GardenObject
{
public:
    static constexpr int kClosed = 0;
    static constexpr int kOpening = 1;
    static constexpr int kOpen = 2;
    static constexpr int kClosing = 3;
    static constexpr int kOpenFrame = 10;

    WallGate(const Core::XmlNode* element, const std::string& name);
    ~WallGate() override;

    void Draw() override;
    // A bought gate falls into place open during the first third of its
    // progress, then swings shut.
    void DrawAppearing() override;
    // Only while the gate is closing.
    void DrawAura(float time) override;
    void DrawBlink() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // With an aura picture: under the mouse on its opaque pixels.
    void MouseMove(const IPoint& point) override;
    // A fixed square, 200 right of and above the position.
    IRect GetRect() const override;
    // The opening and closing messages, then the base (and so the children).
    void AcceptMessage(const Message& message) override;
    // Open at frame 10; a pause of -1000 reuses the pause given last time.
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    // The character's position is at most the field radius from the centre.
    bool IsInField(const GardenObject* character) const;
    // Farther than the radius; a missing character is outside.
    bool IsOutsideField(const GardenObject* character) const;

    // The persons that work the gate, in the order they are tried: the
    // farmer, Tom, the dog, Linda; null for one that does not exist.
    virtual const GardenObject* CurrentPerson(int order) const;

    int gateState = kClosed;
    std::string openSound = "Gate1";
    std::string closeSound = "Gate2";
    std::shared_ptr<Render::StreamingAnimation> animation;
    float auraAlpha = 1.0f;
    IPoint fieldCentre;
    int fieldRadius = 0;
    // Seconds since creation; drives the blink.
    float time = 0.0f;
    // While above 0 the gate does not close by itself.
    float holdTimer = 0.0f;

    static constexpr int kPersonCount = 4;

private:
    void StartOpening();
    void StartClosing();
    // Opening and closing run the animation; at its end the gate rests.
    void RunAnimation(float dt);
    // The first allowed person, in order, inside the field.
    bool AllowedPersonInField() const;
    // The current frame with its lower left corner at the point.
    void DrawFrameAt(float atX, float atY) const;
};
