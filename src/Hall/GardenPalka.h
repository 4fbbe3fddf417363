#pragma once
// The stick the dog fetches: after a second's wait it flies from where it
// was thrown over a curve to eight tenths of the way, hops and rolls the
// rest of the way with its shadow under it, and then lies at the target
// until the hall deletes it.
#include "Scene/GardenObject.h"
#include "SceneGraph/SplinePath.h"
#include "math/IPoint.h"

class GardenPalka : public GardenObject
{
public:
    static constexpr int kFlying = 0;
    static constexpr int kHopping = 1;
    static constexpr int kLying = 2;

    GardenPalka(const IPoint& start, const IPoint& target, int yBound);
    ~GardenPalka() override;

    void Draw() override;
    void Update(float dt) override;
    // A stick is never written into a scene file.
    void SaveSettings(TiXmlElement* element) const override;

    int phase = kFlying;
    IPoint start;
    IPoint target;
    IPoint middle;
    SceneGraph::SplinePath<float> xPath;
    SceneGraph::SplinePath<float> yPath;
    SceneGraph::SplinePath<float> turnPath;
    float stickAlpha = 0.0f;
    // Below 0 while the stick waits to be thrown.
    float progress = -1.0f;
    // Progress per second.
    float speed = 0.0f;
    int direction = 1;

private:
    void DrawPicture(const FPoint& at, float turn) const;
};
