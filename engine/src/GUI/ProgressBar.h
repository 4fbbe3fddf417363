#pragma once
// A bar that fills a front texture over a back texture and moves smoothly
// towards its target fraction. The front picture's columns "from" and "to"
// bound the stretch that grows with the progress; its right end follows the
// fill.
#include <string>

#include "GUI/Widget.h"

namespace GUI {

class ProgressBar : public Widget
{
public:
    ProgressBar(const std::string& name, const Core::XmlNode* element);
    ~ProgressBar() override;

    void Draw() override;
    void Update(float dt) override;
    // "SetProgress" (data: integer percent).
    void AcceptMessage(const Message& message) override;

    int from = 0;
    int to = 0;
    float current = 0.0f;
    float target = 0.0f;
    float speed = 0.0f; // fraction per second; 0 jumps
    Render::Texture* backTexture = nullptr;
    Render::Texture* frontTexture = nullptr;
};

} // namespace GUI
