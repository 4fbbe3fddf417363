#pragma once
// The piece of meat put down for the dog: it pops into view once its delay
// has run out, is eaten away from one side over three seconds, can be
// paused, and tells whether it is still to be seen.
#include "Scene/GardenObject.h"

class GardenKost : public GardenObject
{
public:
    GardenKost(int x, int y, float delay);
    ~GardenKost() override;

    void Draw() override;
    void Update(float dt) override;
    // "StartEat" and "Pause"; nothing is passed on.
    void AcceptMessage(const Message& message) override;
    // "IsActive": "Active" while visible, else "NoActive".
    Message Query(const Message& message) override;
    void SaveSettings(TiXmlElement* element) const override;

    float visibility = 0.0f;
    // Negative while the start delay runs.
    float clock = 0.0f;
    bool eating = false;
    bool paused = false;
};
