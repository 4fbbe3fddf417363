#pragma once
// The animated game title of the main menu. After a start delay it flies in
// along its appear path while turning about a centre, then its layers play
// their own appear animations until each is shown; later it fades out and in
// again. In the collector's edition a caption hangs below it on two cords.
// It has no layer of its own: its owner loads it at once and hands it its
// frames, mouse moves and messages.
#include <memory>
#include <vector>

#include "Core/Message.h"
#include "Core/XmlUtils.h"
#include "SceneGraph/SplinePath.h"
#include "Screens/LogoBlam.h"
#include "math/FPoint.h"
#include "math/IPoint.h"

class LogoLayer;

class MainMenuLogo
{
public:
    enum State
    {
        StateNormal = 0,  // "State_Normal": shown, layers updated
        StateAppear1 = 1, // "State_Appear1": flying in; the layers wait
        StateAppear2 = 2, // "State_Appear2": the layers appear
        StateHide = 3,    // "State_Hide": fading out
        StateNoDraw = 4,  // "State_NoDraw": neither drawn nor updated
        StateShow = 5,    // fading back in
    };

    // Until the first load nothing happens: state 4, a start delay that
    // never runs out in practice.
    MainMenuLogo();

    // Reads "MainMenuLogo_Settings.xml"; a file that cannot be read changes
    // nothing. Afterwards the logo waits in state 4 for ResetDelay or Show.
    void LoadSettings();
    void Update(float dt);
    void Draw();
    void MouseMove(const IPoint& mouse);
    // "Init", "KeyPress" (developer mode, space bar: reload), "SetState",
    // "SetLayersState", "StartAppear", "Hide", "SetNormal", "NoDraw", "Show".
    void AcceptMessage(const Message& message);
    void ResetDelay();
    void Show();
    void Hide();
    void SetNoDraw();
    IPoint GetPosition() const { return position; }
    // The layer of the element's "type"; null for a type the logo does not know.
    std::shared_ptr<LogoLayer> CreateLayer(const Core::XmlNode* element);
    void PlayAppearSound();

    float startDelay = 10000.0f;
    bool captionShown = false; // the collector's edition without "no_collection_caption"
    LogoBlam cords;
    IPoint position;     // the root point; the layers are drawn from it
    IPoint appearCentre; // the pivot of the fly-in
    SceneGraph::SplinePath<FPoint> appearPath;
    SceneGraph::SplinePath<float> appearAngle; // degrees
    int state = StateNoDraw;
    float time = 0.0f;
    float appearTime = 0.0f;
    float hideTime = 0.0f;
    float soundDelay = 0.0f;
    float storedDelay = 0.0f;
    std::vector<std::shared_ptr<LogoLayer>> layers; // farthest (largest bound) first once drawn

private:
    void setState(const std::string& name);
    void setLayersState(const std::string& name);
    // How far the fade of states 3 and 5 has come from full to nothing.
    float fadeShare() const;
};
