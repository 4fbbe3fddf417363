// A board item's construction from its level element, its drawing, hit test,
// per-frame update and the broadcasts it answers.
#include "ISpy/ISpyItem.h"

#include <cmath>

#include "App/GameInfo.h"
#include "Core/Log.h"
#include "ISpy/CopyNodeToElement.h"
#include "ISpy/ISpyField.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "SceneGraph/ParticleEffect.h"
#include "math/Random.h"

namespace {

// Level pictures sit this far right of their corner's column in the level
// files' own frame; the editor's moves work without it.
const int kLevelPivotShift = 206;
const float kPi = 3.1415927f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

// Without a gameInfo the answer is false, so items can be built before it exists.
bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

std::string TextChildName(int language) { return "text" + std::to_string(language); }

} // namespace

// Any value of englishTexts other than 0 selects language 1, which keeps the result a valid index
// into texts.
int CurrentTextLanguage() { return englishTexts == 0 ? 0 : 1; }

ISpyItem::ISpyItem(const Core::XmlNode* picture, ISpyField* board) : element("picture"), field(board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;

    // Without a board there is no texture, and the image size used below is 0 x 0.
    if (field)
        texture = field->GetItemTexture(Core::GetStringAttr(picture, "textureId"));
    const int width = imageWidth(), height = imageHeight();

    topLeft = IPoint(Core::GetIntAttr(picture, "x"), Core::GetIntAttr(picture, "y"));
    // The pivot is the picture's centre plus the level shift: a 40 x 20 picture at (100, 50) gets
    // topLeft (100, 50) and position (326, 60).
    position = topLeft + IPoint(width / 2, height / 2) + IPoint(kLevelPivotShift, 0);

    Core::ReadXmlAttribute(picture, "angle", angle);
    Core::ReadXmlAttribute(picture, "xZoom", xZoom);
    Core::ReadXmlAttribute(picture, "yZoom", yZoom);
    // Level files give alpha as 0 to 255; the division happens only when the attribute was read,
    // so the default of 1 is not scaled down.
    if (Core::ReadXmlAttribute(picture, "alpha", alpha))
        alpha /= 255.0f;

    objectId = Core::GetStringAttr(picture, "objectId");
    alwaysHit = false;
    startPosition = position;

    const bool devMode = DevMode();
    if (devMode)
        CopyNodeToElement(picture, &element);

    if (attributes) {
        Core::ReadXmlAttribute(attributes, "type", type);
        // A "Shade" picture may name its item through "parentID"; a "shade" attribute, read next,
        // takes precedence over it.
        if (type == "Shade")
            Core::ReadXmlAttribute(attributes, "parentID", shade);
        Core::ReadXmlAttribute(attributes, "shade", shade);
        std::string parentId;
        // An item naming itself is left without a parent; bound to itself, GetChildTransform would
        // recurse without end.
        if (Core::ReadXmlAttribute(attributes, "parentID", parentId) && parentId != objectId)
            parentName = parentId;
        // An item must not be its own shadow, or it would fade on the message that announces its
        // own find.
        if (shade == objectId)
            shade.clear();
        std::string rotate;
        if (Core::ReadXmlAttribute(attributes, "rotate_with_parent", rotate))
            rotateWithParent = rotate == "true";
        groupName = Core::GetStringAttr(attributes, "gr0_name");
        customerId = Core::GetIntAttrOr(attributes, "customer_id", -1);
    }

    // The centre is the default hit point until LoadHitPoints finds others.
    hitPoints.push_back(IPoint(width / 2, height / 2));

    for (int language = 0; language < 2; ++language) {
        const std::string childName = TextChildName(language);
        const Core::XmlNode* child = picture ? picture->first_node(childName.c_str()) : nullptr;
        if (!child)
            continue;
        texts[language].clear();
        for (; child; child = child->next_sibling(childName.c_str()))
            texts[language].push_back(Core::GetStringAttr(child, "value"));
    }

    // The "name" attribute is only a fallback for language 0, used when the picture has no "text0"
    // children.
    if (Core::HasAttr(picture, "name") && texts[0].empty()) {
        const std::string name = Core::GetStringAttr(picture, "name");
        if (!name.empty())
            texts[0].push_back(name);
    } else if (devMode && !texts[0].empty()) {
        // The editor's copy carries the first of the names as its "name".
        element.SetAttribute("name", texts[0].front());
    }
}

ISpyItem::~ISpyItem() = default;

int ISpyItem::imageWidth() const { return texture ? texture->GetBitmapRect().width : 0; }

int ISpyItem::imageHeight() const { return texture ? texture->GetBitmapRect().height : 0; }

// ---- drawing

void ISpyItem::SetActive(bool) {}

void ISpyItem::DrawRaw()
{
    if (!texture)
        return;
    texture->Bind(0, 1280);
    Render::DrawRectXYWH(0, 0, texture->textureWidth(), texture->textureHeight(), 0.0f, 1.0f, 0.0f, 1.0f);
}

void ISpyItem::DrawTexture()
{
    if (!texture)
        return;
    Render::device->PushMatrix();
    texture->Draw(0, 0);
    Render::device->PopMatrix();
}

void ISpyItem::Draw()
{
    Render::device->PushMatrix();
    Render::PushAlpha(visibility * alpha);
    Render::device->Translate(FPoint(topLeft).ToVector3());
    if (!parentName.empty()) {
        const math::Vector3 shift(parentTransform.x, parentTransform.y, 0.0f);
        Render::device->Translate(shift);
        // When the child turns too, x and y act as the pivot instead of a displacement: the shift
        // is taken back after the rotation, so the point (x, y) from the corner stays put and the
        // picture swings around it. At angle 0 the two translations cancel.
        if (rotateWithParent) {
            Render::device->Rotate(kZAxis, parentTransform.z);
            Render::device->Translate(-shift);
        }
    }
    const FPoint c(position - topLeft);
    // Rotation and zoom work about the pivot, so the origin is moved there first and back
    // afterwards. The zoom divides: an xZoom of 2 draws the picture at half its width, and a zoom
    // of 0 must not occur.
    Render::device->PushMatrix();
    Render::device->Translate(c.ToVector3());
    Render::device->Rotate(kZAxis, angle);
    Render::device->Scale(1.0f / xZoom, 1.0f / yZoom, 1.0f);
    Render::device->Translate((-c).ToVector3());
    Render::device->Translate(drawOffset.ToVector3());
    DrawTexture();
    Render::device->PopMatrix();
    Render::PopAlpha();
    Render::device->PopMatrix();
    // Drawn after the matrix and the alpha are popped, so the effects neither turn nor fade with
    // the picture.
    effects.DrawAll();
}

void ISpyItem::DrawShadow() {}

// ---- input and hit test

void ISpyItem::UpdateFlight(float) {}

bool ISpyItem::MouseDown(const IPoint&) { return false; }

void ISpyItem::OnMouseMove(const IPoint&) {}

void ISpyItem::OnMessage(const Message&) {}

bool ISpyItem::IsPointInside(const IPoint& point)
{
    if (alwaysHit)
        return true;
    if (!texture)
        return false;
    const float dx = float(point.x - position.x), dy = float(point.y - position.y);
    // Undoes the angle and zoom that Draw applies about the pivot: the point is turned back by the
    // negative angle and multiplied by the zoom. With angle 0 and xZoom 2, a point 10 right of the
    // pivot is looked up 20 pixels right of it.
    const float radians = -angle * kPi / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float rx = (dx * c - dy * s) * xZoom;
    const float ry = (dx * s + dy * c) * yZoom;
    // Subtracting the corner turns the board point into picture pixels, which the transparency
    // test expects.
    const IPoint q = IPoint(int(std::lround(float(position.x) + rx)), int(std::lround(float(position.y) + ry))) -
                     topLeft;
    return !texture->IsTransparent(q.x, q.y);
}

IPoint ISpyItem::GetEffectPosition() { return position - IPoint(GetFieldOffsetX(), 0); }

void ISpyItem::MouseMove(const IPoint&) {}

// ---- update and messages

ISpyItem* ISpyItem::boundParent()
{
    if (parent)
        return parent.get();
    // Update asks for the parent each frame; the flag keeps a missing one from filling the log.
    if (!parentReported) {
        parentReported = true;
        Core::LogError("ISpyField", "the picture \"" + objectId + "\" names the parent \"" + parentName +
                                        "\", which is not on the board: it stays where it is");
    }
    return nullptr;
}

void ISpyItem::Update(float dt)
{
    // Visibility drops by dt, so a full fade takes one unit of dt; the clamp keeps a long frame
    // from pushing it below 0.
    if (fadeState == Fading && visibility > 0.001f) {
        visibility -= dt;
        if (visibility < 0.0f)
            visibility = 0.0f;
    }
    // An unbound parent leaves parentTransform as it was. A child that turns with its parent
    // passes its stored corner, the others the virtual GetTopLeft, which a kind may override.
    if (!parentName.empty())
        if (ISpyItem* bound = boundParent())
            parentTransform = bound->GetChildTransform(FPoint(rotateWithParent ? topLeft : GetTopLeft()), true);
}

void ISpyItem::AcceptMessage(const Message& message)
{
    // The data of these messages is an item's objectId, compared with the id this picture shadows.
    // A find starts a gradual fade, while the hide messages drop visibility to 0 at once.
    const bool forShade = message.getData() == shade;
    if ((message.is("OnFindISpyItem") || message.is("OnFindISpyHint")) && forShade) {
        fadeState = Fading;
    } else if ((message.is("HideShadow") || message.is("HideHintShadow")) && forShade) {
        fadeState = Fading;
        visibility = 0.0f;
    } else if (message.is("StartNotFound")) {
        // A data set without the effect simply shows none.
        if (ParticleEffect* effect = effects.AddEffect("NotFound")) {
            effect->setPosition(FPoint(GetEffectPosition()));
            effect->Reset();
        }
    }
}

bool ISpyItem::IsTaken() { return false; }

void ISpyItem::Hide() {}

bool ISpyItem::IsNeeded() { return false; }

math::Vector3 ISpyItem::GetChildTransform(const FPoint&, bool flag)
{
    if (parentName.empty())
        return math::Vector3(0.0f, 0.0f, 0.0f);
    // The question goes up the chain with this item's own corner in place of the child's point, so
    // a child gets what its carrier gets. The chain ends at an item without a parent, which
    // answers zero.
    ISpyItem* bound = boundParent();
    return bound ? bound->GetChildTransform(FPoint(GetTopLeft()), flag) : math::Vector3(0.0f, 0.0f, 0.0f);
}

IRect ISpyItem::GetRect()
{
    // The size here is the texture surface's, which can differ from the image size that places the
    // pivot.
    return texture ? IRect(topLeft, texture->textureWidth(), texture->textureHeight()) : IRect(topLeft, 0, 0);
}

IPoint ISpyItem::GetTopLeft() { return topLeft; }

IPoint ISpyItem::GetPosition() { return position; }

float ISpyItem::NudgeAngle(bool) { return 0.0f; }

// ---- the editor's move, hit points and hints

void ISpyItem::SetPosition(const IPoint& p)
{
    // The shift is taken before topLeft changes, so startPosition moves by the same amount as the
    // corner. Moving a 40 x 20 picture from (100, 50) to (110, 50) puts the pivot at (130, 60),
    // without the level shift, and adds 10 to startPosition.x.
    const IPoint shift = p - topLeft;
    topLeft = p;
    position = p + IPoint(imageWidth() / 2, imageHeight() / 2);
    startPosition += shift;
}

void ISpyItem::LoadHitPoints(const Core::XmlNode* entry)
{
    const Core::XmlNode* point = entry ? entry->first_node("PointInTex") : nullptr;
    // An entry without points leaves the present ones, so the default centre survives.
    if (!point)
        return;
    hitPoints.clear();
    for (; point; point = point->next_sibling("PointInTex"))
        hitPoints.push_back(IPoint(Core::GetIntAttr(point, "x"), Core::GetIntAttr(point, "y")));
}

std::vector<IPoint> ISpyItem::GetHintPoints() const
{
    std::vector<IPoint> points;
    points.reserve(hitPoints.size());
    for (const IPoint& p : hitPoints)
        points.push_back(topLeft + p);
    return points;
}

bool ISpyItem::RunGlitter()
{
    if (hitPoints.empty())
        return false;
    Message message("RunEffect", objectId);
    // The upper bound is excluded, so 3 points give an index from 0 to 2; the list must not be
    // empty, which the test above ensures.
    message.getVariables().setPoint("effPos", topLeft + hitPoints[RandomBetween(0, int(hitPoints.size()))]);
    message.getVariables().setString("effName", "glitter");
    if (field)
        field->AcceptMessage(message);
    // True means that a hit point existed, even when there is no board to play the effect.
    return true;
}
