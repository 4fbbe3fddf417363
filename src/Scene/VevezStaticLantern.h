#pragma once
// The still sibling of the swinging lantern: a standard purchase picture
// that can be drawn flipped within its own place.
#include "Scene/GardenStandartObject.h"

class VevezStaticLantern : public GardenStandartObject
{
public:
    VevezStaticLantern(const Core::XmlNode* element, const std::string& name);
    ~VevezStaticLantern() override;

    void Draw() override;
    void UpdateBuying(float dt) override;
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    // Any "mirror" attribute, whatever its value.
    bool mirrored = false;
};
