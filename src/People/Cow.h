#pragma once
// The cow of the cowhouse: a person that never walks and never talks. It
// stands in its place playing a random run of four animations (mooing,
// turning its head, chewing, standing), moos with a sound when clicked or
// told "CowMoo", and drops into the scene from above when it is bought.
#include <string>

#include "People/PeopleParent.h"
#include "math/FPoint.h"

class Cow : public PeopleParent
{
public:
    Cow(const Core::XmlNode* element, const std::string& name, bool inGarden);

    void Draw() override;
    // The drop-in shows through Draw; there is no appearing picture.
    void DrawAppearing() override;
    void Update(float dt) override;
    // The drop-in: hidden through the buy pause, then a fall of 400 pixels
    // into place and a moo on landing.
    void UpdateBuying(float dt) override;
    bool MouseDown(const IPoint& point) override;
    // Over the cow: x - 85 <= mouse x < x + 25, y - 60 <= mouse y < y.
    void MouseMove(const IPoint& point) override;
    void MouseUp(const IPoint& point) override;
    // (x, y, 230, 230), the position truncated.
    IRect GetRect() const override;
    // "CowMoo" moos; every other name is ignored.
    void AcceptMessage(const Message& message) override;
    Message Query(const Message& message) override;
    // The base's attributes with "type" "Cow".
    void SaveSettings(TiXmlElement* element) const override;
    void FastFinishCurrentBehaviuor(bool now) override;

    // Nothing while it moos already; otherwise it moos and turns its head
    // at once, with the sound of a click.
    void Moo();

protected:
    // The next random animation when the queue is empty.
    void ChooseAnimation();
    // The front action's run: its first timed message, then its animation;
    // true when it is done.
    bool RunFrontAction(float dt);
    void EndFrontAnimation();
    // "ClickOnCow2" on the third frame of every moo that no click sounded.
    void CueMooSound();

    FPoint _buyOffset;
    float _buyAngle = 0.0f;
    bool _mooSoundPlayed = false;
    // An action that ends with the queue empty runs the update once more;
    // this keeps that from nesting when animations end at once.
    bool _restarting = false;
};
