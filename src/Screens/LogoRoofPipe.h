#pragma once
// The roof's chimney: a roof part that, once shown, rests for a random
// pause and then puffs: it squashes to 0.9 of its height and back over a
// random 1 to 1.5 seconds and starts a smoke effect above its top.
#include <string>

#include "Core/EffectsContainer.h"
#include "Screens/LogoRoofPart.h"

class LogoRoof::Pipe : public LogoRoof::Part
{
public:
    // Everything of a part, plus the child "effect" ("name", "x", "y"),
    // "startSmokePause", "minSmokePause", "maxSmokePause" and the optional
    // "angle" (-30) and "scale" (1).
    explicit Pipe(LogoSettingsReader& element);

    bool Update(float dt) override;
    void Draw() override;

    EffectsContainer smoke; // the effect observer advances the puffs
    std::string effectName;
    FPoint effectPos;
    int width = 0; // of the pipe's picture
    float squash = 1.0f;
    float puffDuration = 0.0f;
    float puffTime = 0.0f;
    float smokePause = 0.0f;
    float minSmokePause = 0.0f;
    float maxSmokePause = 0.0f;
    float angle = -30.0f; // degrees
    float scale = 1.0f;
};
