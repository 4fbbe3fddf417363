#pragma once
// A hanging thing that swings: a lantern, or a cabbage or an aubergine on its
// stalk. It sways in the wind, is pushed by the mouse passing over it, swings
// back like a damped pendulum, and lights up or goes dark when clicked.
#include <string>

#include "Core/EffectsContainer.h"
#include "Scene/EffectEmitter.h"
#include "Scene/GardenStandartObject.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

class VevezDynamicLantern : public GardenStandartObject
{
public:
    // The tuning of the kind: the widest swing a push may give (degrees),
    // how strongly and how far the mouse pushes, the speed's divisor per
    // update and the sway's angular frequency (radians per second).
    VevezDynamicLantern(const Core::XmlNode* element, const std::string& name, float maxTouchAngle, float pushFactor,
                        float pushLimit, float damping, float windFrequency);
    ~VevezDynamicLantern() override;

    // Not for the lantern itself; for a child under the mouse.
    bool IsClickSoundEnabled() const override;
    void Draw() override;
    // Grows with an overshoot; the last scale stays afterwards.
    void DrawAppearing() override;
    void DrawAura(float time) override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // Toggles the light; never takes the click.
    bool MouseDown(const IPoint& point) override;
    // Pushes the lantern by the mouse's sideways travel.
    void MouseMove(const IPoint& point) override;
    // "AddBroken" and "SetWindVector"; nothing is passed on.
    void AcceptMessage(const Message& message) override;
    // Starts a small swing and turns the light off.
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    // Degrees: the wind's sway plus the swing.
    float DrawAngle() const;

    bool mirrored = false;
    // Radians.
    float phase = 0.0f;
    IPoint lastMouse;
    FPoint wind;
    float maxWindAngle = 10.0f;
    float windFrequency;
    float maxTouchAngle;
    float pushFactor;
    float pushLimit;
    float damping;
    bool rotationDisabled = false;
    // Degrees and degrees per second.
    float swing = 0.0f;
    float speed = 0.0f;
    float stiffness = 2000.0f;
    SceneGraph::SplinePath<float> appearCurve;
    bool lit = false;
    EffectEmitter lightEmitter;
    EffectEmitter lightEmitter2;
    EffectsContainer lightEffects;

private:
    // The mouse point moved to the picture's hanging point.
    IPoint Shifted(const IPoint& point) const;
    bool InArea(const IPoint& shifted) const;
    // Flips the picture within its own width.
    void Mirror() const;
    void PutOutLights();
};
