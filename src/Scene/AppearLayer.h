#pragma once
// One layer of an appear object's arrival: it waits, reveals its picture
// (fading in, or uncovering it from one side) while it may move along a
// path, scale and turn about a centre point and launch a particle effect,
// holds until every layer of its object is shown, then lives on, fading.
#include <string>

#include "Core/EffectsContainer.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class ParticleEffect;

namespace Render {
class Texture;
}

// Points a layer moves through, each with its tangent.
using PointPath = SceneGraph::SplinePath<FPoint>;

class AppearLayer
{
public:
    enum RevealKind { Alpha, NotAlpha, FromLeft, FromRight, FromTop, FromBottom };
    enum Phase { Idle, Waiting, Appearing, Shown, Living, Done };

    // From one "Layer" element of the settings file.
    void Load(const Core::XmlNode* element);
    // Arms the layer for a new arrival.
    void Reset();
    void Update(float dt);
    // In the object's frame; nothing before the reveal starts.
    void Draw();
    bool IsShown() const { return phase == Shown; }
    bool IsDone() const { return phase == Done; }
    // Done at once without a life time, else living from now.
    void StartLife();

    Render::Texture* texture = nullptr;
    std::string effectName;
    SceneGraph::SplinePath<float> scaleCurve;
    // Degrees.
    SceneGraph::SplinePath<float> angleCurve;
    PointPath path;
    bool hasPath = false;
    // The layer's effect ends when the layer is shown.
    bool killEffectLayer = false;
    // The point of the picture it scales and turns about.
    IPoint centre;
    float pause = 0.0f;
    // Progress per second of reveal.
    float speed = 1.0f;
    // Seconds waited while waiting, 0 to 1 while revealing.
    float progress = 0.0f;
    RevealKind reveal = NotAlpha;
    Phase phase = Idle;
    FPoint position;
    FPoint pathOffset;
    EffectsContainer effects;
    // The running effect of a kill-effect layer; it belongs to effects.
    ParticleEffect* killEffect = nullptr;
    float lifeTimer = 0.0f;
    float alpha = 1.0f;
    float lifeTime = 0.0f;

private:
    void drawPicture();
    bool killEffectRuns() const;
};
