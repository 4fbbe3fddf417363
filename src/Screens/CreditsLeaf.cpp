/*
 * Carries a leaf round its way points, one hop at a time. NextFlight builds the curves for place,
 * angle and scale from the current way point to the next, Update runs t from 0 to 1, and Draw
 * samples the three curves at that same t. At t = 1 the leaf rests at the end of its last curves
 * until NextFlight is called again.
 */
#include "Screens/Credits.h"

#include <algorithm>
#include <cmath>

#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "math/Random.h"
#include "math/Vector3.h"

namespace {

// The middle point overshoots the target along the shorter axis.
constexpr float kShortAxis = 1.9f, kLongAxis = 0.5f;

} // namespace

Credits::Leaf::Leaf(const Core::XmlNode* element)
{
    const std::string id = Core::GetStringAttr(element, "texId");
    if (id.empty())
        Core::LogError(Credits::kSettingsFile, "a leaf of \"Leaves\" has no \"texId\": it is not drawn");
    else
        texture = Core::ResourceManagerImpl::Instance().GetTexture(id);
    for (const Core::XmlNode* e = element->first_node("Pos"); e; e = e->next_sibling("Pos")) {
        points.emplace_back(Core::GetFloatAttr(e, "x"), Core::GetFloatAttr(e, "y"));
        angles.push_back(Core::GetFloatAttr(e, "angle"));
    }
    if (points.empty())
        Core::LogError(Credits::kSettingsFile, "a leaf of \"Leaves\" has no \"Pos\": it is not drawn");
    // The flight from point 0 to point 1 is built and at once set to its end. This gives Draw
    // curves to sample before the first hop; the first visible hop then starts at point 1.
    current = 0;
    NextFlight();
    t = 1.0f;
}

void Credits::Leaf::NextFlight()
{
    t = 0.0f;
    path.Clear();
    angle.Clear();
    scale.Clear();
    // The curves are left empty here, and Draw checks for the same case before it samples them.
    if (points.empty())
        return;
    const FPoint from = points[current];
    path.addKey(from);
    angle.addKey(angles[current]);
    // Wraps after the last way point: three points are visited as 0, 1, 2, 0. With a single point
    // both ends are the same, so the leaf only swells in place.
    current = (current + 1) % points.size();
    const FPoint to = points[current];
    const float dx = from.x - to.x, dy = from.y - to.y;
    // From (100, 0) to (0, 20), dx is 100 and dy is -20, so the middle key is (50, 38): halfway
    // along x, but 18 beyond the target in y.
    if (std::fabs(dy) <= std::fabs(dx))
        path.addKey(FPoint(from.x - kLongAxis * dx, from.y - kShortAxis * dy));
    else
        path.addKey(FPoint(from.x - kShortAxis * dx, from.y - kLongAxis * dy));
    path.addKey(to);
    angle.addKey(angles[current]);
    path.CalculateGradient(false);
    angle.CalculateGradient(false);
    scale.addKey(1.0f);
    scale.addKey(RandomFloatBetween(1.2f, 1.4f));
    scale.addKey(1.0f);
    scale.CalculateGradient(false);
}

void Credits::Leaf::Update(float dt)
{
    // Stops exactly at 1, so a long step cannot sample the curves past their last key.
    if (t < 1.0f)
        t = std::min(1.0f, t + dt);
}

void Credits::Leaf::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || !texture || points.empty())
        return;
    const FPoint where = path.getGlobalFrame(t);
    const float s = scale.getGlobalFrame(t);
    device->PushMatrix();
    device->Translate(math::Vector3(where.x, where.y, 0.0f));
    device->Rotate(math::Vector3(0.0f, 0.0f, 1.0f), angle.getGlobalFrame(t));
    device->Scale(s, s, 1.0f);
    // Shifting the picture by half its size puts its middle on the origin, so the rotation and
    // scale above act about the centre.
    texture->DrawAt(IPoint(-texture->bitmapWidth() / 2, -texture->bitmapHeight() / 2));
    device->PopMatrix();
}
