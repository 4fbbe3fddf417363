// The developer's test layer: without developer mode it only shows its
// ground and its dialogs; with it, the mouse's place, and the keys that show
// the training windows of "Tutorial_GUI.xml" in turn, read the dialogs
// again and load the effect banks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameTypeCreators.h"
#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "Menus/TestLayer.h"
#include "Support/RawPicture.h"
#include "Support/TestTexts.h"
#include "Support/WorkingFolder.h"
#include "TrainWindowTestSupport.h"

namespace {

// The fill colour of the ground picture. It is far from the font's grey, so a pixel test with a
// tolerance of 8 cannot take one for the other.
constexpr Rgb kGround{30, 60, 90};
constexpr int kFontGrey = 0xE0;

// Three training windows and a layer without one, in the order of the file.
const char* const kTutorialFile =
    "<Layers>"
    "<Layer name='TrainFirst'><Controls><TrainWindow name='TrainWindow' textId='trShort'/></Controls></Layer>"
    "<Layer name='NoWindow'><Controls/></Layer>"
    "<Layer name='TrainSecond'><Controls><TrainWindow name='TrainWindow' textId='trShort'/></Controls></Layer>"
    "<Layer name='TrainThird'><Controls><TrainWindow name='TrainWindow' textId='trShort'/></Controls></Layer>"
    "</Layers>";

// The Name given here is what Dialogs().Names() reports. Writing the same file again under another
// name therefore shows whether the layer has read it a second time.
std::string dialogFile(const std::string& name)
{
    return "<Root><Dialogs Name='" + name + "'><Phrase nameWindow='Nowhere' textId='trShort'/></Dialogs></Root>";
}

// The layer under test is held by the fixture and gets its messages directly. A plain Layer of the
// same name lies on the screen as the bottom entry, so a main layer called "TestLayer" means that
// no training window is showing.
class TestLayerTest : public TrainWindowTest
{
public:
    // Runs once for the whole suite. It hides the static function of the base class, so it has to
    // call that one itself before it can use the shared device.
    static void SetUpTestSuite()
    {
        TrainWindowTest::SetUpTestSuite();
        FileDevicePictureAs(*dev, "testLayer", "text_fon", 1024, 768, [](int, int) { return OpaqueArgb(kGround); });
        RegisterBlockFont("HintFont", kFontGrey, 8, 16, "0123456789-");
    }
    // The order matters: both files must exist before LoadLayers and before the TestLayer is
    // built, because the tests expect the dialog "Before" without any key having been pressed.
    void SetUp() override
    {
        TrainWindowTest::SetUp();
        working.write("Tutorial_GUI.xml", kTutorialFile);
        working.write("DialogWindowBeforeISpy.xml", dialogFile("Before"));
        // Registered before the load, since the layers in the file contain TrainWindow elements.
        WidgetFactory::Register("TrainWindow", &CreateGameWidget<TrainWindow>);
        Core::guiManager.LoadLayers("Tutorial_GUI.xml");
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        layer = std::make_unique<TestLayer>("TestLayer");
        base = new Layer("TestLayer");
        Core::guiManager.addLayer(base);
        Core::screen.pushLayer("TestLayer");
    }
    // Undoes the global state: the Shift key, the screen's stack and the GUI manager's layers
    // outlive a single test. The screen is emptied before the layers it shows are cleared.
    void TearDown() override
    {
        layer.reset();
        Core::inputState.SetKeyDown(16, false);
        Core::screen.reset();
        Core::guiManager.clear();
        TrainWindowTest::TearDown();
    }
    // Key 16 is Shift. It is down just while the message is handled, and the key code travels as
    // decimal text, so 'w' arrives as "119".
    void press(int key, bool shift = false)
    {
        Core::inputState.SetKeyDown(16, shift);
        layer->AcceptMessage(Message("KeyPress", std::to_string(key)));
        Core::inputState.SetKeyDown(16, false);
    }
    // The window the key showed, taken off again.
    std::string shown()
    {
        // The name is copied before the pop, because afterwards the main layer is another one.
        // Popping brings the test back to the bare "TestLayer", so each press starts from the same
        // screen.
        const std::string top = Core::screen.getMainLayerName();
        if (top != "TestLayer")
            Core::screen.popLayer();
        return top;
    }
    // Looks for one pixel of the font's grey in a box around the place of the text. Seven
    // characters of 8 units from x 772 end at 827, inside the columns searched.
    static bool positionDrawn()
    {
        for (int y = 110; y < 140; ++y)
            for (int x = 772; x < 830; x += 2)
                if (near(pixel(x, y), Rgb{kFontGrey, kFontGrey, kFontGrey}, 8))
                    return true;
        return false;
    }

    WorkingFolder working;
    std::unique_ptr<TestLayer> layer;
    Layer* base = nullptr;
};

TEST_F(TestLayerTest, WithoutDeveloperModeNoKeyActsAndNoMousePositionIsDrawn)
{
    // Changed on disk after the layer has read it, so an unwanted reading by any of the keys would
    // show up as "After".
    working.write("DialogWindowBeforeISpy.xml", dialogFile("After"));
    for (int key : {'w', 'W', 'y', 'p', 'i'}) {
        press(key, key == 'W');
        EXPECT_EQ(shown(), "TestLayer") << key;
    }
    EXPECT_EQ(layer->Dialogs().Names(), std::vector<std::string>{"Before"}) << "not read again";
    EXPECT_EQ(log->logged().find("Build1Effects"), std::string::npos);

    // The mouse message counts y from the top of the 768 rows: 767 - 200 = 567 comes out as 200
    // from the bottom.
    Core::inputState.OnMouse(300, 767 - 200);
    clear();
    layer->Draw();
    EXPECT_TRUE(near(pixel(10, 10), kGround)) << pixel(10, 10);
    EXPECT_FALSE(positionDrawn());
    // The same layer draws again with nothing but the flag changed, so the mode must be looked up
    // at the time of drawing, not kept from the constructor.
    state->info.setBool("DevMode", true);
    clear();
    layer->Draw();
    EXPECT_TRUE(positionDrawn()) << "\"300 200\" in the hint font at (772, 117)";
}

TEST_F(TestLayerTest, WShowsTheCurrentWindowAgainAndShiftWStepsThroughThemAndWraps)
{
    state->info.setBool("DevMode", true);
    struct Step
    {
        int key;
        bool shift;
        const char* window;
    };
    // Shift decides and the case of the letter does not: 'w' with Shift steps on, 'W' without it
    // stays. The step from "TrainFirst" to "TrainSecond" also passes over the layer "NoWindow",
    // which has no training window.
    const Step steps[] = {
        {'w', false, "TrainFirst"}, // none shown yet: the first
        {'w', false, "TrainFirst"},  {'W', true, "TrainSecond"}, {'w', true, "TrainThird"},
        {'w', false, "TrainThird"},  {'w', true, "TrainFirst"}, // after the last, the first again
        {'W', false, "TrainFirst"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << char(s.key) << (s.shift ? " with Shift" : ""));
        press(s.key, s.shift);
        EXPECT_EQ(layer->GetTrainWindowName(), s.window);
        // This takes the window off the screen again, yet the layer keeps its name. That is why
        // the next plain 'w' can bring back the same one.
        EXPECT_EQ(shown(), s.window);
    }
}

TEST_F(TestLayerTest, ChoosingAWindowNeverReadsPastTheList)
{
    const std::vector<std::string> three = {"a", "b", "c"};
    struct Case
    {
        std::vector<std::string> names;
        const char* current;
        bool next;
        const char* chosen;
    };
    // An empty or unknown current name gives the first entry, with or without stepping. After the
    // last entry comes the first, a single entry follows itself, and an empty list gives an empty
    // name.
    const Case cases[] = {
        {three, "", false, "a"}, {three, "", true, "a"},      {three, "b", false, "b"}, {three, "b", true, "c"},
        {three, "c", true, "a"}, {three, "gone", true, "a"}, {{"a"}, "a", true, "a"},   {{}, "", false, ""},
        {{}, "a", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.names.size() << " " << c.current << " " << c.next);
        EXPECT_EQ(TestLayer::ChooseTrainWindow(c.names, c.current, c.next), c.chosen);
    }
}

TEST_F(TestLayerTest, ATutorialFileWithoutWindowsIsLoggedAndShowsNothing)
{
    state->info.setBool("DevMode", true);
    // SetUp has already loaded the earlier version with its three windows. The list must therefore
    // come from the file as it is when the key is pressed, not from the loaded layers.
    working.write("Tutorial_GUI.xml", "<Layers><Layer name='NoWindow'><Controls/></Layer></Layers>");
    press('w');
    press('w', true);
    EXPECT_EQ(shown(), "TestLayer");
    EXPECT_EQ(layer->GetTrainWindowName(), "");
    EXPECT_NE(log->logged().find("no training window"), std::string::npos) << log->logged();
}

TEST_F(TestLayerTest, YReadsTheDialogsAgainAndPLoadsTheBanksFirst)
{
    state->info.setBool("DevMode", true);
    EXPECT_EQ(layer->Dialogs().Names(), std::vector<std::string>{"Before"});
    working.write("DialogWindowBeforeISpy.xml", dialogFile("After"));
    press('y');
    EXPECT_EQ(layer->Dialogs().Names(), std::vector<std::string>{"After"});

    working.write("DialogWindowBeforeISpy.xml", dialogFile("Later"));
    press('p');
    const std::string logged = log->logged();
    // Each search starts where the previous bank was found, so a bank logged too early is not
    // found and the order is proved too. After a miss the position is npos, and the remaining
    // banks fail as well.
    std::size_t at = 0;
    for (const char* bank : {"Build1Effects", "Build2Effects", "Build3Effects", "Build4Effects", "Build5Effects",
                             "HallEffects"}) {
        at = logged.find(bank, at);
        EXPECT_NE(at, std::string::npos) << bank << " in order: " << logged;
    }
    EXPECT_EQ(layer->Dialogs().Names(), std::vector<std::string>{"Later"});
}

} // namespace
