/*
 * Fills one design's record from its catalogue element through a CatalogueXml reader, scaling both
 * prices once at construction: a price of 50 with a multiplier of 10 is stored as 500.
 */
#include "Shop/PriceTooltip.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Texture.h"
#include "Shop/CatalogueXml.h"

namespace {
constexpr int kClampAddress = 1;
}

PriceTooltip::PriceTooltip(const Core::XmlNode* element, int priceMultiplier, const std::string& owner)
{
    const CatalogueXml xml(element, owner);
    texture = Core::ResourceManagerImpl::Instance().GetTexture("#" + xml.Text("tex"), true);
    texture->SetAddressMode(kClampAddress);
    text = xml.Text("text");
    tailFactor = xml.Float("posTriangle");
    price = xml.Int("price") * priceMultiplier;
    designPrice = xml.Int("designPrice") * priceMultiplier;
}
