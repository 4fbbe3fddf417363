#pragma once
// What the hall's lantern and pendulum share: they hang from a pivot, sway
// in the wind, swing like a damped pendulum when the mouse brushes them, and
// light an effect that swings with them when clicked. Each kind says how it
// differs (its gravity, its hover, how it reads its flags).
#include <string>

#include "Core/EffectsContainer.h"
#include "Scene/VevezAppearObject.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class ParticleEffect;

namespace Render {
class Texture;
}

class HallSwingingFitting : public VevezAppearObject
{
public:
    // The constants of the hall's factory in its order: the widest angle a
    // push may give (degrees), the push per pixel of mouse travel, the
    // largest push, the speed's divisor per update and the sway's angular
    // frequency. A kind whose flags count only with the value "true" says
    // so with flagsNeedTrue.
    HallSwingingFitting(const Core::XmlNode* element, const std::string& name, float maxTouchAngle,
                        float touchGain, float touchLimit, float damping, float swaySpeed, float gravity,
                        bool flagsNeedTrue);
    ~HallSwingingFitting() override;

    void DrawAura(float time) override;
    void SaveSettings(TiXmlElement* element) const override;

    // Degrees: the wind's sway plus the swing.
    float DrawAngle() const;

    bool mirrored = false;
    bool hasExtraPicture = false;
    bool randomPush = false;
    IPoint extraPosition;
    Render::Texture* extraPicture = nullptr;
    std::string extraPictureId;
    // Points into lightEffects while the light burns.
    ParticleEffect* runningEffect = nullptr;
    std::string effectName;
    IPoint effectPosition;
    EffectsContainer lightEffects;
    // Radians.
    float phase = 0.0f;
    IPoint lastPointer;
    FPoint wind;
    float maxWindAngle = 10.0f;
    float swaySpeed;
    float maxTouchAngle;
    float touchGain;
    float touchLimit;
    float damping;
    bool rotationDisabled = false;
    // Degrees and degrees per second.
    float angle = 0.0f;
    float speed = 0.0f;
    float gravity;

protected:
    // The swing of one update, unless rotation is off.
    void Swing(float dt);
    // The pointer moved to the picture's hanging point, and whether that
    // point lies on the picture hung at the pivot (edges included).
    IPoint Shifted(const IPoint& pointer) const;
    bool InHitRect(const IPoint& shifted) const;
    // The mouse's push on the picture: its sideways travel since the last
    // pointer, within the touch limit, and a random share more when asked.
    void Push(const IPoint& shifted);
    // Every move ends with the speed limit and the pointer kept.
    void EndMove(const IPoint& shifted);
    // A click on the picture lights the effect, a second one ends it; both
    // play "LightOn". Not while buying.
    void ToggleLight(const IPoint& shifted);
    // The appearing, in the object's frame.
    void DrawArriving();
    // The extra picture, then the picture and its light swung about the
    // pivot.
    void DrawHanging();
    // Flips the picture within its own width when mirrored.
    void Mirror() const;
};
