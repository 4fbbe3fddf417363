// The reward items as the player reaches them: the window's mouse events go
// through the screen to a level layer of the test's own, whose widget
// "ISpyField" hands them as board points to an extra hint and a photograph
// made by the board's factory, and then to its interface with the hint jar.
// The board and the widget record what the items tell them, and the jar
// gets the butterfly the extra hint earned.
#include <memory>
#include <string>

#include "Core/Application.h"
#include "Core/Window.h"
#include "ISpy/ISpyHintButterfly.h"
#include "ISpy/ISpyInterface.h"
#include "ISpy/ISpyItemPhotoHint.h"
#include "ISpy/ISpyItemShowHint.h"
#include "ISpy/QuestBanka.h"
#include "ISpy/QuestButterfly.h"
#include "ItemTestSupport.h"
#include "Support/PlatformEvents.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

using Platform::EventType;

// The frame the window needs; it has no screen, scripts or loading of its own.
class InputApplication : public Core::Application
{
public:
    InputApplication() : Core::Application(nullptr, 1, false, nullptr) { saveFileInfo = false; }
    void RegisterScriptInterface() override {}
    void LoadScripts() override {}
    void Draw() override {}
};

// The level widget as far as this road goes: what it is sent is recorded,
// a press is offered to the board's items as a board point and then to the
// interface, and an update runs both.
class LevelStandIn : public RecordingFieldWidget
{
public:
    explicit LevelStandIn(ISpyField& board_) : board(board_) {}
    bool MouseDown(IPoint point) override
    {
        const IPoint onBoard(point.x - GetFieldOffsetX(), point.y);
        for (const ISpyItemPtr& item : board.objects)
            if (item->MouseDown(onBoard))
                return true;
        ui.MouseMove(point);
        return ui.MouseDown(point);
    }
    void Update(float dt) override
    {
        for (const ISpyItemPtr& item : board.objects)
            item->Update(dt);
        ui.Update(dt);
    }

    ISpyField& board;
    ISpyInterface ui;
};

// Two reward items of 40 x 30 on the board: the extra hint with its middle
// at (320, 215), the photograph with its middle at (520, 415).
const char* const kLevel = "<objects>"
                           "<picture textureId='eye' x='300' y='200' objectId='eye_1'>"
                           "<attributes type='ShowHint'/></picture>"
                           "<picture textureId='camera' x='500' y='400' objectId='camera_1'>"
                           "<attributes type='PhotoHint'/></picture>"
                           "</objects>";

class HintItemInput : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        // The recording widget of the items' fixture leaves; this one holds the items.
        Core::guiManager.clear();
        picture("eye", 40, 30);
        picture("camera", 40, 30);
        gameInfo->setLocalInt("HintsCount", 2);
        addButterflyRequest = openLidRequest = false;
        savedArrival_ = arrivalSpot;

        app.EndLoading();
        window = std::make_unique<Core::Window>(app, true, "hint item input", "HintItemInputTestClass");
        ASSERT_TRUE(window->isOpen());
        screen = std::make_unique<LiveLayer>("ISpyField");
        level = screen->add(new LevelStandIn(board));

        levelXml = std::make_unique<PictureXml>(kLevel);
        for (const Core::XmlNode* p = levelXml->root()->first_node("picture"); p; p = p->next_sibling("picture")) {
            bool findable = true;
            board.objects.push_back(board.CreateItem(p, findable));
            ASSERT_TRUE(board.objects.back());
        }
        interfaceXml = std::make_unique<PictureXml>(
            "<Interface><Layers><layer type='hintbank' x='0' y='0' deltaTime='1'/></Layers></Interface>");
        level->ui.LoadLayers(interfaceXml->root(), level);
        ASSERT_EQ(level->ui.items.size(), 1u);
        jar = dynamic_cast<ISpyHintButterfly*>(level->ui.items.front().get());
        ASSERT_NE(jar, nullptr);
        level->ui.ShowAll();
        screen->screen.Update(2.0f);
    }
    void TearDown() override
    {
        level->ui.Clear();
        board.objects.clear();
        screen.reset();
        window.reset();
        addButterflyRequest = openLidRequest = false;
        arrivalSpot = savedArrival_;
        ItemTest::TearDown();
    }

    // A click as the window reports it: client pixels, y downward.
    void click(int x, int y)
    {
        window->HandleMessage(MouseEvent(EventType::MouseMove, x, 767 - y));
        window->HandleMessage(MouseEvent(EventType::LeftButtonDown, x, 767 - y));
        window->HandleMessage(MouseEvent(EventType::LeftButtonUp, x, 767 - y));
    }
    std::vector<std::string> effectsPlayed() const
    {
        std::vector<std::string> names;
        for (const Message& m : board.received)
            if (m.is("RunEffect"))
                names.push_back(Message(m).getVariables().getString("effName"));
        return names;
    }

    InputApplication app;
    std::unique_ptr<Core::Window> window;
    std::unique_ptr<LiveLayer> screen;
    LevelStandIn* level = nullptr; // the layer's
    ISpyHintButterfly* jar = nullptr;
    std::unique_ptr<PictureXml> levelXml;
    std::unique_ptr<PictureXml> interfaceXml;

private:
    IPoint savedArrival_;
};

TEST_F(HintItemInput, ClicksOnTheBoardFindTheItemsAndTheExtraHintsButterflyHopsIntoTheJar)
{
    ASSERT_EQ(jar->butterflies.size(), 2u);
    click(100, 100); // on the panel, off every item and the jar
    EXPECT_TRUE(effectsPlayed().empty());

    click(204 + 320, 215);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"FindShowHint"});
    EXPECT_EQ(CountNamed(level->received, "HideHintShadow"), 1);
    EXPECT_EQ(arrivalSpot, IPoint(320, 215) - IPoint(735, 20));

    screen->screen.Update(0.02f);
    ASSERT_EQ(jar->butterflies.size(), 3u) << "the extra hint's butterfly joins the jar";
    QuestButterfly& earned = *jar->butterflies.back();
    EXPECT_EQ(earned.GetState(), QuestButterfly::WaitAtItem);
    for (int i = 0; i < 400 && earned.GetState() != QuestButterfly::HopIntoJar; ++i)
        screen->screen.Update(0.02f);
    EXPECT_EQ(earned.GetState(), QuestButterfly::HopIntoJar);
    for (int i = 0; i < 400 && earned.GetState() == QuestButterfly::HopIntoJar; ++i)
        screen->screen.Update(0.02f);
    EXPECT_EQ(earned.GetState(), QuestButterfly::SitInside) << "inside the jar";
    EXPECT_EQ(CountNamed(board.received, "ShowHint"), 1);

    click(204 + 520, 415);
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"FindShowHint", "FindPhotoHint"}));
    ASSERT_EQ(CountNamed(level->received, "OnFindISpyHint"), 1);
    for (const Message& m : level->received) {
        if (m.is("OnFindISpyHint")) {
            EXPECT_EQ(m.getData(), "camera_1");
        }
    }
    for (int i = 0; i < 200 && CountNamed(board.received, "PhotoHint") == 0; ++i)
        screen->screen.Update(0.02f);
    EXPECT_EQ(CountNamed(board.received, "PhotoHint"), 1) << "the photo flew to the middle";

    const auto before = effectsPlayed();
    click(204 + 520, 415); // gone: the click finds nothing there
    EXPECT_EQ(effectsPlayed(), before);
}

} // namespace
