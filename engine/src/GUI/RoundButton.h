#pragma once
// The round "ball" button ("RoundButton"): a ball of layered pictures that
// sinks while pressed, glows while hovered, lets its label pulse, plays
// particle effects on the ball and shows a fill level in a second core layer.
#include <cstdint>
#include <string>

#include "Core/EffectsContainer.h"
#include "GUI/Widget.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class ParticleEffect;

namespace GUI {

// One layer of the ball: the picture's size and the part of its texture the
// picture covers (textures may be padded to a power of two).
struct BallQuad
{
    float width = 0.0f;
    float height = 0.0f;
    float uLeft = 0.0f;
    float uRight = 0.0f;
    float vBottom = 0.0f;
    float vTop = 0.0f;

    // All zero for a null texture.
    static BallQuad FromTexture(const Render::Texture* texture);
    // The bottom part, fraction 0..1 of the height (a fill level).
    BallQuad filledTo(float fraction) const;
    // Binds the texture and draws the quad with its lower-left corner at the
    // point; nothing for a null texture.
    void draw(Render::Texture* texture, FPoint at) const;
};

class RoundButton : public Widget
{
public:
    RoundButton(const std::string& name, const Core::XmlNode* node);
    ~RoundButton() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // Inside the circle of the ball, edges included; never for a ball
    // without a core picture.
    bool onBall(IPoint point) const;

    // ---- state, in the order the engine has always kept it
    Render::Texture* shadowNormalTexture = nullptr;
    Render::Texture* shadowPressedTexture = nullptr;
    Render::Texture* textTexture = nullptr;
    Render::Texture* shadowTextTexture = nullptr;
    Render::Texture* boardTexture = nullptr;
    IPoint boardOffset;
    BallQuad shadowNormalQuad;
    BallQuad shadowPressedQuad;
    BallQuad textQuad;
    BallQuad shadowTextQuad;
    BallQuad boardQuad;
    int radius = 0;
    IPoint centre;
    bool active = true;
    // 0..1; drives the sink and the pressed shadow.
    float pressPhase = 0.0f;
    float pressShiftX = 0.0f;
    float pressShiftY = 0.0f;
    uint8_t pressBlend = 0;
    float angle = 0.0f;
    bool rotate = false;
    // The short sink-and-return after a click.
    bool clickAnimation = false;
    float magicPhase = 0.0f;
    // Drawn on the ball, so kept apart from the widget's own effects, which
    // the tree walk draws at the widget's corner.
    EffectsContainer ballEffects;
    ParticleEffect* magicEffect = nullptr;
    ParticleEffect* activeMagicEffect = nullptr;
    float hoverGlow = 0.0f;
    Render::Texture* core2Texture = nullptr;
    BallQuad core2Quad;
    float fillFactor = 0.0f;
    IPoint textOffset;
    IPoint pressOffset;
    Render::Texture* coreTexture = nullptr;
    BallQuad coreQuad;

private:
    void readXml(const Core::XmlNode* node);
    void readBall(const Core::XmlNode* ball);
    ParticleEffect* startEffect(const std::string& effectName);
    // The matrix moved to the ball's centre (and turned) for the ball layers.
    void enterBall() const;
};

} // namespace GUI
