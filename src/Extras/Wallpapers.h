#pragma once
// The extras page of the wallpapers, a slide show: each wallpaper shows
// through a mask under a frame, and a switch (the layer's arrow messages,
// the wheel or a dot of the row, wrapping at both ends) slides the old one
// out to one side while the new one comes in from the other, half a second
// for both; no switch is taken while a slide moves.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Extras/ExtrasPageDot.h"
#include "Extras/ExtrasPageFrame.h"
#include "GUI/Widget.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"
#include "math/IRect.h"

namespace Render {
class Texture;
}

class Wallpapers : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "Premium\\ExtrasWallpapers.xml";

    // One wallpaper and its moves.
    class Slide
    {
    public:
        enum State { kHidden = 0, kAtRest = 1, kLeavingLeft = 2, kLeavingRight = 3, kEnteringLeft = 4,
                     kEnteringRight = 5 };
        // Where a wallpaper rests, and how far it slides.
        static const IPoint restCorner;
        static constexpr float shift = 1.2f * 770.0f;

        // "textureId": the picture; the mask and frame are the same for all.
        explicit Slide(const Core::XmlNode* element);

        void Draw();
        void Update(float dt);
        // At rest it stands at its resting corner.
        void SetState(int state);
        int GetState() const { return state; }

        // The rectangle it is drawn in: the mask stands for 39.5 % of it.
        IRect DrawRect() const;
        // The part of the picture shown: its full height and the middle of
        // its width, cut to the rectangle's proportions (before the
        // texture's own scaling).
        static FRect PictureUv(int pictureWidth, int pictureHeight, const IRect& rect);

        Render::Texture* texture = nullptr; // the resource manager's, as the others
        Render::Texture* mask = nullptr;
        Render::Texture* frame = nullptr;
        SceneGraph::SplinePath<FPoint> enterFromLeft, enterFromRight, leaveToLeft, leaveToRight;
        FPoint position;
        float time = 0.0f;
        float delay = 0.0f;
        int state = kHidden;

    private:
        // Along the path for the time; at its end the slide takes `after`.
        void follow(const SceneGraph::SplinePath<FPoint>& path, float at, int after);
    };

    using Button = ExtrasPageDot;

    struct View
    {
        std::unique_ptr<Slide> slide;
        std::unique_ptr<Button> button;
    };

    Wallpapers(const std::string& name, const Core::XmlNode* element);
    Wallpapers(const std::string& name, const TiXmlElement* element);
    ~Wallpapers() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // A file that cannot be read leaves the page as it was (logged).
    void LoadSettings();
    // Each only while the current wallpaper is at rest.
    void ShowNext();
    void ShowPrevious();
    void ShowSlide(int number);

    ExtrasPageFrame frame;
    Render::Texture* woodPanel = nullptr; // the resource manager's
    FPoint woodPanelPos;
    std::vector<std::unique_ptr<View>> views;
    Slide* current = nullptr;  // of views
    Slide* previous = nullptr; // of views
    int buttonCount = 0;

private:
    void construct();
    bool atRest() const { return current && current->GetState() == Slide::kAtRest; }
    // The view of the current wallpaper; views.size() when none.
    std::size_t currentIndex() const;
    // The old wallpaper leaves one way and the new one comes in after it.
    void slide(std::size_t index, bool toTheLeft);
};
