#pragma once
// One falling rain drop of the garden: it falls slanted onto one of the
// garden's rain points, splashes there with a particle effect chosen by the
// point's kind, and starts again at another point.
#include <vector>

#include "Core/EffectsContainer.h"
#include "Scene/GardenObject.h"
#include "math/Vector3.h"

class GardenRainDrop : public GardenObject
{
public:
    static constexpr int kFalling = 0;
    static constexpr int kSplashing = 1;

    // The points belong to the garden and must outlive the drop.
    GardenRainDrop(const std::string& name, const std::vector<IPoint>& rainPoints);
    ~GardenRainDrop() override;

    void Draw() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    void MouseMove(const IPoint& point) override;
    IRect GetRect() const override;
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    // A new fall onto a random point. Without any point the drop stays idle:
    // it neither falls nor draws.
    void Reset();
    // The splash of the current kind, by the garden's purchases.
    std::string SplashEffect() const;

    float progress = 0.0f;
    // Progress per second.
    float speed = 0.0f;
    EffectsContainer effects;
    // The drop's vertical scale.
    float thickness = 0.1f;
    int state = kFalling;
    math::Vector3 start;
    math::Vector3 target;
    int kind = 1;
    bool splashed = false;
    bool idle = false;
    const std::vector<IPoint>& rainPoints;
};
