#include "ISpy/ISpyConstEffect.h"

#include "Core/Log.h"

namespace {

const Core::XmlNode* Attributes(const Core::XmlNode* picture)
{
    return picture ? picture->first_node("attributes") : nullptr;
}

} // namespace

ISpyConstEffect::ISpyConstEffect(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board),
      container(Core::GetStringAttr(Attributes(picture), "eff_name"), Core::GetStringAttr(picture, "objectId"))
{
    const Core::XmlNode* attributes = Attributes(picture);
    behind = Core::GetStringAttr(attributes, "back") == "true";
    effectPos = FPoint(Core::GetFloatAttrOr(attributes, "x", 0.0f), Core::GetFloatAttrOr(attributes, "y", 0.0f));
    if (container.name.empty())
        Core::LogError("ISpyField", "the constant effect \"" + objectId + "\" has no \"eff_name\": it shows only its picture");
    runningEffect = container.Start(effectPos);
}

void ISpyConstEffect::DrawTexture()
{
    if (behind) {
        container.effects.DrawAll();
        ISpyItem::DrawTexture();
    } else {
        ISpyItem::DrawTexture();
        container.effects.DrawAll();
    }
}
