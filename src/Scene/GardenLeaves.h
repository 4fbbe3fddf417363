#pragma once
// Foliage (a crown, a branch, a bush) that sways about a base point with a
// slow irregular turn and drift, shakes when clicked or when a bird lands on
// or leaves it, and grows from its base point when bought.
#include "Scene/GardenObject.h"
#include "math/FPoint.h"

class GardenLeaves : public GardenObject
{
public:
    GardenLeaves(const Core::XmlNode* element, const std::string& name);
    ~GardenLeaves() override;

    void Draw() override;
    void DrawAppearing() override;
    // Showing the aura also brings the sway to rest.
    void DrawAura(float time) override;
    void DrawBlink() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // A click on an opaque pixel plays a leaf sound and shakes the foliage.
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    IRect GetRect() const override;
    // "StopAnimationPurchase" freezes the sway, "StartAnimationPurchase"
    // lets it run; nothing is passed to the children.
    void AcceptMessage(const Message& message) override;
    // Freezes the sway; growth starts after 0.66 x buyPause.
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    // Something hit the foliage at the point with a strength (0.4 a click).
    void Shake(const FPoint& point, float strength);

    // The sway of a sway time: turn in degrees and drift.
    struct Sway
    {
        float dx = 0.0f;
        float dy = 0.0f;
        float angle = 0.0f;
    };
    Sway SwayAt(float t) const;
    // The share of the shake's kick at a shake time of 0 to 1.
    static float ShakeShare(float shakeTime);

    float swayTime = 0.0f;
    float timeScale = 0.0f;
    float amplitude = 0.0f;
    float scatterX = 0.0f;
    float scatterY = 0.0f;
    IPoint basePoint;
    // The sway of the current frame, as the last Draw worked it out.
    Sway sway;
    Sway kick;
    float shakeTime = 0.0f;
    bool shaking = false;
    bool swayFrozen = false;
    // Factor of sway and shake, moved toward 1 (running) or 0 (frozen).
    float swayWeight = 0.0f;
    std::string buySound;
    bool buySoundStarted = false;

private:
    // The picture's own size; none without a picture.
    IRect PictureSize() const;
    bool InsidePicture(const IPoint& point) const;
};
