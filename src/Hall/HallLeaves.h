#pragma once
// Hanging greenery of the hall: one picture with swaying leaves on it (each
// a foliage object of its own), which comes into view with its leaves and
// fades in at the end of its purchase's buy pause.
#include <memory>
#include <vector>

#include "Scene/GardenLeaves.h"
#include "Scene/GardenObject.h"

class HallLeaves : public GardenObject
{
public:
    // "texID", the optional "texAuraID" with its "posAura", and one leaf per
    // "Leave" child in file order.
    HallLeaves(const Core::XmlNode* element, const std::string& name);
    ~HallLeaves() override;

    void Draw() override;
    void DrawAppearing() override;
    void DrawAura(float time) override;
    void DrawBlink() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // Every leaf hears the press; the press is never taken.
    bool MouseDown(const IPoint& point) override;
    // Under the mouse while one of its leaves is.
    void MouseMove(const IPoint& point) override;
    IRect GetRect() const override;
    void StartBuying(bool buying, float pause) override;
    void ResetAlpha(float delay) override;
    // "texID" too, so that what is saved reads back.
    void SaveSettings(TiXmlElement* element) const override;

    float appearProgress = 0.0f;
    std::vector<std::unique_ptr<GardenLeaves>> leaves;
    float clock = 0.0f;
    float fadeAlpha = 1.0f;
    float fadeTimer = 0.0f;

private:
    void DrawMain(float alpha) const;
};
