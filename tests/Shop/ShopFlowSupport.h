#pragma once
// Fixtures for the shop's input and game flow: a hall and a garden that
// record what reaches them (messages, mouse events, queries) and answer
// queries as told, the layer of the scene on the screen stack, and a shop
// on the headless device with pictures of known sizes; and the real hall and
// shop loaded from a layer file, the mouse coming through the input state.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "App/GameTypeCreators.h"
#include "App/LayerWidgets.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "Garden/Garden.h"
#include "Hall/Hall.h"
#include "ShopWidgetSupport.h"
#include "Shop/SlidingPanel.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

// "name" or "name/data" of a message.
inline std::string Describe(const Message& message)
{
    return message.getData().empty() ? message.getPublisher() : message.getPublisher() + "/" + message.getData();
}

// What a scene was given, in order: messages as Describe writes them, mouse
// events as "move x,y", "down x,y", "up x,y", "wheel n".
struct SceneRecord
{
    std::vector<std::string> messages;
    std::vector<Message> full;
    std::vector<std::string> mouse;
    std::map<std::string, Message> answers;

    void record(const Message& m)
    {
        messages.push_back(Describe(m));
        full.push_back(m);
    }
    void mouseEvent(const char* what, IPoint p)
    {
        mouse.push_back(std::string(what) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    Message answer(const Message& query) const
    {
        auto it = answers.find(query.getPublisher());
        return it == answers.end() ? Message() : it->second;
    }
    void clear()
    {
        messages.clear();
        full.clear();
        mouse.clear();
    }
    // The messages of that name, in order.
    std::vector<Message> named(const std::string& name) const
    {
        std::vector<Message> out;
        for (const Message& m : full)
            if (m.is(name))
                out.push_back(m);
        return out;
    }
    bool got(const std::string& described) const
    {
        return std::find(messages.begin(), messages.end(), described) != messages.end();
    }
};

// A scene that keeps what the shop tells it, answers its queries from the
// record and takes no mouse event.
template <class Scene>
class RecordingScene : public Scene
{
public:
    explicit RecordingScene(const std::string& name) : Scene(name, static_cast<const Core::XmlNode*>(nullptr)) {}
    void AcceptMessage(const Message& m) override { record.record(m); }
    Message QueryState(const Message& m) override { return record.answer(m); }
    bool MouseDown(IPoint p) override
    {
        record.mouseEvent("down", p);
        return false;
    }
    void MouseUp(IPoint p) override { record.mouseEvent("up", p); }
    void MouseMove(IPoint p) override { record.mouseEvent("move", p); }
    void MouseWheel(int d) override { record.mouse.push_back("wheel " + std::to_string(d)); }

    SceneRecord record;
};

class RecordingHall : public RecordingScene<Hall>
{
public:
    RecordingHall() : RecordingScene("Hall") { record.answers["GetDesignActivePerchase"] = Message("-1"); }
};

class RecordingGarden : public RecordingScene<Garden>
{
public:
    RecordingGarden() : RecordingScene("Garden") {}
};

// A settings file whose menu panel has the buttons "Menu", "Hint" and "Eye"
// and whose right menu panel has "Play"; every panel slides in 0.5 s.
inline std::map<std::string, std::string> FlowSettingsElements()
{
    std::map<std::string, std::string> e = SettingsElements();
    e["MenuPanel"] = InPanel("MenuPanel", 0, 0,
                             ButtonXml("simple", "Menu", 60, 700) + ButtonXml("simple", "Hint", 140, 700) +
                                 ButtonXml("simple", "Eye", 220, 700));
    e["MenuPanelRight"] = InPanel("MenuPanelRight", 0, 0, ButtonXml("simple", "Play", 800, 400));
    return e;
}

class ShopFlowTest : public DeviceTest, public ShopFixture
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        const auto file = [](const std::string& id, int w, int h) {
            if (!Core::ResourceManagerImpl::Instance().textureMap().Contains(id))
                FileDevicePicture(*dev, id, w, h, [](int, int) { return 0xFF808080u; });
        };
        file("Cell", 60, 50);
        file("ShopBack", 10, 10);
        file("TooltipMoney", 20, 20);
        for (int i = 0; i < 20; ++i)
            file("icon" + std::to_string(i), 16, 16);
        for (const char* name : {"Back", "Design", "StartGame", "left", "right", "Menu", "Hint", "Eye", "Play"})
            for (const char* state : {".n", ".a", ".p", ".d"})
                file(std::string(name) + state, 40, 30);
        for (const char* id : {"Dog.n", "Dog.a", "Dog.p", "Thumb", "Line"})
            file(id, 4, 4);
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        folder.write("Shop_Settings.xml", SettingsXml(FlowSettingsElements()));
        Core::messageManager.ClearAll();
    }
    void TearDown() override
    {
        shop.reset();
        garden.reset();
        hall.reset();
        Core::screen.Clear();
        Core::messageManager.ClearAll();
        DeviceTest::TearDown();
    }

    // The one before goes first: a hall's end clears the program's pointer.
    RecordingHall& makeHall()
    {
        hall.reset();
        hall = std::make_unique<RecordingHall>();
        return *hall;
    }
    RecordingGarden& makeGarden()
    {
        garden.reset();
        garden = std::make_unique<RecordingGarden>();
        return *garden;
    }
    // The scene's layer alone under the shop on the screen stack.
    void showScene(const std::string& layerName)
    {
        Core::screen.Clear();
        sceneLayer = std::make_unique<Layer>(layerName);
        Core::screen.pushLayer(sceneLayer.get());
    }
    void giveMoney(int cash)
    {
        game.info.setLocalInt("Cash", cash);
        shop->moneyCounter.Reset();
    }
    // Frames of dt, each drawn, so the variants and slots have their places.
    void run(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds; t += dt) {
            shop->Update(dt);
            beginFrame();
            shop->Draw();
        }
    }
    // Page slot i's centre on the screen.
    IPoint pageSlot(int i) const
    {
        const IPoint local = shop->slots[i].GetPosition();
        return local + shop->shopPanel->GetPosition().ToIPoint();
    }
    IPoint variantCentre(int i) const
    {
        const IRect r = shop->variants[i].GetHitRect();
        return IPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    void click(IPoint p)
    {
        shop->MouseMove(p);
        shop->MouseDown(p);
        shop->MouseUp(p);
    }

    std::unique_ptr<RecordingHall> hall;
    std::unique_ptr<RecordingGarden> garden;
    std::unique_ptr<Layer> sceneLayer;
    UserFolder user;
};

// The real hall (of the type given) and the real shop over it, both loaded
// from a layer file as the game's start leaves them, with the mouse coming
// through the engine's input state as the window delivers it.
class ShopHallLayersTest : public ShopFlowTest
{
protected:
    void SetUp() override
    {
        ShopFlowTest::SetUp();
        folder.write("Road.xml", "<Layers><Layer name='Hall'><Controls><Hall name='Hall'/></Controls></Layer>"
                                 "<Layer name='Shop'><Controls><Shop name='Shop'/></Controls></Layer></Layers>");
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::inputState.setListener(&Core::screen);
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        closeGame();
        ShopFlowTest::TearDown();
    }

    // The hall, the shop over it, and the saved game taken up (the hall
    // loads its progress, the shop its slots and money).
    template <class HallType = Hall>
    void startGame()
    {
        WidgetFactory::clear();
        WidgetFactory::Register("Hall", &CreateGameWidget<HallType>);
        WidgetFactory::Register("Shop", &CreateGameWidget<Shop>);
        Core::guiManager.LoadLayers("Road.xml");
        WidgetFactory::clear();
        Core::screen.pushLayer("Hall");
        Core::screen.pushLayer("Shop");
        live = dynamic_cast<Shop*>(FindLayerWidget("Shop", "Shop"));
        realHall = dynamic_cast<HallType*>(FindLayerWidget("Hall", "Hall"));
        ASSERT_NE(live, nullptr);
        ASSERT_NE(realHall, nullptr);
        gameInfo->ContinueSavedGame();
        frames(0.1f);
    }
    void closeGame()
    {
        Core::screen.Clear();
        Core::guiManager.clear();
        live = nullptr;
        realHall = nullptr;
    }
    // Frames of the whole screen, each drawn.
    static void frames(float seconds, float dt = 0.05f)
    {
        for (float t = 0.0f; t < seconds; t += dt) {
            Core::screen.Update(dt);
            clear();
            beginFrame();
            Core::screen.Draw();
        }
    }
    // Points on the virtual screen, handed on as the window hands on its
    // pixel rows (origin top left).
    static void move(IPoint p)
    {
        Core::inputState.OnMouse(p.x, 767 - p.y);
        frames(0.05f);
    }
    static void click(IPoint p)
    {
        move(p);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
    }

    Shop* live = nullptr;
    Hall* realHall = nullptr;
};
