#pragma once
// Hay put out in the cowhouse: shown by "ShowHay", it fades in quickly half
// a second later, and "HideHay" takes it away at once.
#include "Scene/GardenStaticTexture.h"

class HayObject : public GardenStaticTexture
{
public:
    static constexpr int kHidden = 0;
    static constexpr int kAppearing = 1;
    static constexpr int kShown = 2;

    HayObject(const Core::XmlNode* element, const std::string& name);
    ~HayObject() override;

    void Draw() override;
    void Update(float dt) override;
    // "ShowHay" and "HideHay"; nothing else.
    void AcceptMessage(const Message& message) override;

    // The fade of the appearing is the buy progress: below 0 during the
    // delay, then up to 1.
    int state = kHidden;

private:
    void DrawAtAlpha(float alpha) const;
};
