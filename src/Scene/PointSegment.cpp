/*
 * Keeps a segment's two ends and reads, writes and samples them. Load and Save mirror each other
 * attribute by attribute, and the random positions are linear blends of the ends, so they lie on
 * the segment whenever the fraction is within 0 to 1.
 */
#include "Scene/PointSegment.h"

#include <cmath>

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Core/TextFunctions.h"
#include "Scene/SceneXml.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "PointSet";

float Coordinate(const Core::XmlNode* node, const char* name)
{
    return Core::StrToFloat(Scene::RequiredAttr(node, name, kLogTitle));
}

} // namespace

PointSegment::PointSegment(const math::Vector3& start_, const math::Vector3& end_) : start(start_), end(end_) {}

void PointSegment::Load(const Core::XmlNode* node)
{
    start = math::Vector3(Coordinate(node, "x"), Coordinate(node, "y"), Coordinate(node, "z"));
    end = math::Vector3(Coordinate(node, "x2"), Coordinate(node, "y2"), Coordinate(node, "z2"));
    // Set before the read so that a segment loaded again does not keep its earlier name.
    name = "noName";
    if (node)
        Core::ReadXmlAttribute(node, "name", name);
}

void PointSegment::Save(TiXmlElement* element) const
{
    // Load restores the placeholder when the attribute is absent; an empty name differs from it
    // and is written.
    if (name != "noName")
        element->SetAttribute("name", name);
    element->SetAttribute("x", Core::FloatToStreamString(start.x));
    element->SetAttribute("y", Core::FloatToStreamString(start.y));
    element->SetAttribute("z", Core::FloatToStreamString(start.z));
    element->SetAttribute("x2", Core::FloatToStreamString(end.x));
    element->SetAttribute("y2", Core::FloatToStreamString(end.y));
    element->SetAttribute("z2", Core::FloatToStreamString(end.z));
}

math::Vector3 PointSegment::RandomPosition() const
{
    return math::lerpVector3(start, end, RandomFloatBetween(0.0f, 1.0f));
}

math::Vector3 PointSegment::RandomPositionBetween(float low, float high) const
{
    return math::lerpVector3(start, end, RandomFloatBetween(low, high));
}

float PointSegment::Length2D() const
{
    // Depth is ignored: ends (0, 0, 0) and (3, 4, 50) give 5.
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    return std::sqrt(dx * dx + dy * dy);
}
