/*
 * Turns the keys of a clip file into a curve that can be asked for its value at a time. Loading
 * reads the keys into a map sorted by time and then works out a tangent for each side of a key, so
 * evaluation only has to find the segment and blend its two ends. Angles go through the same
 * steps, but differences are taken the shorter way round and blended results are wrapped.
 */
#include "SceneGraph/MoviePlayerKeyCurve.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "GUI/Hermite.h"
#include "math/MathUtils.h"

namespace SceneGraph {

float wrapAngle360(float angle)
{
    if (!std::isfinite(angle))
        return 0.0f;
    // Far-off angles would take millions of steps, or never move at all once
    // 360 is below the float's resolution; bring them near first.
    if (angle < -1440.0f || angle >= 1440.0f)
        angle = std::fmod(angle, 360.0f);
    // fmod keeps the sign, so a negative remainder still needs this loop; after the reduction
    // above it takes at most four steps.
    while (angle < 0.0f)
        angle += 360.0f;
    // Also catches a tiny negative angle: -0.000001 plus 360 rounds to 360 itself, which must
    // become 0.
    while (angle >= 360.0f)
        angle -= 360.0f;
    return angle;
}

float nearestAngle(float a, float b)
{
    // From 10 to 350 the gap is 340, so 350 becomes -10 and the turn is 20 degrees backwards.
    if (a < 180.0f && b - a > 180.0f)
        return b - 360.0f;
    // The mirrored case: from 350 to 10 the target becomes 370.
    if (a >= 180.0f && a - b > 180.0f)
        return b + 360.0f;
    return b;
}

float unwrapAngleThrough(float a, float b, float c)
{
    // Adds the two short turns one after the other: 350, 10, 30 gives 370 + 30 - 10 = 390, a total
    // turn of 40 from a.
    return nearestAngle(a, b) + nearestAngle(b, c) - b;
}

void MoviePlayerKeyCurve::clear()
{
    keys_.clear();
    prepared_ = false;
}

bool MoviePlayerKeyCurve::addKey(float time, const MoviePlayerKey& key)
{
    // emplace leaves an existing key untouched and reports false.
    return keys_.emplace(time, key).second;
}

void MoviePlayerKeyCurve::read(const TiXmlElement* element, int frameCount)
{
    clear();
    if (element == nullptr)
        return;
    // A timeline needs two frames to map onto 0..1; fewer would divide by zero.
    if (frameCount < 2)
        frameCount = 2;
    int frame = frameCount;
    float value = 0.0f;
    for (const TiXmlElement* child = element->FirstChildElement("key"); child != nullptr;
         child = child->NextSiblingElement("key"))
    {
        // Missing or unreadable numbers repeat the previous key's.
        child->QueryIntAttribute("t", &frame);
        child->QueryFloatAttribute("value", &value);
        MoviePlayerKey key;
        key.value = value;
        const char* isConst = child->Attribute("const");
        const char* linear = child->Attribute("linear");
        key.isConst = isConst != nullptr && std::string(isConst) == "true";
        key.linear = linear != nullptr && std::string(linear) == "true";
        // With a frameCount of 101, frame 50 lands on 0.5 and frame 100 on 1.
        addKey(static_cast<float>(frame) / static_cast<float>(frameCount - 1), key);
    }
}

void MoviePlayerKeyCurve::load(const TiXmlElement* element, int frameCount)
{
    read(element, frameCount);
    prepare(false);
}

void MoviePlayerKeyCurve::loadAngles(const TiXmlElement* element, int frameCount)
{
    read(element, frameCount);
    prepare(true);
}

void MoviePlayerKeyCurve::prepare(bool angles)
{
    struct Entry
    {
        float time;
        MoviePlayerKey* key;
    };
    std::vector<Entry> list;
    list.reserve(keys_.size());
    // The pointers lead into the map's own nodes, so tangents written through them stay with the
    // keys; the map must not lose keys meanwhile.
    for (auto& entry : keys_)
        list.push_back(Entry{entry.first, &entry.second});
    // Set before the early return, since fewer than two keys form no segment and need no tangents.
    prepared_ = true;
    const std::size_t n = list.size();
    if (n < 2)
        return;

    // b's value as the rule sees it next to a: unwrapped for angles.
    auto near = [angles](float a, float b) { return angles ? nearestAngle(a, b) : b; };
    auto slope = [](float va, float ta, float vb, float tb) { return (vb - va) / (tb - ta); };

    {
        const Entry& k0 = list[0];
        const Entry& k1 = list[1];
        // With a single neighbour there is no slope across the key, so a curved end takes half the
        // difference: values 0 and 10 give 5.
        const float v1 = near(k0.key->value, k1.key->value);
        if (k0.key->linear && k1.key->linear)
            k0.key->outTangent = slope(k0.key->value, k0.time, v1, k1.time);
        else if (k0.key->isConst)
            k0.key->outTangent = 0.0f;
        else
            k0.key->outTangent = (v1 - k0.key->value) * 0.5f;
    }

    for (std::size_t i = 1; i + 1 < n; ++i)
    {
        const Entry& p = list[i - 1];
        const Entry& k = list[i];
        const Entry& q = list[i + 1];
        // The slope from the previous key to the next, across this one, serves both of its
        // tangents.
        const float l = angles
            ? (unwrapAngleThrough(p.key->value, k.key->value, q.key->value) - p.key->value) / (q.time - p.time)
            : slope(p.key->value, p.time, q.key->value, q.time);

        // The linear pair is tested first and so wins over const. Otherwise the slope is scaled by
        // the segment's length, as evaluation runs each segment from 0 to 1: with keys at 0, 0.25
        // and 1 and a slope of 8, the out tangent is 6 and the in tangent 2.
        if (k.key->linear && q.key->linear)
            k.key->outTangent = slope(k.key->value, k.time, near(k.key->value, q.key->value), q.time);
        else if (k.key->isConst)
            k.key->outTangent = 0.0f;
        else
            k.key->outTangent = (q.time - k.time) * l;

        if (p.key->linear && k.key->linear)
            k.key->inTangent = slope(p.key->value, p.time, near(p.key->value, k.key->value), k.time);
        else if (k.key->isConst)
            k.key->inTangent = 0.0f;
        else
            k.key->inTangent = (k.time - p.time) * l;
    }

    {
        const Entry& a = list[n - 2];
        const Entry& b = list[n - 1];
        const float vb = near(a.key->value, b.key->value);
        if (a.key->linear && b.key->linear)
            b.key->inTangent = slope(a.key->value, a.time, vb, b.time);
        else if (b.key->isConst)
            b.key->inTangent = 0.0f;
        else
            b.key->inTangent = (vb - a.key->value) * 0.5f;
    }
}

float MoviePlayerKeyCurve::evaluate(float time, bool angles) const
{
    if (keys_.empty())
        return 0.0f;
    auto first = keys_.begin();
    auto last = std::prev(keys_.end());
    // Outside the keys one key stands alone and gives its value, unwrapped.
    if (keys_.size() == 1 || time < first->first)
        return first->second.value;
    if (time > last->first)
        return last->second.value;

    // The segment ends at the first key after time, so a time on a key starts
    // that key's segment; at the last key's own time it is the one ending there.
    auto end = keys_.upper_bound(time);
    // Only a time equal to the last key's gets here; stepping back to that key makes s come out as
    // 1.
    if (end == keys_.end())
        end = last;
    // The time is not before the first key, so end is never the first and a key stands before it.
    auto start = std::prev(end);

    const MoviePlayerKey& k0 = start->second;
    const MoviePlayerKey& k1 = end->second;
    const float v1 = angles ? nearestAngle(k0.value, k1.value) : k1.value;
    // Map keys are distinct, so the divisor is not zero.
    const float s = (time - start->first) / (end->first - start->first);
    const float result = k0.linear && k1.linear ? Lerp(k0.value, v1, s)
                                                : GUI::hermiteValue(k0.value, v1, k0.outTangent, k1.inTangent, s);
    return angles ? wrapAngle360(result) : result;
}

float MoviePlayerKeyCurve::value(float time) const
{
    return evaluate(time, false);
}

float MoviePlayerKeyCurve::angle(float time) const
{
    return evaluate(time, true);
}

} // namespace SceneGraph
