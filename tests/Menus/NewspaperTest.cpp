// The newspaper on a step clock over a settings file of three papers and a
// recording "Shop" widget: the delay, the clicks it ignores, the messages of
// the close, the papers in turn, a paper's own flight for one showing, and
// the hall photo drawn again after the device lost it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"
#include "Menus/Newspaper.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"

namespace {

using Log = std::vector<std::string>;

// Drives one Newspaper through Show, Update, Draw and MouseDown and checks its state, flight
// values and photo flags after counted steps. Time passes for it in the Update calls alone, so a
// test can pick the very step at which a delay or a flight ends. Messages to the "Shop" layer
// reach the recorder, which appends their publisher to the fixture's log, and the close is checked
// by the order of those entries. The recorder holds the log by reference, so the log has to
// outlive the widget.
class ShopRecorder : public GUI::Widget
{
public:
    explicit ShopRecorder(Log& log_) : GUI::Widget("Shop"), log(log_) {}
    void AcceptMessage(const Message& message) override { log.push_back(message.getPublisher()); }
    Log& log;
};

// Common flights: in from (100, 0) to (0, 0) at 2 per second, out at 4.
const char* const kSettings =
    "<NewspaperSettings><Newspapers><PosFoto x='10' y='20'/>"
    "<Appear timeScale='2'><Angle key='90'/><Angle key='0'/><Size key='0.5'/><Size key='1'/>"
    "<Offset x='100' y='0'/><Offset x='0' y='0'/></Appear>"
    "<Close timeScale='4'><Angle key='0'/><Angle key='0'/><Size key='1'/><Size key='1'/>"
    "<Offset x='0' y='0'/><Offset x='0' y='100'/></Close>"
    "<Newspaper name='One' texFoto='VevezFoto'/>"
    "<Newspaper name='Two' texFoto='NewsTestPhoto' newsPaperFon='NewsTestPaper'>"
    "<Appear><Offset x='-300' y='0'/><Offset x='-200' y='0'/></Appear></Newspaper>"
    "<Newspaper name='Three'/>"
    "</Newspapers></NewspaperSettings>";

class NewspaperTest : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        if (!dev)
            return;
        FileDevicePictureAs(*dev, "newsTest", "NewsTestPaper", 64, 64, [](int, int) { return 0xFFFFFFFFu; });
        FileDevicePictureAs(*dev, "newsTest", "NewsTestPhoto", 16, 16, [](int, int) { return 0xFF0000FFu; });
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_TRUE(dev && dev->gl().isReady());
        folder.write("Newspaper_Settings.xml", kSettings);
        Layer* layer = new Layer("Shop");
        layer->addWidget(new ShopRecorder(log));
        Core::guiManager.addLayer(layer);
        paper = std::make_unique<Newspaper>();
    }
    void TearDown() override
    {
        // The paper goes while the layers and the device still exist, and the layers go while the
        // log their recorder refers to is still alive.
        paper.reset();
        Core::guiManager.clear();
        DeviceTest::TearDown();
    }
    // The default step is exact in binary, so the sum carries no rounding: run(1.0f) makes 8
    // updates and run(4.625f) makes 37. A step such as 0.1 could bring an extra update.
    void run(float seconds, float dt = 0.125f)
    {
        for (float t = 0.0f; t < seconds; t += dt)
            paper->Update(dt);
    }
    // Shown and at rest after the delay and the 0.5 s flight.
    void showFully(const std::string& name)
    {
        paper->Show(name, 0.0f);
        run(1.0f);
        ASSERT_EQ(paper->GetState(), Newspaper::Shown);
    }

    WorkingFolder folder;
    GlobalLogCapture capture;
    ScopedGameInfo state;
    Log log;
    std::unique_ptr<Newspaper> paper;
};

TEST_F(NewspaperTest, TheDelayShowsNothingThenThePaperFliesIn)
{
    paper->Show("Two", 4.7f);
    // 37 steps reach 4.625 s, still short of 4.7; the next one makes 4.75 and starts the flight.
    run(4.625f);
    EXPECT_EQ(paper->GetState(), Newspaper::Waiting);
    paper->Update(0.125f);
    EXPECT_EQ(paper->GetState(), Newspaper::Appearing);
    paper->Update(0.125f);
    paper->Draw();
    EXPECT_GT(paper->GetAlpha(), 0.0f);
    EXPECT_LE(paper->GetAlpha(), 1.0f);
    // Four more steps bring the flight to 0.625 s, past its 0.5 s. Size and angle then rest on the
    // last common keys, 1 and 0, though "Two" gives offsets alone for its own flight.
    run(0.5f);
    EXPECT_EQ(paper->GetState(), Newspaper::Shown);
    EXPECT_EQ(paper->GetSize(), 1.0f);
    EXPECT_EQ(paper->GetAngle(), 0.0f);
}

TEST_F(NewspaperTest, ClicksBeforeItStandsAreIgnoredAndTheCloseTellsTheShopTwice)
{
    paper->Show("One", 1.0f);
    paper->Update(0.125f);
    EXPECT_FALSE(paper->MouseDown(IPoint(512, 384)));
    // Eight more steps make 1.125 s: the delay of 1 s is over, while the 0.5 s flight has begun
    // and not ended.
    run(1.0f);
    ASSERT_EQ(paper->GetState(), Newspaper::Appearing);
    EXPECT_FALSE(paper->MouseDown(IPoint(512, 384)));
    EXPECT_EQ(paper->GetState(), Newspaper::Appearing);
    run(1.0f);
    ASSERT_EQ(paper->GetState(), Newspaper::Shown);
    EXPECT_TRUE(log.empty());

    EXPECT_FALSE(paper->MouseDown(IPoint(512, 384))) << "the press goes on to others";
    EXPECT_EQ(paper->GetState(), Newspaper::Closing);
    EXPECT_EQ(log, Log({"UnFadeGarden"}));
    // One step is half of the closing flight (1 / 4 = 0.25 s), so the second message must not be
    // there yet.
    run(0.125f);
    EXPECT_EQ(log, Log({"UnFadeGarden"}));
    run(0.5f);
    EXPECT_EQ(paper->GetState(), Newspaper::Hidden);
    EXPECT_EQ(log, Log({"UnFadeGarden", "EndHistory"}));
}

TEST_F(NewspaperTest, ShowNextCyclesThroughThePapers)
{
    std::vector<bool> vevez;
    std::vector<bool> none;
    for (int i = 0; i < 4; ++i) {
        // No Update runs in between, so the flags have to follow the call itself. "Two" has a
        // photo of another name and sets neither flag, "Three" names none, and the fourth call
        // wraps round to "One".
        paper->ShowNext(0.0f);
        vevez.push_back(paper->HasVevezPhoto());
        none.push_back(paper->HasNoPhoto());
    }
    EXPECT_EQ(vevez, std::vector<bool>({true, false, false, true}));
    EXPECT_EQ(none, std::vector<bool>({false, false, true, false}));
}

TEST_F(NewspaperTest, APapersOwnFlightHoldsForThatShowingOnly)
{
    paper->Show("Two", 0.0f);
    paper->Update(0.125f);
    paper->Draw();
    // The update that ends the zero delay leaves the flight at its first key, so the offset read
    // here is the start itself: -300 from the paper's own keys, 100 from the common ones below.
    EXPECT_EQ(paper->GetOffset().x, -300.0f);
    paper->Show("One", 0.0f);
    paper->Update(0.125f);
    paper->Draw();
    EXPECT_EQ(paper->GetOffset().x, 100.0f);
}

TEST_F(NewspaperTest, AnUnknownNameIsLoggedAndChangesNothing)
{
    showFully("Two");
    paper->Show("Nobody", 0.0f);
    EXPECT_EQ(paper->GetState(), Newspaper::Shown);
    EXPECT_EQ(paper->CurrentName(), "Two");
    EXPECT_NE(capture.logged().find("No newspaper: "), std::string::npos);
}

TEST_F(NewspaperTest, ThePhotoIsDrawnAgainAfterTheDeviceLostIt)
{
    showFully("One");
    ASSERT_TRUE(paper->IsValid());
    dev->SimulateDeviceLoss();
    ASSERT_TRUE(dev->CheckDeviceLost());
    dev->SimulateDeviceRestored();
    ASSERT_FALSE(dev->CheckDeviceLost());
    beginFrame();
    ASSERT_TRUE(paper->NeedsRedraw());
    // The redraw takes two updates: the photo is still pending after the first, and nothing is
    // after the second.
    paper->Update(0.125f);
    EXPECT_TRUE(paper->NeedsPhotoRedraw());
    paper->Update(0.125f);
    EXPECT_FALSE(paper->NeedsRedraw());
    // The photo's own clear colour reads back where the canvas is drawn.
    clear();
    paper->DrawAt(IPoint(0, 0));
    EXPECT_TRUE(near(pixel(200, 150), Rgb{255, 0, 0}));
}

} // namespace
