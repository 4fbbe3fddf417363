#pragma once
// One layer of the title logo: a piece of its picture with its own depth,
// start pause and appear animation, drawn inside the logo's transform
// (coordinates relative to the logo's root point, y upward). The plain layer
// ("BasicLayer") is a picture that fades in; the other kinds override the
// virtual steps.
#include <string>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class LogoSettingsReader;
class MainMenuLogo;

class LogoLayer
{
public:
    enum State
    {
        NoDraw = 0,
        Appearing = 1,
        Normal = 2,
    };

    explicit LogoLayer(MainMenuLogo* owner);
    virtual ~LogoLayer() = default;
    LogoLayer(const LogoLayer&) = delete;
    LogoLayer& operator=(const LogoLayer&) = delete;

    virtual void DrawNormal();
    // Nothing during the start pause, then the normal picture fading in over
    // appearTime.
    virtual void DrawAppear();
    // Counts the start pause down, then the appear; at its end the pause is
    // refilled and the layer turns itself normal.
    virtual void UpdateAppear(float dt);
    virtual void UpdateNormal(float dt);
    virtual void DrawPicture();
    // The "Layer" element: "x", "y", "bound", "pause", "appearTime" and
    // "textureId"; the layer starts in NoDraw.
    virtual void Load(const Core::XmlNode* element);
    virtual void Draw();
    virtual void Update(float dt);
    // "SetState" with "State_Normal", "State_Appear" or "State_NoDraw".
    virtual void AcceptMessage(const Message& message);
    virtual void MouseMove(const IPoint& mouse);

    int GetBound() const { return bound; }
    bool IsNormal() const { return state == Normal; }

    int x = 0, y = 0;        // offset from the logo's root point
    int bound = 0;           // depth: larger is drawn first, farther back
    int state = NoDraw;
    float elapsed = 0.0f;    // seconds since the state began
    float appearTime = 0.0f; // length of the appear
    float pauseLeft = 0.0f;  // what is left of the start pause
    float pause = 0.0f;      // the start pause it is refilled from
    Render::Texture* texture = nullptr;
    MainMenuLogo* owner;

protected:
    // The attributes every kind reads; the kinds that never draw the
    // layer's own picture do not require "textureId".
    void LoadBase(LogoSettingsReader& element, bool pictureRequired);
    // Where a kind's log lines say the layer is.
    static std::string Where(const Core::XmlNode* element);
};
