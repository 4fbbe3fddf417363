#pragma once
// The full-screen cover of the screen transitions: it closes the picture to
// black or opens it again in half a second, as an iris (the shade picture
// "FaderShade" shrinking towards the middle or growing from it, black bars
// outside its square) under a black veil that fades at the same time. Until
// it is told anything it is plain black.
#include <string>

#include "Core/XmlUtils.h"
#include "GUI/Widget.h"

namespace Render {
class Texture;
}

class MyFader : public GUI::Widget
{
public:
    enum Mode { Closing = 0, Opening = 1, Idle = 2 };

    explicit MyFader(const std::string& name);
    // The element is not read: everything is fixed.
    MyFader(const std::string& name, const Core::XmlNode* element);

    // "Fade_In" closes, "Fade_Out" opens, each from the start.
    void AcceptMessage(const Message& message) override;
    void Update(float dt) override;
    void Draw() override;

    // True once the current fade has reached its end, until the next one.
    bool IsFinished() const { return finished; }

    // The half-size of the shade's square and the veil's alpha at the
    // fade's point: what Draw shows.
    int HalfSize() const;
    float VeilAlpha() const;

    Render::Texture* shade = nullptr;
    int irisSize = 1500;
    float time = 0.0f;
    float duration = 0.5f;
    bool finished = false;
    int mode = Idle;
};
