#pragma once
// The title logo's first word: it fades in quickly while it grows along a
// scale curve, and once shown a shine sweeps across each of its glints for
// 2 seconds every 10 seconds.
#include <memory>
#include <vector>

#include "GUI/KeySpline.h"
#include "Screens/LogoLayer.h"
#include "math/FPoint.h"

class LogoDrevin : public LogoLayer
{
public:
    struct Blick
    {
        Render::Texture* texture = nullptr;
        FPoint position;        // from the previous glint (the first: from the word)
        float pause = 0.0f;     // counts down to the next sweep
        float elapsed = 0.0f;   // time inside the sweep
        float duration = 2.0f;
    };

    explicit LogoDrevin(MainMenuLogo* owner);

    void DrawNormal() override;
    // Drawn from the start of the appear, the pause included: then at
    // alpha 0.01 and scale 0.3.
    void DrawAppear() override;
    void UpdateAppear(float dt) override;
    void UpdateNormal(float dt) override;
    // The layer's keys, its "Blick" children ("textureId", "x", "y",
    // "blickPause") and the optional "ScaleSpline" ("key": "time", "x").
    void Load(const Core::XmlNode* element) override;

    std::vector<std::shared_ptr<Blick>> blicks;
    GUI::KeySpline scaleCurve; // scale over the appear's share 0 to 1
    float scale = 0.3f;
    float scaleTime = 0.0f;
    float scaleDuration = 0.0f;
    float alpha = 0.01f;
};
