/*
 * Turns a part about its own pivot by an angle read from its parent at each draw, so the part
 * stores no angle and cannot drift from it.
 */
#include "ISpy/ISpyCarChild.h"

#include "Core/Log.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

} // namespace

ISpyCarChild::ISpyCarChild(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    reaction = Core::GetFloatAttrOr(attributes, "reaction", 1.0f);
    pivot = FPoint(Core::GetFloatAttr(attributes, "TranslationPointX"),
                   Core::GetFloatAttr(attributes, "TranslationPointY"));
}

void ISpyCarChild::DrawTexture()
{
    Render::device->PushMatrix();
    Render::device->Translate(pivot.ToVector3());
    // With no parent set it is drawn level. A kindValue of 5 and a reaction of 0.5 turn it by 2.5
    // degrees.
    if (parent)
        Render::device->Rotate(kZAxis, parent->kindValue * reaction);
    Render::device->Translate(-pivot.ToVector3());
    if (texture)
        texture->Draw(0, 0);
    Render::device->PopMatrix();
}

ISpyItemPtr MakeCarChild(const Core::XmlNode* element, ISpyField* board)
{
    boost::shared_ptr<ISpyCarChild> child(new ISpyCarChild(element, board));
    // parentName is a member, so the child is built before the test; on failure the shared pointer
    // frees it.
    if (child->parentName.empty()) {
        Core::LogError("ISpyField", "the picture \"" + child->objectId + "\" names no parent: it makes no item");
        return ISpyItemPtr();
    }
    return child;
}
