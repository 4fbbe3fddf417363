#pragma once
// A puddle of the garden: it fills while it rains and dries afterwards,
// rings and bubbles while nearly full, twinkles now and then once the rain
// has stopped, rings where it is clicked, and tells the dog where to stand
// to drink from it.
#include <string>
#include <vector>

#include "Core/EffectsContainer.h"
#include "Scene/GardenObject.h"

class GardenPuddle : public GardenObject
{
public:
    explicit GardenPuddle(const std::string& name);
    ~GardenPuddle() override;

    void Draw() override;
    void DrawBlink() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    // A click on an opaque pixel of a filled puddle rings it and is taken.
    bool MouseDown(const IPoint& point) override;
    void MouseMove(const IPoint& point) override;
    IRect GetRect() const override;
    // "Reset" empties the puddle at once.
    void AcceptMessage(const Message& message) override;
    // "GetAlpha" and "GetPos" (with the dog's "posDog").
    Message Query(const Message& message) override;
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    // The picture of exactly that id.
    void SetTexture(const std::string& id);
    // The element's "Ring" children, in order, replace the ring points.
    void ReadRings(const Core::XmlNode* element);
    // A dry puddle gets a new delay, mirror and angle; every puddle new rates
    // and timers.
    void Randomize();

    bool wasRaining = false;
    // How full it is; below 0 a delay before it shows.
    float level = 0.0f;
    float fillRate = 0.05f;
    int mirror = 1;
    int heightSign = 1;
    // Degrees.
    float angle = 0.0f;
    EffectsContainer effects;
    float twinkleTimer = 0.0f;
    // Relative to the puddle's corner.
    std::vector<IPoint> rings;
    float ringTimer = 0.0f;

private:
    int Width() const;
    int Height() const;
    void StartEffect(const std::string& effect, const FPoint& at);
};
