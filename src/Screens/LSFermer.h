#pragma once
// The farmer of the load screen: a cut-out figure of body, head, hand,
// finger, scarf, smile and face overlays and a pair of eyes. He breathes,
// swings his scarf, sways his head and swings his hand, wags a finger,
// smiles in turns, blinks and watches the butterfly; the pointer on his
// finger or head and clicks on the screen make him react, and when the
// butterfly lands on his hand he waves it off at once or holds it for four
// seconds with a slow nod and then flips it off. While the game loads he
// only breathes, swings his scarf, bobs his hand and blinks.
#include <vector>

#include "GUI/CrossFadePicture.h"
#include "GUI/GridMesh.h"
#include "Screens/LSEyes.h"
#include "Screens/LSSprite.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class LSFermer : public LSSprite
{
public:
    enum State {
        Sway = 0,         // the head sways
        Swing = 1,        // the hand swings
        SwayAndSwing = 2, // both
        Holding = 3,      // the butterfly rests on his hand
        Waving = 4,       // he waves it off
        Wagging = 6,      // the finger wags
        Touched = 7,      // the pointer is on his head
        Idle = 8,
    };

    // The sprite's keys for the body; "Shift" moves him as a whole; "Eyes";
    // every "Smile" and "Face" overlay in order; "LeftHand", "Head",
    // "Finger" and "Scarf" ("texID", "x", "y"; the scarf's "dx" its swing
    // in degrees).
    explicit LSFermer(const Core::XmlNode* element);

    // Once loading has ended.
    void Update(float dt) override;
    // While the game loads, in place of the update.
    void UpdateLoading(float dt);
    void Draw() override;
    // The finger starts him wagging, the head (once per idle choice) his
    // touched look, both only while he is idle.
    void TrackMouse(const IPoint& mouse) override;

    // Where the butterfly is, for the eyes when they watch it.
    void LookAt(const IPoint& point);
    void Blink();
    // True: the second smile for 3 to 5 s; false: the first for 5 to 10 s.
    void SetSmile(bool smiling);
    // The butterfly has landed on his hand: true sends it off at once. While
    // he sways or swings he does not mind it; otherwise he waves it off or,
    // on the other side of a coin, holds it and flips it off later.
    bool OfferHand(bool landed);

    // Vertices of the body's grid that breathe, and by which share.
    struct BreathingVertex
    {
        int column, row;
        float divisor;
    };
    static const BreathingVertex kBreathingVertices[9];

    Render::Texture* head = nullptr;
    Render::Texture* leftHand = nullptr;
    Render::Texture* finger = nullptr;
    Render::Texture* scarf = nullptr;
    std::vector<Render::Texture*> smiles;
    std::vector<Render::Texture*> faces;
    GUI::CrossFadePicture smile;
    GUI::CrossFadePicture face;
    LSEyes eyes;
    IPoint headPos;
    IPoint handPos;
    IPoint fingerPos;
    IPoint scarfPos;
    GUI::GridMesh bodyMesh;

    int state = SwayAndSwing;
    float breath = 0.0f;
    float scarfClock = 0.0f;
    float swaySeconds = 0.0f;
    float fastClock = 0.0f;
    float handClock = 0.0f;
    float handOffset = 0.0f;
    float headAngle = 0.0f; // degrees
    FPoint headSway;
    float fingerAngle = 0.0f; // degrees
    float waveAngle = 0.0f;
    float nodTime = 0.0f;
    float touchTime = 1.0f;

    float idleTimer = 0.0f;
    float lookTimer = 0.0f;
    float smileTimer = 5.0f;
    float wagTimer = 0.0f;
    float holdTimer = 4.0f;
    float swayCountdown = 0.0f;

    float swaySpeed = 3.33f;
    float waveSpeed = 5.0f;
    float touchSpeed = 2.0f;
    float scarfSwing = 0.0f;

    int smilePhase = 0;
    bool touchSwapped = false;
    bool headTouched = false;

private:
    void Breathe(float dt);
    void StepState(float dt);
    void StepIdle(float dt);
    void StepSway(float dt);
    void StepHolding(float dt);
    void StepWaving(float dt);
    void StepWagging(float dt);
    void StepTouched(float dt);
    void HeadSway(float dt);
    // Overlay i of its list; a list too short for its figure shows nothing.
    static void Show(GUI::CrossFadePicture& overlay, const std::vector<Render::Texture*>& pictures, std::size_t i);
    void DrawPart(Render::Texture* picture) const;
};
