#pragma once
// One property of a movie-player object over the clip's progress (0 to 1):
// keys read from a clip file, straight lines between linear keys and Hermite
// segments elsewhere, tangents worked out once at loading. The angle form
// takes the shorter way round between two angles and wraps into [0, 360).
#include <map>

class TiXmlElement;

namespace SceneGraph {

struct MoviePlayerKey
{
    float value = 0.0f;
    float inTangent = 0.0f;  // used when the key ends a segment
    float outTangent = 0.0f; // used when the key starts a segment
    bool isConst = false;    // flat tangents
    bool linear = false;     // a segment between two linear keys is a straight line
};

// Adds 360 while below 0, subtracts it while 360 or more. Values that are not
// finite give 0.
float wrapAngle360(float angle);
// The form of b nearest to a, for a in [0, 360).
float nearestAngle(float a, float b);
// c unwrapped relative to a through b.
float unwrapAngleThrough(float a, float b, float c);

class MoviePlayerKeyCurve
{
public:
    // Reads the "key" children of the curve element and prepares the
    // tangents. Key times are frame / (frameCount - 1); a frameCount below 2
    // counts as 2. A null element leaves the curve empty.
    void load(const TiXmlElement* element, int frameCount);
    void loadAngles(const TiXmlElement* element, int frameCount);

    // Value at a time; 0 for a curve without keys.
    float value(float time) const;
    // Angle in degrees at a time, wrapped into [0, 360); a single key's value
    // is given unchanged.
    float angle(float time) const;

    void clear();

    // Inserts a key unless one of that time exists (the first key of a time
    // wins); true when inserted. Tangents are prepared by load.
    bool addKey(float time, const MoviePlayerKey& key);
    // Works out the tangents of the keys as they stand.
    void prepare(bool angles);

    bool prepared() const { return prepared_; }
    const std::map<float, MoviePlayerKey>& keys() const { return keys_; }

private:
    void read(const TiXmlElement* element, int frameCount);
    float evaluate(float time, bool angles) const;

    bool prepared_ = false;
    std::map<float, MoviePlayerKey> keys_;
};

} // namespace SceneGraph
