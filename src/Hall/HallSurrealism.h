#pragma once
// A surreal picture for the hall's wall: bought once with its sound and its
// appearing, and shown or hidden as the player's state says.
#include "Scene/VevezAppearObject.h"

class HallSurrealism : public VevezAppearObject
{
public:
    static constexpr int kHidden = 0;
    static constexpr int kShown = 2;

    HallSurrealism(const Core::XmlNode* element, const std::string& name);
    ~HallSurrealism() override;

    // Only while shown.
    void Draw() override;
    // "BuySurrealism" (not on a shown picture), "HideSurrealism",
    // "ShowSurrealism"; nothing else.
    void AcceptMessage(const Message& message) override;

    int state = kHidden;
};
