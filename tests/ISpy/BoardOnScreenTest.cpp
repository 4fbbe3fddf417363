// The board as the player meets it: the layer "ISpyField" read from its
// layer file makes the level widget, which reads its settings and level
// list, loads a three-picture level on "LoadLevel" and hands its first
// request to the desk; then the screen draws the pictures in the board's
// frame and takes the mouse: a press on an opaque pixel of the wanted item
// finds it, a press on a transparent pixel or on the shelf counts towards
// the click limiter, which blocks the mouse for its penalty.
#include "App/GameTypeCreators.h"
#include "App/LayerWidgets.h"
#include "Core/GUIManager.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "LevelTestSupport.h"

namespace {

const Rgb kRing{200, 30, 30};
const Rgb kShelf{30, 30, 200};

// Two rings to find (each picture's left half opaque, its right half
// clear) and the shelf they stand on, which nobody asks for.
const char* const kLevel = "<level><objects>"
                           "<picture textureId='ring' x='300' y='300' objectId='ring_1'><text1 value='Ring'/>"
                           "</picture>"
                           "<picture textureId='ring' x='500' y='300' objectId='ring_2'><text1 value='Band'/>"
                           "</picture>"
                           "<picture textureId='shelf' x='100' y='100' objectId='shelf'/>"
                           "</objects></level>";

class BoardOnScreen : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        Core::guiManager.clear();
        widget = nullptr;
        tuning("customerAtLevel = 1, Time_1_Heart = 40, Time_2_Heart = 30, Time_3_Heart = 20, Money_Base = 50");
        state.info.ShowHint("TrainISpyHello1");
        LevelState = LevelState::Idle;

        std::filesystem::create_directories("Textures/ISpy");
        WritePicture(*dev, "Textures/ISpy/ring.png", 8, 8,
                     [](int x, int) { return x < 4 ? OpaqueArgb(kRing) : 0u; });
        WritePicture(*dev, "Textures/ISpy/shelf.png", 40, 40, [](int, int) { return OpaqueArgb(kShelf); });
        // Clear hearts: a missing picture is drawn as a checker.
        WritePicture(*dev, "ISpyHeart.png", 20, 20, [](int, int) { return 0u; });
        // An earlier test's heart went up as the checker: it reads the
        // picture at its next bind.
        Core::ResourceManagerImpl::Instance().GetTexture("ISpyHeart", true)->Release();
        write("levels/Den.xml", kLevel);
        write("levels/complex/Den_complex.xml",
              "<complexity><picture name='ring_1' complex='0.5'/><picture name='ring_2' complex='0.5'/></complexity>");
        write("Levels.xml", "<Levels><LevelMap><level id='Den' path='levels/Den.xml' soundFile='s.txt' "
                            "musicFile='m' count='1'/></LevelMap><LevelVariant/><IterLevel/></Levels>");
        write("ISpySettings.xml",
              "<ISpySettings><DefaultCount value='8'/><Interface><Layers/></Interface>"
              "<ScaleSpline><Point x='1'/><Point x='1'/></ScaleSpline>"
              "<FlyScaleSpline><Point x='1'/><Point x='0.5'/></FlyScaleSpline>"
              "<ClickModerator><ControlPeriod value='2'/><MaxClicks value='2'/><Penalty value='1'/>"
              "</ClickModerator>"
              "<Desk><Customers><Customer x='10' y='40' pause_start='0'><Text x='100' y='70'/></Customer>"
              "</Customers></Desk></ISpySettings>");
        write("ISpyField.xml", "<Layers><Layer name='ISpyField'><Controls><ISpyWidget name='ISpyField'/>"
                               "</Controls></Layer></Layers>");
        WidgetFactory::clear();
        WidgetFactory::Register("ISpyWidget", &CreateGameWidget<ISpyWidget>);
        Core::guiManager.LoadLayers("ISpyField.xml");
        WidgetFactory::clear();
        level = dynamic_cast<ISpyWidget*>(FindLayerWidget("ISpyField", "ISpyField"));
        ASSERT_NE(level, nullptr);
        Core::screen.pushLayer("ISpyField");
    }
    void TearDown() override
    {
        Core::screen.popLayer();
        LevelState = LevelState::Idle;
        LevelTest::TearDown();
    }

    void frames(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            Core::screen.Update(0.05f);
    }
    // The screen point of a picture pixel of the item, counted from its
    // lower-left corner.
    static IPoint onScreen(const ISpyItemPtr& item, int x, int y)
    {
        return item->GetTopLeft() + IPoint(x + GetFieldOffsetX(), y);
    }
    int counted() const { return int(level->field.clickModerator->clickTimes.size()); }

    ISpyWidget* level = nullptr; // the layer's
};

TEST_F(BoardOnScreen, TheLevelDrawsInTheBoardsFrameAndClicksReachTheWantedItemOrTheLimiter)
{
    level->AcceptMessage(Message("FirstStartLayer"));
    level->AcceptMessage(Message("LoadLevel", "Den"));
    ISpyField& field = level->field;
    ASSERT_EQ(field.objects.size(), 3u) << logged();
    EXPECT_EQ(level->levelId, "Den");
    EXPECT_EQ(LevelState, LevelState::Playing);
    ASSERT_EQ(field.desk.customers.size(), 1u);
    Customer& customer = *field.desk.customers.front();
    EXPECT_EQ(field.requestsIssued, 1) << "the freed place asked the widget, which asked the board";
    ASSERT_EQ(customer.request.items.size(), 1u);
    const ISpyItemPtr wanted = customer.request.items.front();
    const ISpyItemPtr shelf = field.objects.back();

    frames(1.0f);
    ASSERT_EQ(customer.state, CustomerWaiting);

    clear();
    Core::screen.Draw();
    EXPECT_TRUE(near(pixel(onScreen(wanted, 1, 1).x, onScreen(wanted, 1, 1).y), kRing)) << "204 to the right";
    EXPECT_TRUE(near(pixel(onScreen(shelf, 2, 2).x, onScreen(shelf, 2, 2).y), kShelf));
    EXPECT_TRUE(near(pixel(onScreen(shelf, 2, 2).x - 204, onScreen(shelf, 2, 2).y), Rgb{0, 0, 0}));

    // The clear half of the wanted ring, then the shelf: both counted.
    Core::screen.MouseDown(onScreen(wanted, 6, 4));
    Core::screen.MouseUp(onScreen(wanted, 6, 4));
    EXPECT_FALSE(wanted->IsTaken());
    EXPECT_EQ(counted(), 1);
    Core::screen.MouseDown(onScreen(shelf, 20, 20));
    EXPECT_EQ(counted(), 2);
    Core::screen.MouseDown(onScreen(shelf, 20, 20));
    ASSERT_TRUE(field.IsMouseBlocked()) << "the third quick click blocks";

    Core::screen.MouseDown(onScreen(wanted, 1, 4));
    EXPECT_FALSE(wanted->IsTaken()) << "no find while blocked";

    frames(1.2f);
    ASSERT_FALSE(field.IsMouseBlocked());
    Core::screen.MouseDown(onScreen(wanted, 1, 4));
    EXPECT_TRUE(wanted->IsTaken()) << "the opaque half finds it";
    EXPECT_EQ(counted(), 0) << "a find resets the limiter";
}

} // namespace
