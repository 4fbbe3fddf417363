#pragma once
// A panel picture with a chicken on it ("StatChickenPanel"): on a reset the
// chicken drops onto its spot, plays a short scripted round of standing and
// looking, jumps, and then idles with animations drawn at random, stepping
// a little left and right. Some messages make it look or jump, and the
// cursor reacts when the mouse is over it. The results screen is built on it.
#include <map>
#include <memory>
#include <string>

#include "GUI/Panel.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"

class TiXmlElement;
namespace Render {
class StreamingAnimation;
}

class StatChickenPanel : public GUI::Panel
{
public:
    // The panel's picture and mirroring; no key of its own.
    StatChickenPanel(const std::string& name, const Core::XmlNode* element);
    StatChickenPanel(const std::string& name, const TiXmlElement* element);
    ~StatChickenPanel() override;

    // Near the chicken: the cursor shows a press and the chicken clucks. The
    // click is never taken.
    bool MouseDown(IPoint point) override;
    // Near the chicken: the cursor shows it can be clicked.
    void MouseMove(IPoint point) override;
    void Draw() override;
    // The widget's reset is the chicken's: it drops in again.
    void ResetState() override { Reset(); }
    void Update(float dt) override;
    // "Reset", "FirstStartLayer", "Out"; "Music", "Sound", "Environment" or
    // data "down" make it look up.
    void AcceptMessage(const Message& message) override;

    // The fifteen animations, mirrored, then a reset. Without all of them
    // there is no chicken (logged); the panel picture still shows.
    void LoadAnimations();
    void Reset();

    // The animation shown under a name; null before the animations are loaded.
    Render::StreamingAnimation* Animation(const std::string& animationName) const;
    // Where a click or hover counts as touching the chicken.
    IPoint TouchPoint() const;

    std::map<std::string, std::shared_ptr<Render::StreamingAnimation>> animations;
    std::string current;
    std::string next;          // of the scripted round; empty: drawn at random
    int sequenceCounter = 0;   // the step of the scripted round, 20 down to 14
    IPoint offset;             // from the base point: the fall, and the steps aside
    IPoint basePoint;          // the chicken's spot, relative to the panel
    SceneGraph::SplinePath<float> fallPath; // height over the spot as the fall timer runs out
    float fallTimer = 1.0f;
    float speed = 1.0f;        // of the current animation's time

private:
    // Shows the animation from its first frame at the speed, with the next
    // one of the scripted round.
    void Show(const std::string& animationName, float newSpeed, const std::string& following);
    // Follows an animation that has ended.
    void ChooseNext();
};
