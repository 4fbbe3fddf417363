#pragma once
// The credits: a loop of scenes in which text blocks fly in along curves,
// hold and fly back, and the credits' characters, props and effects fade in
// and out, over a background, swaying foliage and hopping leaves, opened by
// the maker's logo and framed by four panels. A click, or the end of the
// round when the game's end asked for the credits, leaves them by a
// posted message for the layer's script.
#include <memory>
#include <string>
#include <vector>

#include "GUI/Widget.h"
#include "Interface/ScreenFrame.h"
#include "Scene/GardenObject.h"
#include "SceneGraph/SplinePath.h"
#include "Screens/LeafLayer.h"
#include "Screens/VelmoraLogo.h"
#include "math/FPoint.h"

class TText;
namespace Render {
class Texture;
}

class Credits : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "Credits_Settings.xml";
    static constexpr const char* kObjectsFile = "Credits_Purchases.xml";

    // One timed appearance of a credits object in a scene: it waits its
    // pause, fades in, stays its time on screen and fades out, drawn at
    // its offset. The object keeps its own animation between scenes.
    class SceneObject
    {
    public:
        // "name", "pause", "timeOnScreen", "yBound" and "Pos" ("x", "y").
        SceneObject(const Core::XmlNode* element, const GardenObjectMap& objects);

        void Start();
        void Update(float dt);
        void Draw();
        // The named object; none (logged when read) for a name the map lacks.
        GardenObject* Object() const;

        enum State { Off = 0, FadingIn = 1, OnScreen = 2, FadingOut = 3 };

        std::string name;
        float pause = 0.0f;
        float timeOnScreen = 0.0f;
        float yBound = 0.0f; // kept with the entry; the credits do not use it
        IPoint offset;
        float alpha = 0.0f;
        float t = 0.0f;
        int state = Off;
        const GardenObjectMap* objects = nullptr;
    };

    // A picture with its place, turned about its own centre, drawn with a
    // text block.
    class AddTexture
    {
    public:
        // "textureId", "x", "y" and "angle".
        explicit AddTexture(const Core::XmlNode* element);
        void Draw();

        Render::Texture* texture = nullptr; // the resource manager's
        IPoint position;
        float angle = 0.0f;
    };

    // A picture with an optional text and add-on pictures that waits, flies
    // in along its curve while it turns and scales, holds, and flies back the
    // way it came in half a second.
    class TextBlock
    {
    public:
        enum State { Idle = 0, FlyingIn = 1, Holding = 2, FlyingBack = 3, Done = 4 };

        // A "List" element; the scene's "time" is how long the block holds
        // after its disappear pause.
        void Load(const Core::XmlNode* element, float sceneTime);
        void Start();
        // Back to idle, its curves the way they were read.
        void Reset();
        void Update(float dt);
        void Draw();
        bool IsFinished() const { return state == Done; }

        int state = Idle;
        float t = 0.0f;
        float hold = 0.0f;
        Render::Texture* picture = nullptr; // the resource manager's
        TText* text = nullptr;              // the text table's
        IPoint textPos;
        float angleText = 0.0f;
        float speed = 0.0f;
        float pause = 0.0f;
        float pauseDisappear = 0.0f;
        float sceneTime = 0.0f;
        // The keys as read (or reversed while flying back) and their curves.
        std::vector<FPoint> points;
        std::vector<float> angleKeys, scaleKeys;
        bool reversed = false;
        SceneGraph::SplinePath<FPoint> path;
        SceneGraph::SplinePath<float> angle, scale;
        std::vector<std::shared_ptr<AddTexture>> addTextures;

    private:
        void buildCurves();
        void reverse();
    };

    // A leaf resting on one of its way points; sent on, it hops to the next
    // along a curve that bulges past the target, turning and swelling, in
    // one second.
    class Leaf
    {
    public:
        // A "Leave" of "Leaves": "texId" and its "Pos" way points ("x", "y",
        // "angle"). It rests at the end of its first flight.
        explicit Leaf(const Core::XmlNode* element);

        void NextFlight();
        void Update(float dt);
        void Draw();

        Render::Texture* texture = nullptr; // the resource manager's
        std::vector<FPoint> points;
        std::vector<float> angles;
        std::size_t current = 0;
        SceneGraph::SplinePath<FPoint> path;
        SceneGraph::SplinePath<float> angle, scale;
        float t = 1.0f;
    };

    // A "Scene": its text blocks and object appearances, one run at a time.
    class Scene
    {
    public:
        Scene(const Core::XmlNode* element, const GardenObjectMap& objects);

        void Start();
        void Reset();
        void Update(float dt);
        // True once per run, 0.8 s after the scene's time has passed.
        bool LeavesDue();
        void Draw();
        // Every block is back; a scene without blocks is over at once.
        bool IsFinished() const;

        float time = 0.0f;
        float elapsed = 0.0f;
        bool leavesStarted = false;
        std::vector<TextBlock> textBlocks;
        std::vector<SceneObject> sceneObjects;
    };

    // The widget keys; the objects of "Credits_Purchases.xml" are read here,
    // the rest at "FirstStartLayer".
    Credits(const std::string& name, const Core::XmlNode* element);
    Credits(const std::string& name, const TiXmlElement* element);
    ~Credits() override;

    // Leaves the credits, once until "Reset"; never takes the click.
    bool MouseDown(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    // "Reset", "FirstStartLayer", "StartAppear", "StartScence", "Restore" and,
    // in developer mode, "KeyPress" 107 ('k': read the settings again).
    void AcceptMessage(const Message& message) override;

    // "Credits_Settings.xml": the scenes, the foliage, the logo and the
    // leaves. A missing or broken file, or one without scenes or logo, is
    // logged: the background and frame still show and a click still leaves.
    void LoadSettings();
    void LoadObjects();
    // The object of a type word, or none for a word the credits do not know.
    static GardenObject* CreateObject(const std::string& type, const std::string& name,
                                      const Core::XmlNode* element, float timeScale);
    void DrawFramePanels();

    Render::Texture* background = nullptr; // the resource manager's, as the panels
    ScreenFrame frame;
    GardenObjectMap objects;
    std::vector<Scene> scenes;
    std::size_t currentScene = 0;
    std::vector<LeafLayer> backLayers;
    std::shared_ptr<VelmoraLogo> logo;
    std::vector<Leaf> leaves;
    bool leaving = false;

private:
    void resetScenes();
    // Posts "ExitToHall" when the game's end asked for the credits (and
    // clears that request), else "Exit" when asked to.
    void leave(bool exitOtherwise);

    std::vector<std::unique_ptr<GardenObject>> owned;
};
