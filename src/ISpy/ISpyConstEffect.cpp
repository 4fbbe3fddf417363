/*
 * Starts one particle effect when the item is built and draws it with the picture, before or after
 * it as the element's "back" says.
 */
#include "ISpy/ISpyConstEffect.h"

#include "Core/Log.h"

ISpyConstEffect::ISpyConstEffect(const Core::XmlNode* picture, ISpyField* board)
    : ISpyPurchase(picture, board), container(picture)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    behind = Core::GetStringAttr(attributes, "back") == "true";
    effectPos = FPoint(Core::GetFloatAttrOr(attributes, "x", 0.0f), Core::GetFloatAttrOr(attributes, "y", 0.0f));
    if (container.name.empty())
        Core::LogError("ISpyField",
                       "the constant effect \"" + objectId + "\" has no \"eff_name\": it shows only its picture");
    // The effect is started at effectPos, so the position must be read first.
    runningEffect = container.Start(effectPos);
}

void ISpyConstEffect::DrawTexture()
{
    // What is drawn later covers what came before.
    if (behind) {
        container.effects.DrawAll();
        ISpyItem::DrawTexture();
    } else {
        ISpyItem::DrawTexture();
        container.effects.DrawAll();
    }
}
