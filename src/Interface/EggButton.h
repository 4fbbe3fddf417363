#pragma once
// A button that trembles while the mouse is over it ("EggButton"): it
// shakes by a pixel or so, turns a little about a point near its top and
// every few seconds hops. When the mouse leaves it keeps its pose; presses
// and pictures are the smooth button's, on its unmoved rectangle.
#include <string>

#include "GUI/SmoothButton.h"
#include "math/IPoint.h"

class EggButton : public GUI::SmoothButton
{
public:
    // The button's keys, then the optional "quake" ("angle", "frequency";
    // "x" and "y" are read over). With "quake", a missing value gives 0.
    EggButton(const std::string& name, const Core::XmlNode* element);
    EggButton(const std::string& name, const TiXmlElement* element);

    void Draw() override;
    void Update(float dt) override;

    // The pose at the current clock: sideways and upward shift in pixels,
    // turn in degrees.
    struct Pose
    {
        float sway = 0.0f;
        float lift = 0.0f;
        float turn = 0.0f;
    };
    Pose CurrentPose() const;

    float hop = 0.0f; // a hop shows while it runs from 0 to 1; below 0 a pause
    bool hopping = false;
    float clock = 0.0f; // seconds of hovering
    IPoint pivot = IPoint(53, 7);
    float frequency = 30.0f;
    float angle = 0.1f; // degrees

private:
    template <class Node>
    void readKeys(const Node* element);
};
