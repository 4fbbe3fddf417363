#pragma once
// The picture the player sees while the game starts: a small farm scene of
// load-screen objects above a progress bar, framed by four side panels, with
// music. While the preload thread loads, only the clouds and the progress
// run; once the scripts report "Loaded" and the bar has completed, the whole
// scene runs and a click asks the scripts to cross-fade onwards. In
// screensaver mode any click or quick mouse movement asks them to close it.
#include <memory>
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "GUI/Widget.h"
#include "Screens/LSObject.h"
#include "Screens/LSWind.h"

namespace Render {
class Texture;
}
class LSBoy;
class LSButterfly;
class LSChick;
class LSFermer;
class LSProgress;

class LoadScreenWidget : public GUI::Widget
{
public:
    static constexpr const char* kSettingsFile = "LoadScreen_Objects.xml";
    static constexpr const char* kISpyResourceTool = "utils\\ISpyResourceUtil.exe";

    explicit LoadScreenWidget(const std::string& name);
    // The layer file's element holds nothing more: the scene comes from the
    // settings file.
    LoadScreenWidget(const std::string& name, const Core::XmlNode* element);
    ~LoadScreenWidget() override;

    bool MouseDown(IPoint point) override;
    void MouseUp(IPoint point) override;
    void MouseMove(IPoint point) override;
    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(const Message& message) override;

    // Reads the scene of "LoadScreen_Objects.xml": every "Objects" >
    // "Object" in order, then the progress of "Progress" last.
    void LoadSettings();
    // The scene object of the element's "type" (exact case), null for a type
    // of no object. Clouds, the tree and the effects also join the objects
    // that run while loading; the characters are also held by name.
    std::unique_ptr<LSObject> CreateObject(const Core::XmlNode* element);

    // Loading is over and the bar complete: the whole scene runs and a click
    // leads on. Without a progress object, from "Loaded" or "TestMode" on.
    bool IsFinished() const;

    float fade = 0.0f;
    std::vector<std::unique_ptr<LSObject>> objects;
    // Objects that keep their whole update while loading, in file order.
    std::vector<LSObject*> loadingUpdaters;
    LSWind wind;
    bool testMode = false;
    IPoint lastMouse{0, 0};
    float sinceMouseMove = 0.0f;
    LSProgress* progress = nullptr;
    // The scene's characters, each the last of its kind in the file; one the
    // file does not have is left out of the steps that name it.
    LSButterfly* butterfly = nullptr;
    LSFermer* farmer = nullptr;
    LSBoy* boy = nullptr;
    LSChick* chick = nullptr;

    // A scene without a progress object counts as finished once "Loaded"
    // or "TestMode" has come, so that it never keeps the game waiting.
    bool loadedWithoutProgress = false;
    Render::Texture* leftPanel = nullptr;
    Render::Texture* rightPanel = nullptr;
    Render::Texture* topPanel = nullptr;
    Render::Texture* bottomPanel = nullptr;

private:
    void DrawVeil();
    // The butterfly takes off and the farmer blinks: loading is over.
    void StartCharacters();
    void RecreateISpyResources();
};
