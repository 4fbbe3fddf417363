// The help overlay in a layer file, its content read from a help file in
// the working folder: shown by "Init", closed by a click through the input
// state as window events deliver it, reporting "press" and "hidden"; its
// faulty entries, the developer reload, the layer below losing its hover,
// and the darkening it draws.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/FadeTexture.h"
#include "Interface/HelpWindow.h"
#include "Support/ScopedGameInfo.h"

namespace {

using Strings = std::vector<std::string>;

// The widget carries no content here. It looks for its entry in the help file by the name of its
// layer, so "Farm" must match HelpFile().
const std::string kLayers =
    "<Layers><Layer name='Farm'><Controls><HelpWindow name='help'/></Controls></Layer></Layers>";

std::string Hint(int x) { return "<HelpFade textId='hwHint'><pos x='" + std::to_string(x) + "' y='400'/></HelpFade>"; }

// The help file with one entry for the layer "Farm".
std::string HelpFile(const std::string& window, const std::string& layer = "Farm")
{
    return "<Help><Layer name='" + layer + "'><Controls><HelpWindow>" + window +
           "</HelpWindow></Controls></Layer></Help>";
}
// A 50 x 50 picture with its corner at (100, 100); the darkening is laid around it.
const std::string kHole = "<Rects><Rect type='Texture' textureId='hwHole' x='100' y='100'/></Rects>";

class HelpOverlay : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        FileHelpPictures(*dev);
        // Pure red, so that a darkened white screen and the picture can be told apart: the picture
        // keeps red at 255 while its other two channels show the screen behind it.
        FileDevicePicture(*dev, "hwHole", 50, 50, [](int, int) { return 0xFFFF0000u; });
        LoadTexts({{"hwHint", "", "Look here"}});
    }
    void TearDown() override
    {
        // A member would be destroyed only after the base class has torn down, so the screen and
        // its widgets are let go here first.
        kit.reset();
        DeviceTest::TearDown();
    }

    // The layer "Farm" on a screen of its own, with this help file (none when empty).
    void show(const std::string& helpFile)
    {
        // Must be in place before the first "Init", which is when the overlay reads it. An empty
        // string writes nothing but does not remove a file left by an earlier call.
        if (!helpFile.empty())
            folder.write("Help_GUI.xml", helpFile);
        // Takes the old screen down before the new one is built; the assignment below on its own
        // would do it the other way round.
        kit.reset();
        kit = std::make_unique<KitScreen>(kLayers, "Farm");
        help = kit->widget<HelpWindow>("help");
        ASSERT_NE(help, nullptr);
    }
    void send(const std::string& name) { help->AcceptMessage(Message(name)); }
    // The widget's own updates: the screen's would hand the reports on to
    // the layer as soon as they are queued.
    void run(float seconds, float step = 0.1f)
    {
        // The steps are summed in floats, so five times 0.1 may fall just short of 0.5; the small
        // slack keeps that from adding a sixth step.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            help->Update(step);
    }

    WorkingFolder folder;
    std::unique_ptr<KitScreen> kit;
    // Points into the screen in kit and is set anew by each show().
    HelpWindow* help = nullptr;
};

TEST_F(HelpOverlay, TheFirstInitReadsTheLayersEntryAndShowsItLaterOnesOnlyShow)
{
    show(HelpFile(Hint(500) + kHole));
    // Building the widget reads nothing yet; the entry comes with "Init".
    EXPECT_EQ(help->state, HelpWindow::kIdle);
    send("Init");
    EXPECT_EQ(help->state, HelpWindow::kShown);
    ASSERT_EQ(help->hints.size(), 1u);
    EXPECT_EQ(help->hints[0].position, IPoint(500, 400));
    EXPECT_EQ(help->shade.rects.size(), 6u) << "the picture and the five rectangles around it";
    EXPECT_EQ(help->shade.rects[0], IRect(100, 100, 50, 50));
    help->Update(0.2f);
    // 0.6 after 0.2 s is 3 a second. At that rate the next step would reach 1.2, so the fade must
    // be capped at 1.
    EXPECT_NEAR(help->fade, 0.6f, 1e-4);
    help->Update(0.2f);
    EXPECT_FLOAT_EQ(help->fade, 1.0f);

    // The file now has a second box, so a second reading would show up as two hints. "Init" does
    // start the fade from 0 again.
    folder.write("Help_GUI.xml", HelpFile(Hint(500) + Hint(700)));
    send("Init");
    EXPECT_EQ(help->hints.size(), 1u) << "the file is read once";
    EXPECT_FLOAT_EQ(help->fade, 0.0f);
    EXPECT_EQ(help->state, HelpWindow::kShown);
}

TEST_F(HelpOverlay, AClickReportsPressOnceAndHideEndsTheClosingWithHidden)
{
    show(HelpFile(Hint(500)));
    send("Init");
    // Longer than the fade and the hints' 0.3 s pop-in, so that the click meets an overlay that is
    // fully shown.
    run(0.5f);
    kit->click(300, 300);
    // The report goes out under "HelpWindow", not under the widget's own name "help".
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"HelpWindow/press/0"}));
    EXPECT_EQ(help->state, HelpWindow::kClosing);
    kit->click(300, 300);
    run(0.5f);
    // The fade has reached 0, but the hint has not been told to hide. The closing waits for the
    // hints too, so "hidden" must not come yet.
    EXPECT_TRUE(TakeReportsWithNumbers().empty()) << "a click while closing sends nothing, nor does the fade";
    EXPECT_FLOAT_EQ(help->fade, 0.0f);

    send("Hide");
    // The hint needs 0.3 s to shrink: after 0.2 s it is still there, after 0.4 s it is done and
    // "hidden" follows.
    run(0.2f);
    EXPECT_TRUE(TakeReportsWithNumbers().empty());
    run(0.2f);
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"HelpWindow/hidden/0"}));
    EXPECT_EQ(help->state, HelpWindow::kIdle);
    kit->click(300, 300);
    EXPECT_TRUE(TakeReportsWithNumbers().empty());
    // The result says that the click was taken, not that it did anything: no report came from the
    // one before it.
    EXPECT_TRUE(help->MouseDown(IPoint(300, 300))) << "idle, it still takes the click";
}

TEST_F(HelpOverlay, HideWithoutAClickHidesTheHintsButKeepsTheDarkening)
{
    show(HelpFile(Hint(500)));
    send("Init");
    run(0.5f);
    send("Hide");
    run(1.0f);
    EXPECT_TRUE(help->hints[0].IsDone());
    // "Hide" reaches the hints alone. It takes a click to start the closing, so without one the
    // state and the fade stay as they were.
    EXPECT_EQ(help->state, HelpWindow::kShown);
    EXPECT_FLOAT_EQ(help->fade, 1.0f);
    EXPECT_TRUE(TakeReportsWithNumbers().empty());
}

TEST_F(HelpOverlay, WithoutHintBoxesTheClosingEndsWhenTheFadeDoes)
{
    show(HelpFile(kHole));
    send("Init");
    run(0.4f);
    kit->click(300, 300);
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"HelpWindow/press/0"}));
    // The fade is still on its way down from 1 here; with no hints to wait for, the next 0.2 s
    // bring it to 0 and end the closing.
    help->Update(0.2f);
    EXPECT_TRUE(TakeReportsWithNumbers().empty());
    help->Update(0.2f);
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"HelpWindow/hidden/0"}));
    EXPECT_EQ(help->state, HelpWindow::kIdle);
}

TEST_F(HelpOverlay, WithoutItsEntryTheFirstInitDoesNothingAndTheSecondShowsAnEmptyOverlay)
{
    for (const std::string& file : {std::string(), HelpFile(Hint(500), "Barn")}) {
        SCOPED_TRACE(file.empty() ? "no file" : "another layer's entry");
        // Clears what an earlier case may have left, since show() writes no file for the empty
        // string.
        folder.remove("Help_GUI.xml");
        show(file);
        send("Init");
        // The first "Init" is spent on the failed reading. The second does not try again and shows
        // the overlay with nothing in it.
        EXPECT_EQ(help->state, HelpWindow::kIdle);
        help->Update(0.5f);
        EXPECT_FLOAT_EQ(help->fade, 0.0f);
        send("Init");
        EXPECT_EQ(help->state, HelpWindow::kShown);
        EXPECT_TRUE(help->hints.empty());
        EXPECT_TRUE(help->shade.items.empty());
        run(0.5f);
        kit->click(300, 300);
        // With no hints the fade alone ends the closing, so both reports are there without a
        // "Hide".
        run(0.5f);
        EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"HelpWindow/press/0", "HelpWindow/hidden/0"}));
    }
}

TEST_F(HelpOverlay, FaultyEntriesAreLoggedAndTheNextMatchingOneServes)
{
    GlobalLogCapture log;
    // Three faults in one file: a layer without a name, a "Farm" without a help window, and a hint
    // without a text next to a good one. The search must go on past the first "Farm" to the
    // second.
    show("<Help><Layer><Controls/></Layer><Layer name='Farm'><Controls/></Layer>"
         "<Layer name='Farm'><Controls><HelpWindow>" +
         Hint(500) + "<HelpFade/></HelpWindow></Controls></Layer></Help>");
    send("Init");
    EXPECT_EQ(help->state, HelpWindow::kShown);
    // The faulty hint is dropped alone; the good one beside it stays.
    EXPECT_EQ(help->hints.size(), 1u);
    const std::string logged = log.logged();
    for (const char* what : {R"(Help_GUI.xml: a "Layer" without "name" is skipped)",
                             R"(Help_GUI.xml, layer Farm has no "Controls" with a "HelpWindow")",
                             R"(Help_GUI.xml, layer Farm: a "HelpFade" without "textId")"})
        EXPECT_NE(logged.find(what), std::string::npos) << what << " in " << logged;
}

TEST_F(HelpOverlay, AFileThatDoesNotParseIsLoggedAndReadsAsMissing)
{
    GlobalLogCapture log;
    show("<Help><Layer name='Farm'>");
    send("Init");
    EXPECT_EQ(help->state, HelpWindow::kIdle);
    // The check stops before the column number, which is left to the parser.
    EXPECT_NE(log.logged().find("Help_GUI.xml: line 1, column "), std::string::npos) << log.logged();
}

TEST_F(HelpOverlay, F1InDeveloperModeReadsTheFileAgainAndShowsIt)
{
    // F1 arrives as -112. The other rows each change one thing, the mode, the key or the sign, and
    // must leave the first reading in place.
    const struct
    {
        bool devMode;
        int key;
        std::size_t hints;
    } cases[] = {{true, -112, 2}, {false, -112, 1}, {true, -113, 1}, {true, 112, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.devMode) + " " + std::to_string(c.key));
        // Made anew for each case, so that the mode set in one does not carry over to the next.
        ScopedGameInfo game;
        game.info.setBool("DevMode", c.devMode);
        show(HelpFile(Hint(500)));
        send("Init");
        run(0.5f);
        // Written after the first reading, so the number of hints tells whether the key made the
        // overlay read the file again.
        folder.write("Help_GUI.xml", HelpFile(Hint(500) + Hint(700)));
        kit->type(c.key);
        EXPECT_EQ(help->hints.size(), c.hints);
        if (c.hints == 2) {
            EXPECT_FLOAT_EQ(help->fade, 0.0f) << "shown afresh";
        }
    }
}

// The widgets of the layer under the overlay keep the hover the mouse gave
// them before the overlay came; the end of the closing takes it away.
class MoveRecorder : public GUI::Widget
{
public:
    using GUI::Widget::Widget;
    void MouseMove(IPoint point) override { moves.push_back(point); }
    std::vector<IPoint> moves;
};

TEST_F(HelpOverlay, TheEndOfClosingMovesTheMouseAwayFromTheLayerBelow)
{
    Layer under("Under");
    auto* below = new MoveRecorder("below");
    under.addWidget(below);
    Layer top("Farm");
    // The cast gives the null pointer a type and so names the constructor that is meant.
    auto* overlay = new HelpWindow("help", static_cast<const Core::XmlNode*>(nullptr));
    top.addWidget(overlay);
    Core::screen.pushLayer(&under);
    Core::screen.pushLayer(&top);
    overlay->AcceptMessage(Message("Init"));
    // The working folder has no help file, so the first "Init" does nothing and this second one
    // shows an empty overlay, which can close without a "Hide".
    overlay->AcceptMessage(Message("Init"));
    overlay->Update(0.5f);
    overlay->MouseDown(IPoint(10, 10));
    // Neither showing the overlay nor the click on it touches the layer below; the move comes with
    // the end of the closing.
    EXPECT_TRUE(below->moves.empty());
    overlay->Update(0.5f);
    ASSERT_FALSE(below->moves.empty());
    // A point off the screen, so that a widget below that was hovered finds the mouse gone.
    EXPECT_EQ(below->moves.back(), IPoint(-1, -1));
    // The screen was given pointers to the two local layers, so they are taken off it before they
    // go out of scope.
    Core::screen.Clear();
    Core::messageManager.ClearAll();
}

TEST_F(HelpOverlay, TheDarkeningFollowsTheFadeAtHalfStrengthAroundThePicture)
{
    // The hint is put at x 700, away from the two points read below.
    show(HelpFile(Hint(700) + kHole));
    send("Init");
    const struct
    {
        float after;
        // Black at half the fade over white: 255 x (1 - 0.6 / 2) = 178.5 gives 179, and 255 x (1 -
        // 1 / 2) = 127.5 gives 128.
        int grey;
    } cases[] = {{0.0f, 255}, {0.2f, 179}, {0.4f, 128}};
    float ran = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // The times in the table count from "Init", so just the difference to the previous row is
        // run.
        run(c.after - ran);
        ran = c.after;
        // White again for each row; otherwise the darkening would add up from one drawing to the
        // next.
        WhiteScreen(*dev);
        help->DrawTree();
        EXPECT_TRUE(near(pixel(20, 20), Rgb{c.grey, c.grey, c.grey}));
        EXPECT_TRUE(near(pixel(125, 125), Rgb{255, c.grey, c.grey})) << "the shade picture";
    }
}

// The kit screen's overlay in the demo data: one hint box with a straight
// and a bent arrow, and the shade hole around the die.
TEST_F(HelpOverlay, TheDemoKitHelpHasItsHintArrowsAndShade)
{
    const std::filesystem::path saved = std::filesystem::current_path();
    // The help file is looked up in the working folder, so the test steps into the demo data for
    // the "Init" that reads it.
    std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
    Layer layer("KitHelp");
    auto* overlay = new HelpWindow("KitHelp", static_cast<const Core::XmlNode*>(nullptr));
    layer.addWidget(overlay);
    overlay->AcceptMessage(Message("Init"));
    // Put back before the first check, so that an ASSERT that ends the test early cannot leave the
    // later tests in the wrong folder.
    std::filesystem::current_path(saved);
    EXPECT_EQ(overlay->state, HelpWindow::kShown);
    ASSERT_EQ(overlay->hints.size(), 1u);
    ASSERT_EQ(overlay->hints[0].arrows.size(), 2u);
    EXPECT_EQ(overlay->hints[0].arrows[0].kind, HelpArrow::kStraight);
    EXPECT_EQ(overlay->hints[0].arrows[1].kind, HelpArrow::kBent);
    ASSERT_FALSE(overlay->shade.items.empty());
    // The items are held by a common base type; the cast both checks that the first one is a
    // picture and gives access to its position.
    const auto* hole = dynamic_cast<FadeTexture*>(overlay->shade.items[0].get());
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->position, IPoint(790, 252));
}

} // namespace
