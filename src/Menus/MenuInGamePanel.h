#pragma once
// The textured panel of the in-game menu ("MenuInGamePanel"): the engine's
// panel drawn in a device matrix of its own, so that nothing it draws
// leaves a transform behind, and in developer mode the key that reads the
// game's logic scripts again while the game runs.
#include <string>

#include "GUI/Panel.h"

class MenuInGamePanel : public GUI::Panel
{
public:
    // The panel's keys: the widget's and the child "texture" ("name",
    // "flippedHor").
    MenuInGamePanel(const std::string& name, const Core::XmlNode* element);
    MenuInGamePanel(const std::string& name, const TiXmlElement* element);

    void Draw() override;
    // The panel's own messages, then, with "DevMode" on, "KeyPress" with
    // the key k (107) reloads the logic scripts.
    void AcceptMessage(const Message& message) override;
};
