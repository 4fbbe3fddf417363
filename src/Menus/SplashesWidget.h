#pragma once
// The start-up splashes ("SplashesWidget"): the branding pictures and the
// game's two splash pictures one after another, each faded in from black,
// shown 3.5 s and faded out again; a click skips to the next. On a wide
// screen a picture's side pieces fill the bands beside the 4:3 picture.
// After the last picture it ends the start-up splashes.
#include <memory>
#include <string>
#include <vector>

#include "GUI/Widget.h"

class SplashesWidget : public GUI::Widget
{
public:
    // One picture with its side pieces; a lone left piece serves both sides.
    struct Splash
    {
        std::unique_ptr<Render::Texture> picture;
        std::unique_ptr<Render::Texture> left;
        std::unique_ptr<Render::Texture> ownRight;
        Render::Texture* right = nullptr; // ownRight, or left when there is none
    };

    // Finds "..\screenbranding\*.jpg" with their "_left." and "_right."
    // pieces, then "..\fsdata\splash1.jpg" and "splash2.jpg" (each found
    // one counts one more in SplashCount), and loads them all.
    SplashesWidget(const std::string& name, const Core::XmlNode* element);
    // The branding pictures only, and none at all while SplashCount is 0
    // or less.
    SplashesWidget(const std::string& name, const TiXmlElement* element);
    ~SplashesWidget() override;

    bool MouseDown(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "Release" frees the pictures.
    void AcceptMessage(const Message& message) override;

    void Release();

    const std::vector<Splash>& GetSplashes() const { return splashes; }
    int GetCurrent() const { return current; }
    bool IsFading() const { return fading; }
    bool IsFadingOut() const { return fadingOut; }
    float GetFadeTime() const { return fadeTime; }
    // The veil's alpha (0 to 255) while a fade runs, 0 otherwise.
    int VeilAlpha() const;

    // A fade lasts 1 / kFadeSpeed seconds; each picture stands this long.
    static constexpr float kFadeSpeed = 2.0f;
    static constexpr float kShowTime = 3.5f;

private:
    void load(bool withSplashFiles);
    void startFadeOut();
    void drawVeil(int alpha) const;

    std::vector<Splash> splashes;
    float clock = 0.0f;
    int current = 0;
    bool fading = true;
    bool fadingOut = false;
    bool fadingIn = true;
    float fadeTime = 0.0f;
};
