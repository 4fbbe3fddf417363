#pragma once
// The title logo's roof: its parts fly into place one after the other, each
// on its own path after its own delay, and its chimney pipe squashes in
// rhythm while it puffs smoke. The parts and the pipe are drawn farthest
// (largest bound) first.
#include <memory>
#include <vector>

#include "Screens/LogoLayer.h"

class LogoRoof : public LogoLayer
{
public:
    class Part;
    class Pipe;

    explicit LogoRoof(MainMenuLogo* owner);
    ~LogoRoof() override;

    void DrawNormal() override;
    void DrawAppear() override;
    void UpdateAppear(float dt) override;
    void UpdateNormal(float dt) override;
    // The layer's keys, its "Part" children and its one "Pipe".
    void Load(const Core::XmlNode* element) override;
    // Turning normal snaps every part to its place.
    void AcceptMessage(const Message& message) override;

    std::vector<std::unique_ptr<Part>> parts; // the pipe among them

private:
    void drawParts();
};
