#pragma once
// What every item of the maker's logo shares: a start delay, an animation
// length and a clock that runs from minus the delay up to that length, where
// the item holds its last frame. The logo that holds the item starts, resets,
// updates and draws it.
#include "Core/XmlUtils.h"
#include "GUI/KeySpline.h"
#include "math/IPoint.h"

class VelmoraLogo;

class VelmoraLogoBase
{
public:
    enum State { Idle = 0, Running = 1, Finished = 2 };

    // "x", "y", "pause" and "effTime" of the item element.
    VelmoraLogoBase(const Core::XmlNode* element, VelmoraLogo* logo);
    virtual ~VelmoraLogoBase() = default;

    virtual void Draw() {}
    virtual void Update(float dt);
    virtual void MouseMove(const IPoint&) {}
    virtual void Start();
    virtual void Reset();
    virtual bool IsFinished() const { return state == Finished; }

    // How far the animation has run, 0 to 1. An item of no length is at its
    // end at once rather than dividing by zero.
    float Progress() const;

    int state = Idle;
    float pause = 0.0f;
    float time = 0.0f;
    float duration = 0.0f;
    IPoint position;
    VelmoraLogo* logo = nullptr;
};

// One key per child element of that name under the parent, its value in the
// attribute named and its time in "t"; the gradients computed, not closed.
void ReadLogoSpline(const Core::XmlNode* parent, const char* element, const char* valueAttribute,
                    GUI::KeySpline& spline);
