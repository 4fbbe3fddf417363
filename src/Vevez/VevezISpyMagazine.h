#pragma once
// A vevez item with a shadow under it, found as any item is.
#include "Vevez/VevezISpyItem.h"

class VevezISpyMagazine : public VevezISpyItem
{
public:
    explicit VevezISpyMagazine(const Core::XmlNode* element);

    bool MouseDown(const IPoint& mouse) override;
    void SaveSettings(TiXmlElement* element) const override;
    void DrawItem() override;

    math::Vector3 shadowOffset;
    std::string shadowTextureId;
    Render::Texture* shadowTexture = nullptr;
};
