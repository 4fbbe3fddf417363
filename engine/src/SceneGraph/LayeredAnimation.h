#pragma once
// "LayeredAnimation": the widget that plays the layered cut-scene of
// "mults.xml", driven by "mult.lua", in a window of the screen, under a frame
// picture and the caption of the current scene. "Upload" loads it once;
// "Play", "Stop" and "Reset" steer its player.
#include <string>

#include "GUI/Widget.h"
#include "SceneGraph/LayerSet.h"

class LayeredAnimationPlayer;

namespace Render {
class Texture;
}

// What every cut-scene widget shares: the scripts set the scene and its
// caption, the first load finds the frame picture.
struct LayeredAnimationScene
{
    int sceneNumber = 0;
    int captionX = 0;
    int captionY = 0;
    int captionAlpha = 255;
    // Kept for the scripts; nothing reads it.
    int speed = 4;
    Render::Texture* framePicture = nullptr;
};

class LayeredAnimation : public GUI::Widget
{
public:
    // The cut-scene's window on the screen and its layer coordinates.
    static constexpr int kWindowX = 150;
    static constexpr int kWindowY = 28;
    static constexpr int kWindowWidth = 500;
    static constexpr int kWindowHeight = 340;

    // Of the element only the name counts.
    LayeredAnimation(const std::string& name, const Core::XmlNode* element);
    ~LayeredAnimation() override;

    void Draw() override;
    void Update(float) override {}
    void AcceptMessage(const Message& message) override;
    Message QueryState(const Message& message) override;

    // The process-wide scene values.
    static LayeredAnimationScene& scene();
    // The script functions.
    static void SetIdTextScene(int sceneNumber, int x, int y);
    static void SetAlpha(int alpha);
    static void SetSpeed(int speed);
    // The text id of a scene's caption; empty for a scene without one.
    static std::string captionTextId(int sceneNumber);

    // Owned by the controller manager; null before the load and once the
    // manager deleted it.
    LayeredAnimationPlayer* player = nullptr;
    bool loaded = false;
    LayerSet layerSet;

private:
    void load();
    // The set's global table: one table per layer with the entry "layer" and
    // one entry per object.
    void publish();
    void unpublish();
    void drawCaption();

    // Registry reference of the published table, so that only our own
    // global is removed when the widget goes.
    int publishedRef;
};
