#pragma once
// A gust of wind over the load screen: it blows for 30 to 50 seconds with a
// strength that wanders between 0.5 and 1, dies down, rests 2 to 4 seconds
// and starts over with a new gust. Objects that sway read its strength, each
// a little ahead of or behind the gust by an offset of its own.
#include "SceneGraph/SplinePath.h"

class LSWind
{
public:
    LSWind();

    // A new gust from its start: length, rest and strength curve drawn anew.
    void Reset();
    // The gust runs at 0.9 of the clock; past its rest a new one starts.
    void Update(float dt);
    // The strength in [0, 1] where the gust stands for an object of that
    // offset; 0 during the rest.
    float GetStrength(float offset) const;

    float time = 0.0f;
    float duration = 0.0f;
    float pause = 0.0f;
    SceneGraph::SplinePath<float> curve;
};
