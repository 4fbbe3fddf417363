#pragma once
// A lawn of the garden: a still picture whose purchase arrives as a swarm
// of small leaves that fly in and settle on the picture's opaque pixels,
// while the picture itself fades in as the leaves land.
#include <vector>

#include "Scene/GardenStaticTexture.h"
#include "Scene/GazoneLeaf.h"

class GardenGazone : public GardenStaticTexture
{
public:
    GardenGazone(const Core::XmlNode* element, const std::string& name);
    ~GardenGazone() override;

    // The picture at the lawn alpha, then the leaves still flying.
    void DrawAppearing() override;
    // The aura always peaks at 0.7, whatever "alphaAura" says.
    void DrawAura(float time) override;
    void UpdateBuying(float dt) override;
    // A pause other than -1000 becomes the lawn's buyPause. Children are
    // not armed.
    void StartBuying(bool buying, float pause) override;
    // Never writes "alphaAura".
    void SaveSettings(TiXmlElement* element) const override;
    // A new set of leaves on opaque pixels of the picture.
    virtual void ScatterLeaves();

    // In order; side by side in memory, as every frame walks all of them
    // twice (update, draw).
    std::vector<GazoneLeaf> leaves;
    // The picture's alpha while the lawn is bought.
    float lawnAlpha = 1.0f;
    // Leaves made by the last ScatterLeaves.
    int leafCount = 50;
};
