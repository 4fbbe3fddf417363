#pragma once
// A panel with two chickens on it ("ChickenPanel"), a fat one and a long
// one: at each reset they drop onto it and the panel bounces, then each runs
// random idle states (scratching, a few steps aside, looking about,
// standing) and sometimes they look at each other. A click ruffles the
// chicken under it; the volume sliders' messages and any press ("down")
// make them look up.
#include <array>
#include <memory>
#include <string>

#include "GUI/Panel.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"

namespace Render {
class StreamingAnimation;
}

class ChickenPanel : public GUI::Panel
{
public:
    static constexpr int kAnimationCount = 13;
    static constexpr int kStateCount = 12;
    // The states that the code names.
    enum State { kFall = 0, kGoLeft = 3, kGoRight = 4, kSee = 5, kLookAside = 6, kLookAsideAgain = 7,
                 kTousle = 9, kStroke = 10, kStand = 11 };

    struct Chicken
    {
        // Each its own copy from the resource manager, so that the two looks
        // aside of one resource play apart; null for one that is missing.
        std::array<std::shared_ptr<Render::StreamingAnimation>, kAnimationCount> animations;
        int state = kFall;
        int step = 0;       // into the state's animation sequence
        int nextState = 0;  // queued by the other chicken; 0 for none
        IPoint offset = IPoint(0, 500); // the walk (x) and the drop (y)
        IPoint chickenPos;  // its place on the panel
        float speed = 1.0f; // factor on the frame time of its animation

        // The animation of the state's current step; null when missing.
        Render::StreamingAnimation* current() const;
    };

    // The panel's keys, then the optional "ChikenFatPos" and "ChikenLongPos"
    // ("x", "y").
    ChickenPanel(const std::string& name, const Core::XmlNode* element);
    ChickenPanel(const std::string& name, const TiXmlElement* element);
    ~ChickenPanel() override;

    // The panel's answer; a press near a chicken ruffles it as well.
    bool MouseDown(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    // The drop starts again.
    void ResetState() override;
    void Update(float dt) override;
    // "Reset", "Out"; "Music", "Sound", "Environment" or data "down" make
    // the chickens look up.
    void AcceptMessage(const Message& message) override;

    // Where the chicken is drawn, in the parent's coordinates.
    IPoint ChickenPoint(const Chicken& chicken) const;

    Chicken fatChicken;
    Chicken longChicken;
    IPoint home;  // where the panel rests
    SceneGraph::SplinePath<float> bounceCurve;
    SceneGraph::SplinePath<float> dropCurve;
    float bounce = 0.0f; // runs from 1 down to 0 after the landing
    float appear = 1.0f; // runs from 1 down to 0 while the chickens drop

private:
    template <class Node>
    void readKeys(const Node* element);
    void loadAnimations(Chicken& chicken, const char* prefix, const char* const* names);
    void build();
    // Into the state from its first step, at the speed, its animation started.
    static void enter(Chicken& chicken, int state, float speed);
    void updateChicken(Chicken& chicken, Chicken& other, bool isFat, float dt);
    // The next state after the last animation of the current one ended.
    void leaveState(Chicken& chicken, Chicken& other, bool isFat);
    bool nearChicken(const Chicken& chicken, IPoint point) const;
};
