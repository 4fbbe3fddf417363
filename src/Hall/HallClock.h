#pragma once
// The hall's clock: its hands show the computer's local time on a dial seen
// at a slant, a pendulum ticker swings once a second under its top, and it
// ticks without pause. Once bought, the hands come back "timeArrow" seconds
// after the start of the purchase and fade in.
#include <ctime>
#include <functional>
#include <string>

#include "Scene/VevezAppearObject.h"
#include "math/IPoint.h"

namespace Render {
class Texture;
}

class HallClock : public VevezAppearObject
{
public:
    static constexpr int kPlain = 1;
    static constexpr int kWithTicker = 2;

    // Where the clocks read the local time; Platform::LocalTime unless a
    // test sets another (an empty function brings the platform's back).
    using LocalClock = std::function<std::tm()>;
    static void SetLocalClock(LocalClock clock);
    static std::tm Now();
    // Degrees the hands turn from twelve o'clock for the time.
    static float HourAngle(const std::tm& time);
    static float MinuteAngle(const std::tm& time);

    HallClock(const Core::XmlNode* element, const std::string& name);
    ~HallClock() override;

    void Draw() override;
    void DrawAppearing() override;
    void Update(float dt) override;
    void StartBuying(bool buying, float pause) override;
    void SaveSettings(TiXmlElement* element) const override;

    Render::Texture* topTexture = nullptr;
    Render::Texture* tickerTexture = nullptr;
    Render::Texture* handTexture = nullptr;
    std::string topTextureId;
    std::string tickerTextureId;
    std::string handTextureId;
    IPoint topPosition;
    IPoint tickerPosition;
    IPoint tickerCentre;
    IPoint handPosition;
    IPoint handCentre;
    int kind = kPlain;
    float handsAlpha = 0.0f;
    bool handsShown = false;
    float handDelay = 0.0f;
    float handTimer = 0.0f;
    int tickVoice = 0;
    // The ticking stops for good once it cannot be started: a sample that
    // is not there would be asked for, and logged, every frame.
    bool tickRefused = false;
    // The angles of the last draw, degrees.
    float drawnHourAngle = 0.0f;
    float drawnMinuteAngle = 0.0f;

private:
    void DrawTicker(float swing);
    void DrawHands(const std::tm& time);
};
