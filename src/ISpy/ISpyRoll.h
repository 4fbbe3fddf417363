#pragma once
// A rolling item on wheels: the mouse pushes it along its track, its wheels
// ("koleso") turn as if their rims rolled the distance, and the picture may
// shake up and down with the distance rolled.
#include <vector>

#include "ISpy/ISpyRollingItem.h"

// One wheel of a rolling item, turning about the centre of its picture.
class RollWheel
{
public:
    // Reads "x", "y", "texture" and "radius"; whole is false when the
    // texture or the radius is missing.
    RollWheel(const Core::XmlNode* element, ISpyField* board);

    // Inside the item's frame, turned by the distance rolled.
    void Draw(float rolled) const;

    ItemTexturePtr texture;
    math::Vector3 pivot{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    ISpyField* field = nullptr; // not owned
    bool whole = true;
};

class ISpyRoll : public ISpyRollingItem
{
public:
    ISpyRoll(const Core::XmlNode* picture, ISpyField* board);
    ~ISpyRoll() override;

    void DrawTexture() override;
    void Update(float dt) override;

    // ---- state, in declaration order
    std::vector<RollWheel> wheels;
    float vibration = 0.0f;
    float shake = 0.0f; // vertical offset of the picture
    float vibrationScale = 1.0f;
    // False when a wheel lacks its picture or radius: the factory makes no item.
    bool whole = true;
};
