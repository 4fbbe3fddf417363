#pragma once
// A bought purchase arriving in its scene: until bought it draws one
// picture; once bought it waits for its buy pause, starts its buy sound as
// a jingle, plays the appear animation its name has in the appear settings
// file (layers that wait, reveal, move, live on), and then fades its own
// picture in. The hall's animated fittings build on it.
#include <functional>
#include <list>
#include <string>

#include "Core/EffectsContainer.h"
#include "Scene/AppearLayer.h"
#include "Scene/GardenObject.h"

class VevezAppearObject : public GardenObject
{
public:
    VevezAppearObject(const Core::XmlNode* element, const std::string& name);
    ~VevezAppearObject() override;

    void Draw() override;
    // The layers, in their order.
    void DrawAppearing() override;
    void DrawAura(float time) override;
    void DrawBlink() override;
    void Update(float dt) override;
    void UpdateBuying(float dt) override;
    void MouseMove(const IPoint& point) override;
    // 70 x 70 at the position, whatever the picture.
    IRect GetRect() const override;
    // Takes no message and passes none on.
    void AcceptMessage(const Message& message) override;
    // Rearms the layers, the sound and the countdown; the pause value and
    // the children are left alone.
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;
    // The fade-in time and the layers of the object's entry in the settings
    // file (the default file for an empty name); a missing entry is logged.
    virtual void LoadSettings(const std::string& objectName, const std::string& fileName);

    // Replaces the layers with those of an "Object" entry.
    void LoadLayers(const Core::XmlNode* object);

    bool soundPlayed = true;
    std::string buySound;
    EffectsContainer effects;
    std::list<AppearLayer> layers;
    float auraAlpha = 1.0f;
    // The main picture's alpha while it fades in after the layers.
    float fadeAlpha = 1.0f;
    float fadeInTime = 1.0f;
    float clock = 0.0f;

protected:
    enum class Lookup { Unreadable, NotFound, Found };
    // Runs take on the first "Object" of that name in the settings file.
    static Lookup FindSettings(const std::string& objectName, const std::string& fileName, bool reportBadFile,
                               const std::function<void(const Core::XmlNode*)>& take);
    // The main picture at the blink's alpha, turned by the angle in degrees.
    void DrawBlinkTurned(float angle) const;
    // The main picture at the fade alpha.
    void DrawMainPicture() const;
};
