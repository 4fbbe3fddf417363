/*
 * Runs the credits from the messages it receives: "FirstStartLayer" loads the background, frame
 * and settings, "StartAppear" starts the logo and "StartScence" starts the scene at currentScene.
 * Update advances that scene and, once it has finished, starts the next one, or after the last
 * puts the scenes back to the first and lets the logo disappear. The leaving flag, set when a
 * leave message is posted and cleared by "Reset", keeps a second click from posting another.
 */
#include "Screens/Credits.h"

#include <string>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Interface/WideScreen.h"
#include "Render/Font.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"

namespace {

constexpr int kReloadKey = 107; // 'k'
// The game's end asks for the credits with this value of "ShowMinigameNow".
constexpr int kGameEnd = 19;

// Without a gameInfo, developer mode counts as off.
bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

void drawAt(Render::Texture* picture, IPoint at)
{
    if (picture)
        picture->DrawAt(at);
}

} // namespace

Credits::Credits(const std::string& name_, const Core::XmlNode* element) : GUI::Widget(name_, element)
{
    // The objects come first: the scene entries that LoadSettings makes later look their objects
    // up by name in this map and log the names it lacks.
    LoadObjects();
}

Credits::Credits(const std::string& name_, const TiXmlElement* element) : GUI::Widget(name_, element)
{
    LoadObjects();
}

Credits::~Credits()
{
    // A request still pending must not outlive the screen. Other values of the key belong to
    // someone else and stay as they are.
    if (gameInfo && gameInfo->getLocalInt("ShowMinigameNow", 0) == kGameEnd)
        gameInfo->setLocalInt("ShowMinigameNow", 0);
}

void Credits::leave(bool exitOtherwise)
{
    // The request is cleared as it is answered, so a later call no longer finds it.
    if (gameInfo && gameInfo->getLocalInt("ShowMinigameNow", 0) == kGameEnd) {
        gameInfo->setLocalInt("ShowMinigameNow", 0);
        Core::messageManager.putMessage(Message("ExitToHall"));
    } else if (exitOtherwise) {
        Core::messageManager.putMessage(Message("Exit"));
    } else {
        // The scenes loop on: leaving stays false, so a later click can still leave.
        return;
    }
    leaving = true;
}

bool Credits::MouseDown(IPoint)
{
    if (!leaving)
        leave(true);
    return false;
}

void Credits::MouseMove(IPoint point)
{
    if (logo)
        logo->MouseMove(point);
}

void Credits::resetScenes()
{
    // Scenes already played have their blocks in the Done state and would count as finished at
    // once, so all of them are put back, not just the current one.
    for (Scene& scene : scenes)
        scene.Reset();
    currentScene = 0;
}

void Credits::AcceptMessage(const Message& message)
{
    if (message.is("Reset")) {
        if (logo)
            logo->Reset();
        resetScenes();
        leaving = false;
    } else if (message.is("FirstStartLayer")) {
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        background = resources.GetTexture("#CreditsBackground");
        frame.Load();
        LoadSettings();
    } else if (message.is("StartAppear")) {
        if (logo)
            logo->Start();
    } else if (message.is("StartScence")) {
        // With no scenes loaded, 0 is not below a size of 0 and the message does nothing.
        if (currentScene < scenes.size())
            scenes[currentScene].Start();
    } else if (message.is("Restore")) {
        // Nothing to restore: the credits keep their state while covered.
    } else if (message.is("KeyPress")) {
        // The message carries the key code as decimal text, "107" for the reload key.
        if (devMode() && Core::StringToInt(message.getData()) == kReloadKey) {
            LoadSettings();
            // The reload normally makes a new logo, but keeps the old one when the file cannot be
            // read. Reset before Start covers both cases.
            if (logo) {
                logo->Reset();
                logo->Start();
            }
            resetScenes();
        }
    }
}

void Credits::Update(float dt)
{
    if (logo)
        logo->Update(dt);
    for (LeafLayer& layer : backLayers)
        layer.Update(dt);
    if (currentScene < scenes.size()) {
        Scene& scene = scenes[currentScene];
        scene.Update(dt);
        // Asked before IsFinished, so a hop that falls due in the scene's last step is not lost.
        // It sends each leaf on once per run.
        if (scene.LeavesDue())
            for (Leaf& leaf : leaves)
                leaf.NextFlight();
        if (scene.IsFinished()) {
            // With three scenes the index goes from 2 to 3, which is past the end, and resetScenes
            // brings it back to 0.
            ++currentScene;
            if (currentScene >= scenes.size()) {
                // The logo plays again once faded, and its "StartScence"
                // starts the first scene.
                resetScenes();
                if (logo)
                    logo->Disappear();
                // Leaves only when the game's end asked for the credits; otherwise the loop goes
                // on.
                leave(false);
            } else {
                scenes[currentScene].Start();
            }
        }
    }
    for (Leaf& leaf : leaves)
        leaf.Update(dt);
}

void Credits::DrawFramePanels() { frame.Draw(); }

void Credits::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device)
        return;
    drawAt(background, IPoint(0, 0));
    // Foliage with up unset lies behind the leaves and the scene, the rest is drawn in front of
    // them further down.
    for (LeafLayer& layer : backLayers)
        if (!layer.up)
            layer.Draw();
    for (Leaf& leaf : leaves)
        leaf.Draw();
    if (currentScene < scenes.size())
        scenes[currentScene].Draw();
    for (LeafLayer& layer : backLayers)
        if (layer.up)
            layer.Draw();
    if (logo)
        logo->Draw();
    DrawFramePanels();
    if (devMode()) {
        const IPoint mouse = Core::inputState.GetMousePos();
        Render::SetCurrentFont("arial");
        Render::PrintString(IPoint(device->GetWidth() - 150, 720),
                            "mouse_move: " + std::to_string(mouse.x) + " " + std::to_string(mouse.y), 1.0f, 0,
                            false, true);
    }
    DrawWideScreenBars();
}
