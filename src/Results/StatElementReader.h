#pragma once
// Reads one element of "Statistics.xml" for a results effect. A key the file
// must hold but lacks reads as 0 (or empty), and all of an element's missing
// keys are named together in one log line when the reader goes, so a broken
// file shows what to mend without stopping the results screen.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

namespace GUI {
class KeySpline;
}

namespace Render {
class Texture;
}

class StatElementReader
{
public:
    // The expected name, when given, is what the log line calls a missing element.
    explicit StatElementReader(const Core::XmlNode* element, const char* expectedName = nullptr);
    // Writes the log line when a required key was missing.
    ~StatElementReader();
    StatElementReader(const StatElementReader&) = delete;
    StatElementReader& operator=(const StatElementReader&) = delete;

    // Required attributes: numbers by "%f" scanning, flags true only for "true".
    float RequiredFloat(const char* name);
    std::string RequiredString(const char* name);
    bool RequiredBool(const char* name);
    // The resource manager's picture of a required texture id; null without one.
    Render::Texture* RequiredTexture(const char* name);
    // A required child's "x" and "y" (each 0 when absent).
    IPoint RequiredPoint(const char* childName);

    // Optional keys.
    bool Has(const char* name) const;
    std::string String(const char* name) const;
    bool BoolOr(const char* name, bool def) const;
    const Core::XmlNode* Child(const char* name) const;

    // A curve from every child of that name in file order, each adding its
    // "key" at its "time"; the tangents are computed once at the end.
    void ReadCurve(const char* childName, GUI::KeySpline& curve) const;
    // The same children as points (time, key), in file order.
    std::vector<FPoint> ReadPoints(const char* childName) const;

private:
    const Core::XmlNode* element;
    const char* expectedName;
    std::vector<std::string> missing;
};
