/*
 * Passes the mouse, the updates and the drawing on to a DialogPlayer and adds a few keys for
 * developers. Keys arrive as "KeyPress" messages and act only while the developer mode is on. For
 * the training windows each press reads the tutorial file afresh, chooses a name from the list and
 * remembers it, so that the next press can repeat it or step on.
 */
#include "Menus/TestLayer.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Core/XmlDocument.h"
#include "Menus/TrainWindowFunctions.h"
#include "Render/Font.h"
#include "Render/Texture.h"
#include "SceneGraph/EffectLibrary.h"

namespace {

const char* const kDialogFile = "DialogWindowBeforeISpy.xml";
const char* const kTutorialFile = "Tutorial_GUI.xml";
// The building and hall effect banks, in the order the key loads them.
const char* const kEffectBanks[] = {
    "effects\\Build1Effects.pbi", "effects\\Build2Effects.pbi", "effects\\Build3Effects.pbi",
    "effects\\Build4Effects.pbi", "effects\\Build5Effects.pbi", "effects\\HallEffects.pbi",
};
const IPoint kMousePositionPlace(772, 117);
constexpr int kShiftKey = 16;

// Asked anew on every draw and key, so a change of the setting takes effect at once; without game
// info it is off.
bool devMode() { return gameInfo && gameInfo->getBool("DevMode"); }

} // namespace

TestLayer::TestLayer(const std::string& name_, const Core::XmlNode*) : TestLayer(name_) {}

TestLayer::TestLayer(const std::string& name_, const TiXmlElement*) : TestLayer(name_) {}

TestLayer::TestLayer(const std::string& name_) : GUI::Widget(name_)
{
    ReloadDialogs();
    background = Core::ResourceManagerImpl::Instance().GetTexture("#text_fon", true);
}

TestLayer::~TestLayer() = default;

void TestLayer::ReloadDialogs() { dialogs.Load(this, kDialogFile); }

bool TestLayer::MouseDown(IPoint point)
{
    dialogs.MouseDown(point);
    // Asked after the player has had the press, so the answer reflects what the press did. With no
    // dialog active the press is not claimed.
    return dialogs.IsActive();
}

void TestLayer::MouseUp(IPoint point) { dialogs.MouseUp(point); }

void TestLayer::MouseMove(IPoint point) { dialogs.MouseMove(point); }

void TestLayer::Draw()
{
    if (background)
        background->DrawAt(IPoint(0, 0));
    // Printed before the dialogs, so a dialog at that place covers it.
    if (devMode()) {
        const IPoint mouse = Core::inputState.GetMousePos();
        Render::SetCurrentFont("HintFont");
        Render::PrintString(kMousePositionPlace, Core::IntToString(mouse.x) + " " + Core::IntToString(mouse.y), 1.0f,
                            0, false, false);
    }
    dialogs.Draw();
}

void TestLayer::Update(float dt) { dialogs.Update(dt); }

void TestLayer::AcceptMessage(const Message& message)
{
    if (!message.is("KeyPress") || !devMode())
        return;
    // The message carries the key code as decimal text: "119" is w and "87" is W. Only w is
    // accepted in both cases; Y and P fall through to the default.
    switch (Core::StrToInt(message.getData())) {
    case 'w':
    case 'W':
        showTrainWindow();
        break;
    case 'y':
        ReloadDialogs();
        break;
    case 'p':
        // The banks come first, so the dialogs are read with the effects already loaded.
        loadEffectBanks();
        ReloadDialogs();
        break;
    default:
        // i (105) among them: nothing.
        break;
    }
}

// Gives an empty list when the file cannot be read or has no root. Only the first "Controls" of a
// layer is looked at, and the "TrainWindow" must be its direct child.
std::vector<std::string> TestLayer::TrainWindowNames()
{
    std::vector<std::string> names;
    Core::XmlDocument document;
    if (!document.LoadFile(kTutorialFile))
        return names;
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* layer = root ? root->FirstChildElement("Layer") : nullptr; layer;
         layer = layer->NextSiblingElement("Layer")) {
        const TiXmlElement* controls = layer->FirstChildElement("Controls");
        if (controls && controls->FirstChildElement("TrainWindow"))
            names.push_back(Core::ElemStringAttr(layer, "name"));
    }
    return names;
}

// With the names A, B and C: B with next gives C, C with next gives A, B without next gives B, and
// an unknown name gives A either way. The place is found by name, so stepping through relies on
// the names being distinct.
std::string TestLayer::ChooseTrainWindow(const std::vector<std::string>& names, const std::string& current,
                                         bool next)
{
    if (names.empty())
        return std::string();
    const auto found = std::find(names.begin(), names.end(), current);
    std::size_t i = std::size_t(found - names.begin());
    // The one shown again, or the one after it; past the end, the first.
    if (found != names.end() && !next)
        return current;
    if (found == names.end() || i + 1 >= names.size())
        return names.front();
    return names[i + 1];
}

void TestLayer::showTrainWindow()
{
    const std::vector<std::string> names = TrainWindowNames();
    if (names.empty()) {
        Core::LogError("TestLayer", std::string(kTutorialFile) + " has no training window to show");
        return;
    }
    // Shift held steps on, and without it the same window comes again. At first the remembered
    // name is empty and matches no named layer, so the list starts at its front. The same happens
    // when the remembered layer has gone from the file.
    trainWindowName = ChooseTrainWindow(names, trainWindowName, Core::inputState.IsKeyDown(kShiftKey));
    ShowTrainWindowOnBaseLayer(trainWindowName, "");
}

void TestLayer::loadEffectBanks()
{
    // Every press of the key goes through the whole table again, in its order.
    for (const char* bank : kEffectBanks)
        EffectLibrary::Instance().LoadEffects(bank, "Common");
}
