#pragma once
// A findable picture that ripples as in the wind on a grid of 20 by 20
// vertices, the whole picture swaying about a centre.
#include "GUI/GridMesh.h"
#include "ISpy/ISpyPurchase.h"

class ISpyWind : public ISpyPurchase
{
public:
    ISpyWind(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    // Anywhere inside the texture's rectangle, transparent or not, but not
    // on its edges; elsewhere the picture's own test.
    bool IsPointInside(const IPoint& point) override;
    void Update(float dt) override;

    // ---- state, in declaration order
    GUI::GridMesh grid;
    float windTime = 0.0f;
    float timeScale1 = 1.0f;
    float timeScale2 = 1.0f;
    float windAngle = 0.0f; // degrees
    float amplitudeRotate = 0.0f;
    float rotateTimeScale = 1.0f;
    math::Vector3 rotateCentre{0.0f, 0.0f, 0.0f};
    float scaleX1 = 1.0f, scaleY1 = 1.0f;
    float scaleX2 = 1.0f, scaleY2 = 1.0f;
};
