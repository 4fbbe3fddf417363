#pragma once
// One named group of places for birds or butterflies, usually those on one
// purchase variant: six lists of segments of which one is in use, a free
// flag the scene and the creatures switch, and the picks of places and of
// positions on them.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Scene/PointSegment.h"

class TiXmlElement;

class PointSet
{
public:
    static constexpr int kListCount = 6;

    // From a "Points" element: "Number", "name", "OtherPurchase" "num",
    // "Point0" to "Point5"; the set is not free and list 0 is in use.
    void Load(const Core::XmlNode* node);
    // Appends a "Points" element to the parent.
    void Save(TiXmlElement* parent) const;

    std::string GetName() const { return name; }
    int GetNumber() const { return number; }
    // The name, "_" and the "Number", as the point editor names the set.
    std::string DisplayName() const;
    int GetListIndex() const { return listIndex; }
    void SetListIndex(int index) { listIndex = index; }
    // True: creatures may use the set.
    void SetFree(bool on) { free = on; }
    bool IsFree() const { return free; }
    // Free and the list in use has places.
    bool IsAvailable() const;

    // The operations below work on the list in use; an index outside 0 to 5
    // is an empty list, and a segment index the list lacks gives the zero
    // point, 0 or an empty name.
    int Count() const;
    math::Vector3 GetPoint(int i) const;
    math::Vector3 GetPoint2(int i) const;
    std::string GetPointName(int i) const;
    float GetSegmentLength(int i) const;
    void AddPoint(const math::Vector3& start, const math::Vector3& end);
    void RemovePoint(int i);

    // A random position on a random segment, never the segment of the last
    // pick while there are two or more; the segment goes to outIndex. The
    // zero point for an empty list.
    math::Vector3 GetRandomPoint(int* outIndex);
    // A position on segment i within 0.15 either side of the fraction.
    math::Vector3 GetPointNear(float fraction, int i) const;
    // The next intermediate target on the way from current to an end of
    // segment i (any segment when the list lacks i).
    math::Vector3 GetStepTowards(const math::Vector3& current, int i) const;

    bool operator<(const PointSet& other) const { return number < other.number; }

    std::vector<PointSegment> lists[kListCount];
    std::vector<int> otherPurchase;

private:
    // The list in use, or none for an index outside 0 to 5.
    const std::vector<PointSegment>* list() const;
    std::vector<PointSegment>* list();
    const PointSegment* segment(int i) const;

    std::string name;
    bool free = false;
    int number = 0;
    int listIndex = 0;
    int lastPick = 0;
};

// Orders sets by their "Number" (equal Numbers in no particular order).
void SortByNumber(std::vector<PointSet>& sets);
