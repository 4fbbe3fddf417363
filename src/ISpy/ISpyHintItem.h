#pragma once
// What the board's reward items share (the photo, the magnet, the extra
// hint and the coin): no customer asks for them, the player takes them by a
// click; they can be switched out of a level, the editor turns them in
// tenths of a degree, and their level element may override the angle.
#include <initializer_list>
#include <string>

#include "ISpy/ISpyPurchase.h"

class ISpyHintItem : public ISpyPurchase
{
public:
    // The findable item, then "angle" of the child "attributes" when given.
    ISpyHintItem(const Core::XmlNode* picture, ISpyField* board);

    // Placed when on, Gone when off; unlike a findable item it never tells
    // the board to hide shadows.
    void SetActive(bool on) override;
    // angle -/+ 0.1; the new angle.
    float NudgeAngle(bool decrease) override;

    bool active = true;

protected:
    // Only an active item still in its place takes a click on its picture.
    bool TakesClick(const IPoint& point);
    // The picture's middle, from its corner, halves truncated.
    IPoint Centre();
    // "RunEffect" straight to the board, which plays the effect there.
    void RunEffect(const IPoint& at, const std::string& effectName);
    // To the level widget ("ISpyField" of the layer "ISpyField"); nothing
    // when no level is shown.
    void ToLevelWidget(const Message& message);
    // The picture once more, additive and pulsing with the board's clock:
    // the tutorial points at this item.
    void DrawTutorialPulse();
    // Replaces the size curve of the find by these keys.
    void SetScaleKeys(std::initializer_list<float> keys);
    // The named trail added, placed at the centre and started; null (and
    // nothing more) when the data set has no such effect.
    ParticleEffect* StartTrail(const std::string& effectName);
    // A running trail follows the picture's middle.
    void PlaceTrail();
};
