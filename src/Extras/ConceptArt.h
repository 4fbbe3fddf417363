#pragma once
// The extras page of the concept pictures, grouped in scenes shown one at
// a time: each sheet of a scene flies in along its own curves after its
// pause and out along others when the player moves on (arrows, wheel or
// the row of dots, wrapping at both ends). A switch waits until the scene
// has arrived, and the new scene until the old one is gone.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Extras/ExtrasPageDot.h"
#include "Extras/ExtrasPageFrame.h"
#include "GUI/Widget.h"
#include "Interface/HandButtonSimple.h"
#include "SceneGraph/SplinePath.h"
#include "math/FPoint.h"

namespace Render {
class Texture;
}

class ConceptArt : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "ConceptArt_Settings.xml";

    // One concept picture: it waits, flies in, rests, waits and flies out.
    class List
    {
    public:
        enum State { kIdle = 0, kAppearing = 1, kShown = 2, kDisappearing = 3, kGone = 4 };

        // "tex", "timeScale", "pause", "pauseDisappear" (else "pause") and
        // the "Angle", "Scale" and "Pos" keys of "Appear" and "Disappear".
        void Load(const Core::XmlNode* element);
        void Draw();
        void Update(float dt);
        void StartAppear();
        void StartDisappear();

        int state = kIdle;
        Render::Texture* texture = nullptr; // the resource manager's
        float time = 0.0f;
        float pauseTimer = 0.0f;
        float timeScale = 1.0f;
        float pause = 0.0f;
        float pauseDisappear = 0.0f;
        SceneGraph::SplinePath<float> appearAngle, disappearAngle;
        SceneGraph::SplinePath<FPoint> appearPos, disappearPos;
        SceneGraph::SplinePath<float> appearScale, disappearScale;
    };

    // The sheets of one scene, handled together in file order.
    class Scene
    {
    public:
        void Load(const Core::XmlNode* element);
        void Draw();
        void Update(float dt);
        void StartAppear();
        void StartDisappear();
        // Every sheet arrived / every sheet gone (both true without sheets).
        bool IsShown() const;
        bool IsHidden() const;

        std::vector<std::shared_ptr<List>> lists;
    };

    using Button = ExtrasPageDot;

    struct View
    {
        std::shared_ptr<Scene> scene;
        std::shared_ptr<Button> button;
    };

    ConceptArt(const std::string& name, const Core::XmlNode* element);
    ConceptArt(const std::string& name, const TiXmlElement* element);
    ~ConceptArt() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void MouseWheel(int delta) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // A file that cannot be read leaves the page as it was (logged).
    void LoadSettings();
    // Each only once the current scene has arrived; the arrows wrap.
    void ShowNext();
    void ShowPrevious();
    void ShowScene(int number);

    ExtrasPageFrame frame;
    Render::Texture* woodPanel = nullptr; // the resource manager's
    std::unique_ptr<HandButtonSimple> leftArrow;
    std::unique_ptr<HandButtonSimple> rightArrow;
    FPoint woodPanelPos;
    std::vector<std::shared_ptr<View>> views;
    std::shared_ptr<Scene> current;
    std::shared_ptr<Scene> previous;
    FPoint buttonPos;
    int buttonCount = 0;

private:
    void construct();
    bool currentShown() const { return current && current->IsShown(); }
    // The current scene plays once the old one is gone.
    bool currentPlays() const { return current && (!previous || previous->IsHidden()); }
    // The view whose scene is current; views.size() when none.
    std::size_t currentIndex() const;
    // Leaves the current scene for the one of that view.
    void switchTo(std::size_t index);
};
