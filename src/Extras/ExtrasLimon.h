#pragma once
// A picture hanging on a rope of its own below a sign, swinging with it;
// the sign draws it first, under its layers.
#include <memory>

#include "Extras/ExtrasIconRope.h"

class ExtrasLimon
{
public:
    // From a "Limon" element ("x", "y") with its child "Rope"; the rope's
    // swing is drawn at random.
    ExtrasLimon(const Core::XmlNode* element, ExtrasIcon* icon);

    void Update(float dt);
    // m in the sign's layer frame.
    void MouseMove(IPoint m);
    void Draw();

    IPoint position;
    std::unique_ptr<ExtrasIconRope> rope;
    Render::Texture* texture = nullptr; // the resource manager's
    int width = 0;
    int height = 0;
    float angle = 0.0f; // degrees
    FPoint hangOffset;
};

// Where a picture of half size `half` hanging from `end` puts its lower
// left corner, turned by `degrees`, as the sign and the limon hang theirs.
FPoint HangOffset(const FPoint& end, const FPoint& half, float degrees);
