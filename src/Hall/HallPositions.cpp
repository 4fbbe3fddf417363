// The hall's named places: "Hall_Positions.xml" and the two lookups, a
// random point of a set and the point of a set nearest to a spot.
#include "Hall/Hall.h"

#include "App/GameInfo.h"
#include "App/ReportAssertion.h"
#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "Hall";
const char* const kSource = ".\\src\\Hall";
const char* const kPositionsFile = "Hall_Positions.xml";
// Only points nearer than this (squared pixels) count as nearest.
constexpr long long kFarthestSquared = 100000000LL;

// The answer when no point can be chosen. Its facing is 0, not the -1 that marks a point without
// one in the file.
HallPoint DefaultPoint()
{
    HallPoint point;
    point.position = IPoint(417, 256);
    point.arrow = 0;
    return point;
}

} // namespace

void Hall::LoadPositions()
{
    // Emptied before the file is opened, so a failed load leaves no places at all instead of the
    // earlier ones.
    _positions.clear();
    const DescriptionFile document(kPositionsFile, kLogTitle);
    if (!document.root())
        return;
    for (const Core::XmlNode* element = document.root()->first_node("Position"); element;
         element = element->next_sibling("Position")) {
        HallPosition position;
        position.name = Core::GetStringAttr(element, "name");
        for (const Core::XmlNode* variantNode = element->first_node("Variant"); variantNode;
             variantNode = variantNode->next_sibling("Variant")) {
            HallPositionVariant variant;
            variant.progress = Core::StrToInt(Core::GetStringAttr(variantNode, "progress"));
            for (const Core::XmlNode* setNode = variantNode->first_node("Points"); setNode;
                 setNode = setNode->next_sibling("Points")) {
                NamedPoints set;
                set.name = Core::GetStringAttr(setNode, "name");
                for (const Core::XmlNode* pointNode = setNode->first_node("Point"); pointNode;
                     pointNode = pointNode->next_sibling("Point")) {
                    HallPoint point;
                    point.position = IPoint(Core::StrToInt(Core::GetStringAttr(pointNode, "x")),
                                            Core::StrToInt(Core::GetStringAttr(pointNode, "y")));
                    // The attribute is tested first because a written 0 is a real facing and must
                    // stay distinct from a missing one.
                    point.arrow = Core::HasAttr(pointNode, "arrow")
                                      ? Core::StrToInt(Core::GetStringAttr(pointNode, "arrow"))
                                      : -1;
                    set.points.push_back(point);
                }
                variant.pointSets.push_back(set);
            }
            position.variants.push_back(variant);
        }
        _positions.emplace(position.name, position);
    }
}

// Goes from the place's name to the variant chosen for the purchase of that name, then to one set
// of points. A returned set has at least one point, which GetPosition relies on when it draws an
// index up to size - 1. The pointer leads into _positions, so it must not be kept across
// LoadPositions.
const std::vector<HallPoint>* Hall::ChoosePointSet(const std::string& positionName, const std::string& points)
{
    auto found = _positions.find(positionName);
    if (found == _positions.end()) {
        ReportAssertion("No vevez position with name = " + positionName, kAssertionFailed, kSource, __LINE__);
        return nullptr;
    }
    // A place that shares its name with no purchase stays on its first variant.
    int variantIndex = 0;
    for (const HallPurchase& purchase : _purchases)
        if (purchase.name == positionName)
            variantIndex = purchase.chosenVariant;
    const std::vector<HallPositionVariant>& variants = found->second.variants;
    // Variants are matched by position, not by their progress value: with two listed, a chosen
    // variant of 2 finds none and the caller falls back to the default point.
    if (variantIndex < 0 || variantIndex >= static_cast<int>(variants.size()))
        return nullptr;
    const std::vector<NamedPoints>& sets = variants[static_cast<std::size_t>(variantIndex)].pointSets;
    if (sets.empty())
        return nullptr;
    // An empty set name means any set, or the first one without a game state. The draw does not
    // look at the contents, so it can hit an empty set and give null even if others have points.
    if (points.empty()) {
        const int at = gameInfo ? gameInfo->getRandom("GetHallPosition", 0, static_cast<int>(sets.size()) - 1) : 0;
        const std::vector<HallPoint>& chosen = sets[static_cast<std::size_t>(at)].points;
        return chosen.empty() ? nullptr : &chosen;
    }
    for (const NamedPoints& set : sets) {
        if (set.name != points)
            continue;
        if (!set.points.empty())
            return &set.points;
        // The search goes on after the report, so a later set of the same name that has points is
        // still found.
        ReportAssertion("No any point in vevez position " + positionName + " namePoints: " + points,
                        kAssertionFailed, kSource, __LINE__);
    }
    return nullptr;
}

HallPoint Hall::GetPosition(const std::string& position, const std::string& points)
{
    const std::vector<HallPoint>* set = ChoosePointSet(position, points);
    if (!set)
        return DefaultPoint();
    const int at = gameInfo ? gameInfo->getRandom("GetHallPositionVariant", 0, static_cast<int>(set->size()) - 1) : 0;
    return (*set)[static_cast<std::size_t>(at)];
}

HallPoint Hall::GetHallPosition(const std::string& position, const std::string& points, const IPoint& reference)
{
    const std::vector<HallPoint>* set = ChoosePointSet(position, points);
    return set ? NearestPoint(reference, *set) : DefaultPoint();
}

// Compares squared distances, so no root is needed: a point 3 across and 4 down counts as 25. The
// squares are taken in 64 bits, and an empty list gives the default point.
HallPoint Hall::NearestPoint(const IPoint& reference, const std::vector<HallPoint>& points)
{
    HallPoint best = DefaultPoint();
    long long bestDistance = kFarthestSquared;
    for (const HallPoint& point : points) {
        const long long dx = point.position.x - reference.x;
        const long long dy = point.position.y - reference.y;
        const long long distance = dx * dx + dy * dy;
        // The limit is 10000 pixels squared, so a point exactly that far away is not taken. The
        // strict comparison also keeps the earlier of two equally near points.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = point;
        }
    }
    return best;
}
