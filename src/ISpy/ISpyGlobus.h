#pragma once
// A findable globe: a map picture wrapped around a sphere of 33 rings of 65
// vertices, turned by fixed angles, standing in its frame picture and spun
// about its axis by sweeps of the mouse across it.
#include <cstddef>
#include <string>
#include <vector>

#include "ISpy/ISpyPurchase.h"

class ISpyGlobus : public ISpyPurchase
{
public:
    static const int kRings = 33;
    static const int kSegments = 65;

    ISpyGlobus(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;
    void MouseMove(const IPoint& point) override;

    // The sphere's vertex of ring i and segment j.
    const math::Vector3& Vertex(int ring, int segment) const { return sphere[std::size_t(ring * kSegments + segment)]; }

    // ---- state, in declaration order
    IPoint prevMouse;
    ItemTexturePtr mapTexture;
    ItemTexturePtr maskTexture;
    FPoint centre; // picture pixels
    float scale = 1.0f;
    float angleX = 0.0f, angleY = 0.0f, angleZ = 0.0f; // degrees
    std::vector<math::Vector3> sphere;
    float spinSpeed = 0.0f;
    float spinAngle = 0.0f; // degrees
    float radius = 0.0f;
    IPoint curMouse;
    std::string tint;
    bool tinted = false;
};
