/*
 * Draws a rolling body and its turning wheels at their place on the track. The constructor reads
 * the wheels and notes faults: one lacking data clears whole, one of radius 0 holds the item
 * still. Update lets the base move the item first, then derives the shake from the distance
 * rolled. DrawTexture works in one shifted frame, so body and wheels share the displacement and
 * the shake.
 */
#include "ISpy/ISpyRoll.h"

#include <cmath>

#include "Core/Log.h"
#include "ISpy/ItemAttributes.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

const float kPi = 3.1415927f;
const math::Vector3 kZAxis(0.0f, 0.0f, 1.0f);

} // namespace

RollWheel::RollWheel(const Core::XmlNode* element, ISpyField* board) : field(board)
{
    pivot = math::Vector3(Core::GetFloatAttr(element, "x"), Core::GetFloatAttr(element, "y"), 0.0f);
    // Tells of the attributes only: without a board the texture stays empty, yet whole can end up
    // true and Draw returns early.
    whole = Core::HasAttr(element, "radius");
    radius = Core::GetFloatAttr(element, "radius");
    if (Core::HasAttr(element, "texture") && board)
        texture = board->GetItemTexture(Core::GetStringAttr(element, "texture"));
    whole = whole && Core::HasAttr(element, "texture");
}

// The angle follows from the place on the track, not from a running sum, so rolling back turns the
// wheel back. With radius 50, a distance of 157.08 gives -180 degrees.
void RollWheel::Draw(float rolled) const
{
    if (!texture)
        return;
    const IRect r = texture->GetTextureRect();
    const math::Vector3 half(float(r.width) / 2.0f, float(r.height) / 2.0f, 0.0f);
    Render::device->PushMatrix();
    Render::device->Translate(pivot);
    // The pivot is the top left corner of the wheel's picture; shifting by half its size and back
    // makes it turn about its centre.
    Render::device->Translate(half);
    // A wheel of no radius would turn without end; the item reports it and
    // keeps it still.
    if (radius != 0.0f)
        Render::device->Rotate(kZAxis, -rolled * 180.0f / (kPi * radius));
    Render::device->Translate(-half);
    texture->Draw(0, 0);
    Render::device->PopMatrix();
}

ISpyRoll::ISpyRoll(const Core::XmlNode* picture, ISpyField* board) : ISpyRollingItem(picture, board)
{
    const Core::XmlNode* attributes = picture ? picture->first_node("attributes") : nullptr;
    if (!attributes)
        return;
    vibration = Core::GetFloatAttrOr(attributes, "vibration", 0.0f);
    vibrationScale = Core::GetFloatAttrOr(attributes, "vibration_scale", 1.0f);
    for (const Core::XmlNode* wheel = attributes->first_node("koleso"); wheel; wheel = wheel->next_sibling("koleso")) {
        wheels.emplace_back(wheel, board);
        if (!wheels.back().whole) {
            Core::LogError("ISpyField", "a wheel of the picture \"" + objectId +
                                            "\" has no \"texture\" or \"radius\": it makes no item");
            whole = false;
        } else if (wheels.back().radius == 0.0f) {
            holdStill("a wheel of radius 0");
        }
    }
}

ISpyRoll::~ISpyRoll() = default;

void ISpyRoll::Update(float dt)
{
    ISpyRollingItem::Update(dt);
    shake = vibration * std::sin(vibrationScale * Rolled());
}

void ISpyRoll::DrawTexture()
{
    const FPoint p = Displacement();
    Render::device->PushMatrix();
    Render::device->Translate(p.ToVector3());
    Render::device->Translate(math::Vector3(0.0f, shake, 0.0f));
    if (texture)
        texture->Draw(0, 0);
    const float rolled = Rolled();
    for (const RollWheel& wheel : wheels)
        wheel.Draw(rolled);
    Render::device->PopMatrix();
}
