/*
 * Loads, saves and samples a group of segments. Queries about one segment go through list(), which
 * turns the chosen index into one of the lists or none, and segment(), which adds the bounds
 * check, so a bad index yields a neutral value. Loading and saving cover all the lists, whichever
 * is chosen. The free flag matters only to availability and to the steps, not to the other picks.
 */
#include "Scene/PointSet.h"

#include <algorithm>

#include <tinyxml.h>

#include "Core/StringUtils.h"
#include "Scene/SceneXml.h"
#include "math/Random.h"

namespace {

const char* const kLogTitle = "PointSet";
const char* const kListNames[PointSet::kListCount] = {"Point0", "Point1", "Point2", "Point3", "Point4", "Point5"};

// The length is passed along because a rapidxml name need not end in a zero; nodes that are not
// elements fail the type test.
bool IsElement(const Core::XmlNode* node, const char* name)
{
    return node->type() == rapidxml::node_element && std::string(node->name(), node->name_size()) == name;
}

} // namespace

void PointSet::Load(const Core::XmlNode* node)
{
    // The reset comes before the null check, so a set loaded again keeps nothing of its earlier
    // contents.
    free = false;
    lastPick = 0;
    number = Core::StrToInt(Scene::RequiredAttr(node, "Number", kLogTitle));
    name.clear();
    otherPurchase.clear();
    for (auto& l : lists)
        l.clear();
    listIndex = 0;
    if (!node)
        return;
    Core::ReadXmlAttribute(node, "name", name);
    for (const Core::XmlNode* child = node->first_node(); child; child = child->next_sibling()) {
        if (IsElement(child, "OtherPurchase")) {
            otherPurchase.push_back(Core::StrToInt(Scene::RequiredAttr(child, "num", kLogTitle)));
            continue;
        }
        for (int k = 0; k < kListCount; ++k) {
            if (IsElement(child, kListNames[k])) {
                lists[k].emplace_back();
                lists[k].back().Load(child);
            }
        }
    }
}

void PointSet::Save(TiXmlElement* parent) const
{
    TiXmlElement* element = parent->LinkEndChild(new TiXmlElement("Points"))->ToElement();
    if (!name.empty())
        element->SetAttribute("name", name);
    element->SetAttribute("Number", number);
    // Purchases are written first and the lists in index order, so a round trip keeps the order
    // within each list but not how the elements were mixed.
    for (int num : otherPurchase) {
        TiXmlElement* other = element->LinkEndChild(new TiXmlElement("OtherPurchase"))->ToElement();
        other->SetAttribute("num", num);
    }
    for (int k = 0; k < kListCount; ++k) {
        for (const PointSegment& s : lists[k])
            s.Save(element->LinkEndChild(new TiXmlElement(kListNames[k]))->ToElement());
    }
}

const std::vector<PointSegment>* PointSet::list() const
{
    return listIndex >= 0 && listIndex < kListCount ? &lists[listIndex] : nullptr;
}

std::vector<PointSegment>* PointSet::list()
{
    return listIndex >= 0 && listIndex < kListCount ? &lists[listIndex] : nullptr;
}

const PointSegment* PointSet::segment(int i) const
{
    const std::vector<PointSegment>* l = list();
    if (!l || i < 0 || i >= static_cast<int>(l->size()))
        return nullptr;
    // The pointer holds only until the list grows or shrinks.
    return &(*l)[static_cast<std::size_t>(i)];
}

std::string PointSet::DisplayName() const
{
    return name + "_" + Core::IntToString(number);
}

bool PointSet::IsAvailable() const
{
    return free && Count() > 0;
}

int PointSet::Count() const
{
    const std::vector<PointSegment>* l = list();
    return l ? static_cast<int>(l->size()) : 0;
}

math::Vector3 PointSet::GetPoint(int i) const
{
    const PointSegment* s = segment(i);
    return s ? s->start : math::Vector3();
}

math::Vector3 PointSet::GetPoint2(int i) const
{
    const PointSegment* s = segment(i);
    return s ? s->end : math::Vector3();
}

std::string PointSet::GetPointName(int i) const
{
    const PointSegment* s = segment(i);
    return s ? s->name : std::string();
}

float PointSet::GetSegmentLength(int i) const
{
    const PointSegment* s = segment(i);
    return s ? s->Length2D() : 0.0f;
}

void PointSet::AddPoint(const math::Vector3& start, const math::Vector3& end)
{
    if (std::vector<PointSegment>* l = list())
        l->emplace_back(start, end);
}

void PointSet::RemovePoint(int i)
{
    // The check also covers a missing list, so list() can be dereferenced here; segments after i
    // move down by one index.
    if (segment(i))
        list()->erase(list()->begin() + i);
}

math::Vector3 PointSet::GetRandomPoint(int* outIndex)
{
    const int n = Count();
    int k = RandomBetween(0, n);
    // Without the n > 1 test a lone segment equal to the last pick would loop for ever. The last
    // pick is 0 after Load, so the first pick from three segments is never segment 0. It is a bare
    // index and carries over when the list in use changes.
    while (n > 1 && k == lastPick)
        k = RandomBetween(0, n);
    if (outIndex)
        *outIndex = k;
    lastPick = k;
    const PointSegment* s = segment(k);
    return s ? s->RandomPosition() : math::Vector3();
}

math::Vector3 PointSet::GetPointNear(float fraction, int i) const
{
    float low = fraction - RandomFloatBetween(0.0f, 0.15f);
    float high = fraction + RandomFloatBetween(0.0f, 0.15f);
    // The band is cut to the segment: for a fraction of 0.95, low falls between 0.8 and 0.95, and
    // a high of 1.05 becomes 1.
    low = std::max(low, 0.0f);
    high = std::min(high, 1.0f);
    // Only the list in use can hold segment i; any other index has none.
    const PointSegment* s = segment(i);
    return s ? s->RandomPositionBetween(low, high) : math::Vector3();
}

math::Vector3 PointSet::GetStepTowards(const math::Vector3& current, int i) const
{
    if (!IsAvailable())
        return current;
    const float t = RandomFloatBetween(0.2f, 0.4f);
    // The end is drawn anew on each call, so successive steps may aim at different ends.
    const bool toStart = RandomBetween(0, 2) == 0;
    if (i < 0 || i >= Count())
        i = RandomBetween(0, Count());
    const math::Vector3 target = toStart ? GetPoint(i) : GetPoint2(i);
    // A step covers 20 to 40 percent of what is left, so 100 units at 0.3 leave 70. That alone
    // would never arrive, hence a target nearer than 20 is returned outright.
    if (current.Distance(target) < 20.0f)
        return target;
    return current + (target - current) * t;
}

void SortByNumber(std::vector<PointSet>& sets)
{
    std::sort(sets.begin(), sets.end());
}
