#pragma once
// Soft light rays swaying over the level's picture: a column of faint,
// additive beams that fade in, breathe and drift. It only decorates.
#include <vector>

#include "ISpy/ISpyItem.h"

namespace Render {
class Texture;
}

class ISpyLightRays : public ISpyItem
{
public:
    struct Ray
    {
        float x = 0.0f, y = 0.0f;
        float slant = 0.0f; // degrees
    };

    ISpyLightRays(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void OnMouseMove(const IPoint& point) override;
    void Update(float dt) override;

    // ---- state, in declaration order
    int rayType = 0;
    float widthCut = 0.0f;
    float upY = 450.0f;
    float downX = 0.0f;
    float downY = 260.0f;
    float slant = -18.0f;
    int rayCount = 40;
    Render::Texture* rayTexture = nullptr; // the resource manager's
    float dimAlpha = 0.0f;
    float brightAlpha = 32.0f;
    std::vector<Ray> rays;
    float clock = 0.0f;
};
