/*
 * Shifts, fades and hit-tests a findable item by how far its parent box has gone. followBox() asks
 * the box through GetChildTransform and derives kindAlpha from the answer; DrawTexture uses both
 * values, while IsPointInside needs only kindAlpha. A taken child gets no shift and full alpha.
 */
#include "ISpy/ISpyBoxAnimChild.h"

#include <cmath>

#include "App/ReportAssertion.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "math/MathUtils.h"

namespace {

const float kPi = 3.1415927f;
// Below this fade the child cannot be found: its box is about 0.41 away.
const float kFindableAlpha = 0.8f;

} // namespace

ISpyBoxAnimChild::ISpyBoxAnimChild(const Core::XmlNode* picture, ISpyField* board) : ISpyPurchase(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    Core::ReadXmlAttribute(attributes, "offset_x", offset.x);
    Core::ReadXmlAttribute(attributes, "offset_y", offset.y);
    if (Core::HasAttr(attributes, "invisible"))
        invisible = Core::GetStringAttr(attributes, "invisible") == "true";
    if (parentName.empty())
        ReportAssertion("ISpyBox must have parentId!", kAssertionFailed, __FILE__, __LINE__);
}

ISpyBoxAnimChild::~ISpyBoxAnimChild() = default;

float ISpyBoxAnimChild::followBox()
{
    if (IsTaken() || !parent) {
        kindAlpha = 1.0f;
        return 0.0f;
    }
    const float gone = parent->GetChildTransform(FPoint(0.0f, 0.0f), true).z;
    // A quarter cosine wave: gone 0.4 gives 0.81, which can still be found, and 0.5 gives 0.71,
    // which cannot.
    kindAlpha = math::clamp(0.0f, 1.0f, std::cos(gone * kPi / 2.0f));
    return gone;
}

void ISpyBoxAnimChild::DrawTexture()
{
    if (!parent)
        return;
    Render::device->PushMatrix();
    // This call also refreshes kindAlpha, so it must come before the alpha is pushed.
    const float gone = followBox();
    Render::device->Translate(offset * math::clamp(0.0f, 1.0f, gone));
    Render::PushAlpha(invisible ? kindAlpha : 1.0f);
    ISpyPurchase::DrawTexture();
    Render::PopAlpha();
    Render::device->PopMatrix();
}

bool ISpyBoxAnimChild::IsPointInside(const IPoint& point)
{
    if (!parent)
        return false;
    // Read the box now rather than at the last draw, so a child of a box
    // that starts away is hidden before its first frame too.
    followBox();
    // alwaysHit lifts the fade limit only; the point must still pass the item's own test.
    return (kindAlpha > kFindableAlpha || alwaysHit) && ISpyItem::IsPointInside(point);
}

IPoint ISpyBoxAnimChild::GetEffectPosition() { return ISpyItem::GetEffectPosition(); }

ISpyItemPtr MakeBoxAnimChild(const Core::XmlNode* element, ISpyField* board)
{
    // The constructor has already reported an empty parent name; on the empty return the shared
    // pointer frees the child.
    auto child = boost::shared_ptr<ISpyBoxAnimChild>(new ISpyBoxAnimChild(element, board));
    if (child->parentName.empty())
        return ISpyItemPtr();
    return child;
}
