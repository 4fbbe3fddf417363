#pragma once
// An appear object whose main picture lies turned by a fixed angle, given
// by its entry in the appear settings file; its layers, aura, effects and
// hover test stay unturned.
#include "Scene/VevezAppearObject.h"

class FloorAppearObject : public VevezAppearObject
{
public:
    FloorAppearObject(const Core::XmlNode* element, const std::string& name);
    ~FloorAppearObject() override;

    void Draw() override;
    void DrawAura(float time) override;
    void DrawBlink() override;
    // As the appear object's, with "angle" as well; it logs no missing
    // entry, since the appear object's own reading did.
    void LoadSettings(const std::string& objectName, const std::string& fileName) override;

    // Degrees; 0 without an entry.
    float angle = 0.0f;

private:
    // Runs draw with the picture turned about the object's position.
    void turned(const std::function<void()>& draw) const;
};
