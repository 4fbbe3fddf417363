#pragma once
// The magnet on the board: found, it becomes a magnet that flies to the
// mouse pointer, turning toward the way the thermometer's needle points,
// and when it arrives the board starts its thermometer hint, a needle that
// leads the player to the items the customers want.
#include "ISpy/ISpyHintItem.h"

namespace Render {
class Texture;
}

class ISpyItemTermoHint : public ISpyHintItem
{
public:
    ISpyItemTermoHint(const Core::XmlNode* picture, ISpyField* board);

    void DrawTexture() override;
    void UpdateFlight(float dt) override;
    bool MouseDown(const IPoint& point) override;

    Render::Texture* magnetTexture = nullptr; // "MagnetHint", the resource manager's
    math::Vector3 flightStart;                // where the magnet sets off
};
