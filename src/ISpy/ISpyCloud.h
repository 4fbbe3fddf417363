#pragma once
// A cloud drifting along an arc about a centre far below its place, and
// starting over from the arc's beginning at a new height and speed.
#include "ISpy/ISpyItem.h"

class ISpyCloud : public ISpyItem
{
public:
    ISpyCloud(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void Update(float dt) override;

    // ---- state, in declaration order
    float arcAngle = 0.0f; // degrees
    float arcRadius = 0.0f;
    float arcSpeed = 0.0f;
    float angleBegin = 0.0f, angleEnd = 0.0f;
    float heightBegin = 0.0f, heightEnd = 0.0f;
    float arcDrop = 450.0f;
};
