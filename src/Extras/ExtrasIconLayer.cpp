/*
 * Loads and draws the one picture of a sign layer and moves it through its states: hidden when
 * built, fresh after Show, shown from the next Update. Create picks the class from the element's
 * type, and the subclasses reuse the texture and size helpers. A layer without a texture draws
 * nothing, measures 0 by 0 and is never hit.
 */
#include "Extras/ExtrasIconLayer.h"

#include "Core/ResourceManagerImpl.h"
#include "Extras/ExtrasIconLayerLight.h"
#include "Extras/ExtrasSetka.h"
#include "Extras/IconsLayerWithBlick.h"
#include "Render/Texture.h"

ExtrasIconLayer::ExtrasIconLayer(const Core::XmlNode* element, ExtrasIcon* owner_)
    : position(Core::GetIntAttr(element, "x"), Core::GetIntAttr(element, "y")), owner(owner_),
      mouseIgnore(Core::GetStringAttr(element, "mouseIgnore") == "true")
{
    texture = Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(element, "textureId"));
}

std::shared_ptr<ExtrasIconLayer> ExtrasIconLayer::Create(const Core::XmlNode* element, ExtrasIcon* owner)
{
    const std::string type = Core::GetStringAttr(element, "type");
    if (type == "ExtrasIcon_Layer")
        return std::make_shared<ExtrasIconLayer>(element, owner);
    if (type == "ExtrasIconLayerLight")
        return std::make_shared<ExtrasIconLayerLight>(element, owner);
    if (type == "IconsLayerWithBlick")
        return std::make_shared<IconsLayerWithBlick>(element, owner);
    if (type == "ExtrasIcon_Setka")
        return std::make_shared<ExtrasSetka>(element, owner);
    return nullptr;
}

int ExtrasIconLayer::pictureWidth() const { return texture ? texture->GetBitmapRect().width : 0; }

int ExtrasIconLayer::pictureHeight() const { return texture ? texture->GetBitmapRect().height : 0; }

void ExtrasIconLayer::drawPictureAt(IPoint at) const
{
    if (!texture)
        return;
    texture->Bind(0, 0);
    texture->DrawAt(at);
}

void ExtrasIconLayer::Draw()
{
    if (state != kHidden)
        drawPictureAt(position);
}

// An override has to call this, or its layer stays fresh and the whole sign stays deaf.
void ExtrasIconLayer::Update(float /*dt*/)
{
    if (state == kFresh)
        state = kShown;
}

bool ExtrasIconLayer::HitTest(IPoint local) const
{
    // A layer at (10, 20) asked about (15, 28) tests its own pixel (5, 8).
    const IPoint p = local - position;
    return texture && !texture->IsTransparent(p.x, p.y);
}
