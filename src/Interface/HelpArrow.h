#pragma once
// An arrow that leaves a side of a help hint box and points at what the
// hint explains: straight (one shaft) or bent (a shaft, a corner and a
// second shaft), drawn from four pictures, shaft, corner, head and tail end.
#include <optional>
#include <string>

#include "Core/XmlUtils.h"

namespace Render {
class Texture;
}

class HelpArrow
{
public:
    enum Kind { kNone = -1, kBent = 1, kStraight = 2 };

    // The four pictures "#HelpArrow1" to "#HelpArrow4", clamped at their edges.
    HelpArrow();
    // An "arrow" element: "direction", "lenght1" (a straight arrow),
    // "lenght2" (a bent one whenever present), "xOffset", "yOffset". An
    // arrow without "lenght1" has no length: it is logged and none is made.
    static std::optional<HelpArrow> FromXml(const Core::XmlNode* element, const std::string& where);

    // Inside the box's drawing, given the box's sides.
    void Draw(float top, float bottom, float right, float left) const;

    Render::Texture* shaft = nullptr;
    Render::Texture* corner = nullptr;
    Render::Texture* head = nullptr;
    Render::Texture* tail = nullptr;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float lenght1 = 0.0f;
    float lenght2 = 0.0f;
    int kind = kNone;
    // "up", "down", "left", "right" for a straight arrow; "right-down",
    // "right-up", "left-down", "left-up" for a bent one.
    std::string direction;

private:
    void drawStraight(float top, float bottom, float right, float left) const;
    void drawBent(float top, float bottom, float right) const;
};
