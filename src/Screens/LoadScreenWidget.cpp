/*
 * Builds the scene from the settings file, runs it frame by frame and turns input and script
 * messages into steps of the scene. The objects vector owns every scene object, while progress,
 * the characters and loadingUpdaters are plain pointers into it. IsFinished decides how Update
 * treats the scene: before it holds, selected objects run and the characters take a reduced step;
 * afterwards every object gets its full update. The widget does not close or cross-fade by itself:
 * it queues messages such as "CloseWindow" and "StartCross" for others to act on.
 */
#include "Screens/LoadScreenWidget.h"

#include <algorithm>

#include "App/GameInfo.h"
#include "Core/Application.h"
#include "Core/InputState.h"
#include "Core/Log.h"
#include "Core/Message.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Interface/WideScreen.h"
#include "MM/Manager.h"
#include "Platform/Paths.h"
#include "Platform/Process.h"
#include "Render/Primitives.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "Screens/LSBackPartition.h"
#include "Screens/LSBoy.h"
#include "Screens/LSButterfly.h"
#include "Screens/LSChick.h"
#include "Screens/LSCloud.h"
#include "Screens/LSFermer.h"
#include "Screens/LSLeaf.h"
#include "Screens/LSLeaves.h"
#include "Screens/LSProgress.h"
#include "Screens/LSSprite.h"
#include "Screens/LSTree.h"
#include "Screens/LoadScreenBlick.h"
#include "math/MathUtils.h"

namespace {

// The veil over the first third of a second.
constexpr float kVeilSpeed = 3.0f;
// In screensaver mode a move faster than this (squared pixels per second)
// closes the screensaver; a slow drift of the mouse does not.
constexpr float kCloseMoveSpeed = 70000.0f;
// Two moves within one frame leave no time between them, so this limit also keeps the speed's
// division away from zero.
constexpr float kMinMoveInterval = 0.01f;

// Both questions answer false while there is no gameInfo, so the screen then behaves as in an
// ordinary player's game.
bool ScreenSaver() { return gameInfo && gameInfo->IsScreenSaver(); }
bool DevMode() { return gameInfo && gameInfo->getBool("DevMode"); }

void Queue(const char* name) { Core::messageManager.putMessage(Message(name)); }

// True for one of the five values 0 to 4, a chance of 20 percent for each draw.
bool OneInFive() { return RandomBelow(5) == 0; }

} // namespace

LoadScreenWidget::LoadScreenWidget(const std::string& name_) : GUI::Widget(name_)
{
    Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
    leftPanel = resources.GetTexture("LeftPanel");
    rightPanel = resources.GetTexture("RightPanel");
    topPanel = resources.GetTexture("TopPanel");
    bottomPanel = resources.GetTexture("BottomPanel");
    LoadSettings();
    MM::Manager::Instance().FadeInTrack("GardenTrack1", 2.0f, true);
}

LoadScreenWidget::LoadScreenWidget(const std::string& name_, const Core::XmlNode*) : LoadScreenWidget(name_) {}

LoadScreenWidget::~LoadScreenWidget()
{
    // The music goes on into the next screen.
    loadingUpdaters.clear();
    // These point into objects, so they are dropped before the objects themselves go.
    progress = nullptr;
    butterfly = nullptr;
    farmer = nullptr;
    boy = nullptr;
    chick = nullptr;
    // The boy and the trees hold a pointer to wind, which is declared after objects and so would
    // be destroyed before it. Clearing the vector here lets them go while the wind still exists.
    objects.clear();
}

void LoadScreenWidget::LoadSettings()
{
    const DescriptionFile document(kSettingsFile, "LoadScreen", "the load screen shows no scene and finishes on \"Loaded\"");
    const Core::XmlNode* root = document.root();
    if (!root)
        return;
    // An element whose type makes no object is skipped without a log line, and the rest of the
    // list is still read.
    if (const Core::XmlNode* list = root->first_node("Objects"))
        for (const Core::XmlNode* element = list->first_node("Object"); element;
             element = element->next_sibling("Object"))
            if (std::unique_ptr<LSObject> object = CreateObject(element))
                objects.push_back(std::move(object));

    const Core::XmlNode* progressElement = root->first_node("Progress");
    if (!progressElement) {
        Core::LogError(kSettingsFile, "has no \"Progress\"; the load screen shows no bar and finishes on \"Loaded\"");
        // The objects read so far stay, and progress stays null; IsFinished then goes by
        // loadedWithoutProgress.
        return;
    }
    auto bar = std::make_unique<LSProgress>(progressElement);
    // The plain pointer has to be taken before the move below empties bar.
    progress = bar.get();
    objects.push_back(std::move(bar));
}

// The plain pointers kept here stay valid when the vector grows or is sorted, because only the
// unique_ptrs move and not the objects. The caller must keep the returned object alive as long as
// the widget uses them; a second object of a character's type takes over its pointer, while the
// first still lives in the scene.
std::unique_ptr<LSObject> LoadScreenWidget::CreateObject(const Core::XmlNode* element)
{
    const std::string type = Core::GetStringAttr(element, "type");
    if (type == "Sprite")
        return std::make_unique<LSSprite>(element);
    if (type == "Blick")
        return std::make_unique<LoadScreenBlick>(element);
    if (type == "Cloud") {
        auto cloud = std::make_unique<LSCloud>(element);
        loadingUpdaters.push_back(cloud.get());
        return cloud;
    }
    if (type == "Butterfly") {
        auto made = std::make_unique<LSButterfly>(element);
        butterfly = made.get();
        return made;
    }
    if (type == "Fermer") {
        auto made = std::make_unique<LSFermer>(element);
        farmer = made.get();
        return made;
    }
    if (type == "Leaf")
        return std::make_unique<LSLeaf>(element);
    if (type == "Boy") {
        // The boy and the trees share the widget's one wind, by address, so they bend to the same
        // gusts and the widget must stay where it is in memory.
        auto made = std::make_unique<LSBoy>(element, &wind);
        boy = made.get();
        return made;
    }
    if (type == "LSTree") {
        auto tree = std::make_unique<LSTree>(element, &wind);
        loadingUpdaters.push_back(tree.get());
        return tree;
    }
    if (type == "Leave")
        return std::make_unique<LSLeaves>(element);
    if (type == "LSPartition") {
        auto effect = std::make_unique<LSBackPartition>(element);
        loadingUpdaters.push_back(effect.get());
        return effect;
    }
    if (type == "Chick") {
        auto made = std::make_unique<LSChick>(element);
        chick = made.get();
        return made;
    }
    return nullptr;
}

bool LoadScreenWidget::IsFinished() const { return progress ? progress->IsFinished() : loadedWithoutProgress; }

void LoadScreenWidget::Update(float dt)
{
    // Frames of 0.1 s give 0.3, 0.6, 0.9 and then 1.2, which is cut to 1, where Draw stops drawing
    // the veil.
    if (fade < 1.0f)
        fade += kVeilSpeed * dt;
    fade = std::min(fade, 1.0f);
    sinceMouseMove += dt;
    const IPoint mouse = Core::inputState.GetMousePos();

    // Asked once a frame, before anything moves: a bar that completes during this update switches
    // the scene to full updates from the next frame on.
    if (IsFinished()) {
        for (const std::unique_ptr<LSObject>& object : objects) {
            object->TrackMouse(mouse);
            object->Update(dt);
        }
    } else {
        // The mouse is tracked by every object even while loading; only the updates are limited.
        for (const std::unique_ptr<LSObject>& object : objects)
            object->TrackMouse(mouse);
        // Progress and the characters are not in this list, so the calls below do not update them
        // twice.
        for (LSObject* object : loadingUpdaters)
            object->Update(dt);
        // The butterfly updates in full: until "Loaded" wakes it, it rests.
        if (butterfly)
            butterfly->Update(dt);
        if (farmer)
            farmer->UpdateLoading(dt);
        if (boy)
            boy->UpdateLoading(dt);
        if (progress)
            progress->Update(dt);
        if (chick)
            chick->UpdateLoading(dt);
    }
    // The wind moves on after the objects, so what they read from it during their update is the
    // state of the frame before.
    wind.Update(dt);
    // Done after the butterfly's own update, so that the eyes follow where it is in this frame and
    // not where it was.
    if (butterfly) {
        const IPoint seen = butterfly->GetPosition();
        if (farmer)
            farmer->LookAt(seen);
        if (boy)
            boy->LookAt(seen);
        if (chick)
            chick->LookAt(seen);
    }
}

void LoadScreenWidget::Draw()
{
    // Stable: objects of one depth keep their order from frame to frame,
    // which starts as the file's with the progress last.
    std::stable_sort(objects.begin(), objects.end(),
                     [](const std::unique_ptr<LSObject>& a, const std::unique_ptr<LSObject>& b) {
                         // Larger bounds are drawn first: an object at 10 lies behind one at 5.
                         // The sort reorders objects itself, so Update runs through them in this
                         // order too.
                         return a->bound > b->bound;
                     });
    for (const std::unique_ptr<LSObject>& object : objects)
        object->Draw();

    // The panels come after the scene, so they cover objects that reach beyond its edges, and the
    // veil comes last so that it darkens the panels as well.
    leftPanel->DrawAt(IPoint(0, 0));
    rightPanel->DrawAt(IPoint(996, 0));
    topPanel->DrawAt(IPoint(28, 741));
    bottomPanel->DrawAt(IPoint(28, 0));
    DrawWideScreenBars();
    if (fade < 1.0f)
        DrawVeil();
}

void LoadScreenWidget::DrawVeil()
{
    Render::RenderDeviceInterface* device = Render::device;
    // From 255, fully black, at fade 0 down to 0 at fade 1; halfway it is about 127.
    const int alpha = LerpInt(255, 0, fade);
    // The veil is a plain coloured rectangle, so texturing is off for it and must be on again for
    // whatever is drawn next.
    device->EnableTexturing(false);
    Render::PushColor(Color(0, 0, 0, alpha));
    Render::DrawRect(IRect(0, 0, device->GetWidth(), device->GetHeight()));
    Render::PopColor();
    device->EnableTexturing(true);
}

bool LoadScreenWidget::MouseDown(IPoint)
{
    // Closing is only queued here, so the rest of the press still runs and the characters may
    // react to it.
    if (ScreenSaver()) {
        Core::LogError("LoadScreen mouseDown");
        Queue("CloseWindow");
    }
    // The draw is made with or without a farmer, so that the chances after
    // it come out the same for any scene.
    if (OneInFive() && farmer) {
        farmer->SetSmile(true);
        farmer->Blink();
    }
    if (OneInFive() && boy)
        boy->OnMouseDown(false);
    if (OneInFive() && chick)
        chick->OnMouseDown(false);
    return false;
}

void LoadScreenWidget::MouseUp(IPoint)
{
    // In test mode the finished scene stays up, and clicks do not lead on.
    if (IsFinished() && !testMode)
        Queue("StartCross");
}

void LoadScreenWidget::MouseMove(IPoint point)
{
    // An x of 0 stands for no earlier position, as lastMouse starts at (0, 0); measured from
    // there, the first move would look like a huge jump.
    if (ScreenSaver() && lastMouse.x != 0) {
        const IPoint d = lastMouse - point;
        const float distance = float(d.x) * float(d.x) + float(d.y) * float(d.y);
        // The squared distance is divided by the time: 30 pixels in 0.02 s give 900 / 0.02 = 45000
        // and are ignored, while 40 pixels give 80000 and close the screensaver.
        if (sinceMouseMove > kMinMoveInterval && distance / sinceMouseMove > kCloseMoveSpeed) {
            Core::LogError("LoadScreen mouse move");
            Queue("CloseWindow");
        }
    }
    // Update adds the frame times to this, so it holds the time since the latest move, whether or
    // not that move was measured.
    sinceMouseMove = 0.0f;
    if (butterfly)
        butterfly->OnMouse(point.x, point.y);
    lastMouse = point;
}

void LoadScreenWidget::AcceptMessage(const Message& message)
{
    if (message.is("Loaded")) {
        if (ScreenSaver()) {
            // In screensaver mode the message is only passed on under another name: the characters
            // do not start and no object hears "Loaded".
            Queue("LoadScreenSaver");
            return;
        }
        StartCharacters();
        MM::Manager::Instance().PlaySample("EndLoading", false);
        if (Core::application && gameInfo)
            Core::application->customCursor = gameInfo->isCustomCursor();
        if (DevMode())
            Core::screen.setDebugLayer("DebugLayer");
        if (!progress)
            loadedWithoutProgress = true;
        // This also reaches the progress bar, which is one of the objects, and starts the glints'
        // first pause.
        for (const std::unique_ptr<LSObject>& object : objects)
            object->OnMessage(message);
    } else if (message.is("RecreateISpyResources")) {
        // A script must not start a program on a player's machine: the tool
        // is the developers' own.
        if (DevMode())
            RecreateISpyResources();
        else
            Core::LogError("RecreateISpyResources", "ignored outside developer mode");
    } else if (message.is("TestMode")) {
        testMode = true;
        // Only the progress hears of test mode; the other objects are not told.
        if (progress)
            progress->OnMessage(message);
        else
            loadedWithoutProgress = true;
        StartCharacters();
    } else if (message.is("OnHand")) {
        // The farmer decides whether the butterfly may stay on his hand.
        if (farmer && butterfly)
            butterfly->RequestTakeOff(farmer->OfferHand(true));
    } else if (message.is("OnBoy") || message.is("FlipButterfly")) {
        // No character is asked here, unlike "OnHand": the take-off request always carries true.
        if (butterfly)
            butterfly->RequestTakeOff(true);
    } else if (message.is("FlyAroundBoy")) {
        if (boy)
            boy->SetEyesMode(true);
    } else if (message.is("ShutDown")) {
        if (Core::application) {
            Core::application->EndLoading();
            Core::application->RequestStop();
        }
    } else if (message.is("KeyPress")) {
        // The developer keys, and in screensaver mode any key, which closes
        // the screensaver as a click does.
        if (progress && (DevMode() || ScreenSaver()))
            progress->OnMessage(message);
    }
}

void LoadScreenWidget::StartCharacters()
{
    if (butterfly)
        butterfly->StartFlight();
    if (farmer)
        farmer->Blink();
}

void LoadScreenWidget::RecreateISpyResources()
{
    // A developer tool that rebuilds the hidden-object pictures: it runs on
    // its own while the screen goes on.
    if (!Platform::StartProcessDetached(Platform::ResolveDataPath(kISpyResourceTool), {}, std::string()))
        Core::LogError("RecreateISpyResources", std::string("cannot start \"") + kISpyResourceTool + "\"");
}
