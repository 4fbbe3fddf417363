// The letter reader on a step clock, with a small animation of 56 key
// frames, two letters and recording "Shop" and "Hall" widgets: the delay and
// the spin-in, the wobble, the press that opens, the page drawn into the
// canvas (read back), the close and its messages, the next letter, and the
// letters that data gets wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "App/RenderCanvas.h"
#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/Widget.h"
#include "Support/HeadlessDevice.h"
#include "Support/LetterFiles.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "Support/TestTexts.h"
#include "Support/WorkingFolder.h"
#include "Tasks/LetterReader.h"
#include "Tasks/TaskLetter.h"

namespace {

using Log = std::vector<std::string>;

// The two colours differ by at least 120 in each channel, so a single pixel read from the page
// tells whether the coins lie over the paper.
const Rgb kPaper{200, 180, 40};
const Rgb kCoins{0, 60, 220};
// The page, paper and border pictures share this size, and the corner check reads (252, 124), four
// pixels in from both far edges.
constexpr int kPageWidth = 256;
constexpr int kPageHeight = 128;

// Writes what it is told as "<widget>:<name>", with the data after "=".
class Recorder : public GUI::Widget
{
public:
    // The log is held by reference, so it has to outlive the recorder; the fixture clears the
    // layers in TearDown, while its log still exists.
    Recorder(const std::string& name_, Log& log_) : GUI::Widget(name_), log(log_) {}
    void AcceptMessage(const Message& message) override
    {
        // A "FinishLetter" with the data "Second" sent to Hall becomes "Hall:FinishLetter=Second";
        // with empty data the "=" is left out too.
        log.push_back(name + ":" + message.getPublisher() +
                      (message.getData().empty() ? "" : "=" + message.getData()));
        last = message;
    }
    Log& log;
    Message last;
};

const std::string kRootButton = LetterRootButtonXml("TestClose");

// First has the coins and the money text, Second the message on close. Extra contents go after
// Second, so they change which letter is the last one in the file.
std::string SettingsXml(const std::string& rootButton, const std::string& extraContent = "")
{
    return "<LetterSettings>" + rootButton +
           "<Contents>"
           "<Content name='First' sender='Aunt' texFoto='TestPhoto' texPaper='TestPaper'>"
           "<PosCoins x='10' y='10'/><Text text='letterMoney' x='100' y='100'/></Content>"
           "<Content name='Second' sender='Miller' texPaper='TestPaper'>"
           "<MessageOnClose messageType='CowMoo' to='Hall' message='moo'/></Content>" +
           extraContent + "</Contents></LetterSettings>";
}

// Pictures, font and texts are filed once for the suite, while the settings files, the recording
// layers and the reader are made anew for each test, so a test may overwrite the settings freely.
class LetterReaderTest : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        // Nothing can be filed without a device. Each test then stops at the assertion in SetUp,
        // which keeps its body from running.
        if (!dev)
            return;
        // Converts the colour once and returns a painter that ignores the position, so a picture
        // has the same value wherever it is sampled.
        auto solid = [](Rgb c) { return [argb = OpaqueArgb(c)](int, int) { return argb; }; };
        FileDevicePictureAs(*dev, "letterTest", "TestPage", kPageWidth, kPageHeight, solid({90, 90, 90}));
        FileDevicePictureAs(*dev, "letterTest", "TestOwnPhoto", 32, 32, solid({10, 10, 10}));
        FileDevicePictureAs(*dev, "letterTest", "TestPaper", kPageWidth, kPageHeight, solid(kPaper));
        FileDevicePictureAs(*dev, "letterTest", "TestPaperBorder", kPageWidth, kPageHeight, solid({1, 1, 1}));
        FileDevicePictureAs(*dev, "letterTest", "TestPhoto", 32, 32, solid({250, 0, 0}));
        FileDevicePictureAs(*dev, "letterTest", "LetterCoins", 40, 40, solid(kCoins));
        FileDevicePictureAs(*dev, "letterTest", "SmallLetter", 64, 40, solid({255, 255, 255}));
        FileDevicePictureAs(*dev, "letterTest", "TestClose", 60, 20, solid({0, 255, 0}));
        RegisterBlockFont("letterFont", 0x60);
        // The part between the # signs is the parameter that moneyParam() looks up; with 100 the
        // text reads "100 coins".
        LoadTexts({{"letterMoney", "font=letterFont", "#MONEY# coins"}});
    }

    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_TRUE(dev && dev->gl().isReady());
        // Both files are written before the reader is built, so they are there whenever it reads
        // them.
        folder.write("Letter_Animation.xml", LetterAnimationXml());
        folder.write("LetterSettings.xml", SettingsXml(kRootButton));
        // Each layer and its widget share one name, which is also the prefix of the log entries
        // the tests compare.
        for (const char* name : {"Shop", "Hall"}) {
            Layer* layer = new Layer(name);
            layer->addWidget(new Recorder(name, log));
            Core::guiManager.addLayer(layer);
        }
        reader = std::make_unique<LetterReader>();
    }
    void TearDown() override
    {
        // The reader goes first, while the layers and the device it works with still exist.
        reader.reset();
        Core::guiManager.clear();
        DeviceTest::TearDown();
    }

    // Updates in steps of 1/8 s for that long.
    void run(float seconds, float dt = 0.125f)
    {
        // The step 1/8 is exact in binary, so the sum doesn't drift: run(1.25f) makes exactly ten
        // updates. A length that is no multiple of the step is rounded up to a whole one.
        for (float t = 0.0f; t < seconds; t += dt)
            reader->Update(dt);
    }
    // The letter shown with no delay and arrived: waiting for the click.
    void arrive(const std::string& name = "First", int money = 0)
    {
        reader->Show(name, 0.0f, money);
        run(1.25f);
        // A failed ASSERT leaves only this helper; the calling test records the failure and goes
        // on.
        ASSERT_EQ(reader->GetState(), LetterReader::WaitingForClick);
    }
    IPoint iconCentre() const
    {
        const IRect r = reader->Icon().RestRect();
        return IPoint(r.x + r.width / 2, r.y + r.height / 2);
    }
    void open()
    {
        // The mouse moves onto the icon before the press, as a real one would. The 3 s then
        // outlast the opening, whose 50 frames take about 2.1 s.
        reader->MouseMove(iconCentre(), nullptr);
        ASSERT_TRUE(reader->MouseDown(iconCentre(), nullptr));
        run(3.0f);
        ASSERT_EQ(reader->GetState(), LetterReader::Open);
    }
    // The canvas drawn on the cleared screen at the origin, read at (x, y).
    Rgb pagePixel(int x, int y)
    {
        // Drawing at the origin makes screen and page coordinates the same, and clearing first
        // keeps an earlier drawing from being read as the page.
        clear();
        reader->Canvas()->DrawAt(IPoint(0, 0));
        return pixel(x, y);
    }
    // The first text's "MONEY", empty when none was set.
    std::string moneyParam() const
    {
        // at(0) throws for a letter without texts, so this suits First but not Second.
        const auto& params = reader->Content().texts.at(0).text.getParams();
        const auto it = params.find("MONEY");
        return it == params.end() ? std::string() : it->second;
    }
    // Counts whole entries only: one sent with data has to be given with its "=" part.
    std::size_t count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

    WorkingFolder folder;
    GlobalLogCapture capture;
    ScopedGameInfo state;
    Log log;
    std::unique_ptr<LetterReader> reader;
};

TEST_F(LetterReaderTest, TheDelayShowsNothingThenTheIconSpinsInAndStands)
{
    reader->Show("First", 2.0f, 0);
    // Sixteen steps reach 2.0 s exactly and the letter still waits; the delay has to be passed,
    // which the seventeenth step does.
    run(2.0f);
    EXPECT_EQ(reader->GetState(), LetterReader::WaitingToArrive);
    EXPECT_TRUE(reader->IsArriving());
    reader->Update(0.125f);
    EXPECT_EQ(reader->GetState(), LetterReader::Arriving);
    EXPECT_TRUE(log.empty());

    reader->Update(0.05f);
    EXPECT_EQ(reader->Icon().alpha, 1.0f) << "fully seen from a twentieth of the way";
    // This is 0.8 s into the arrival, where the icon is larger than its final size; by 0.9875 s it
    // is back near 1, and by 1.1125 s it has arrived.
    reader->Update(0.75f);
    EXPECT_NEAR(reader->Icon().scale, 1.25f, 1e-3f);
    EXPECT_NEAR(reader->Icon().angle, 415.0f, 0.5f);
    reader->Update(0.1875f);
    EXPECT_NEAR(reader->Icon().scale, 1.0f, 0.02f);
    reader->Update(0.125f);
    EXPECT_EQ(reader->GetState(), LetterReader::WaitingForClick);
    EXPECT_EQ(log, Log({"Shop:LetterStand"}));
}

TEST_F(LetterReaderTest, UnhoveredTheIconWobblesOnceFourToFiveSecondsAfterArriving)
{
    arrive();
    const FPoint rest = reader->Icon().basePosition;
    std::vector<float> moved;
    // The 80 steps cover 10 s, so a second wobble would show up as a movement later than 5 s and
    // fail the last check.
    for (int i = 1; i <= 80; ++i) {
        reader->Update(0.125f);
        if (!(reader->Icon().position == rest))
            moved.push_back(i * 0.125f);
    }
    ASSERT_FALSE(moved.empty());
    EXPECT_GT(moved.front(), 4.0f);
    EXPECT_LE(moved.back(), 5.0f);
}

TEST_F(LetterReaderTest, HoveringStartsTheWobbleAtOnceAndLeavingRestartsTheWait)
{
    arrive();
    reader->MouseMove(iconCentre(), nullptr);
    EXPECT_TRUE(reader->IsHovered());
    // Hovering puts the timer straight to 4, where the unhovered wait would have ended. Without a
    // repeat, 3 s more would take it to 7, so a value between 4 and 5 shows that it went round.
    EXPECT_EQ(reader->GetTimer(), 4.0f);
    run(3.0f);
    EXPECT_GT(reader->GetTimer(), 4.0f) << "the wobble repeats while the mouse stays";
    EXPECT_LE(reader->GetTimer(), 5.0f);
    reader->MouseMove(IPoint(10, 10), nullptr);
    EXPECT_FALSE(reader->IsHovered());
    EXPECT_EQ(reader->GetTimer(), 0.0f);
}

TEST_F(LetterReaderTest, OnlyAPressOnTheIconOpensTheLetterFromFrameFive)
{
    arrive();
    // The press beside the icon is tried twice, before any mouse move and after one to the same
    // place, and neither may change the state.
    EXPECT_FALSE(reader->MouseDown(IPoint(10, 10), nullptr));
    reader->MouseMove(IPoint(10, 10), nullptr);
    EXPECT_FALSE(reader->MouseDown(IPoint(10, 10), nullptr));
    EXPECT_EQ(reader->GetState(), LetterReader::WaitingForClick);

    reader->MouseMove(iconCentre(), nullptr);
    EXPECT_TRUE(reader->MouseDown(iconCentre(), nullptr));
    EXPECT_EQ(reader->GetState(), LetterReader::Opening);
    EXPECT_TRUE(reader->IsBusy());
    EXPECT_EQ(log.back(), "Shop:StartLetter");
    reader->Update(0.01f);
    EXPECT_EQ(reader->Shapes().CurrentFrame(), 5.0f);
    // 50 frames at 24 a second.
    run(2.0f);
    // 50 / 24 is about 2.08 s. The 2.01 s so far fall short of it, and the next step, at 2.135 s,
    // passes it.
    EXPECT_EQ(reader->GetState(), LetterReader::Opening);
    run(0.125f);
    EXPECT_EQ(reader->GetState(), LetterReader::Open);
    EXPECT_EQ(reader->Shapes().CurrentFrame(), 55.0f);
    // An open letter's press goes on, whatever its buttons do.
    EXPECT_FALSE(reader->MouseDown(IPoint(472, 230), nullptr));
}

TEST_F(LetterReaderTest, ThePageCarriesTheMoneyAndTheCoinsOnlyWhenMoneyCame)
{
    // The table's text has been laid out (drawn) before, as in the game.
    Core::ResourceManagerImpl::Instance().GetText("letterMoney")->getText();
    // The coins picture is 40 by 40 and placed at (10, 10), so it covers the pixel (20, 20), while
    // the far corner shows bare paper.
    arrive("First", 100);
    EXPECT_EQ(moneyParam(), "100");
    EXPECT_EQ(LetterPageText(reader->Content().texts.at(0)).text.getText(), "100 coins");
    EXPECT_TRUE(near(pagePixel(20, 20), kCoins));
    EXPECT_TRUE(near(pagePixel(kPageWidth - 4, kPageHeight - 4), kPaper)) << "the paper reads back through the canvas";

    // The same letter is shown again on the same reader, so a parameter or coins left over from
    // the first showing would be caught.
    arrive("First", 0);
    EXPECT_EQ(moneyParam(), "");
    EXPECT_TRUE(near(pagePixel(20, 20), kPaper));
}

TEST_F(LetterReaderTest, APageLostWithTheDeviceIsDrawnAgain)
{
    arrive("First", 100);
    dev->SimulateDeviceLoss();
    ASSERT_TRUE(dev->CheckDeviceLost());
    dev->SimulateDeviceRestored();
    ASSERT_FALSE(dev->CheckDeviceLost());
    beginFrame();
    ASSERT_TRUE(reader->Canvas()->NeedsRedraw());
    // A step of 0 s passes no time, so the page has to be redrawn because it was lost and not
    // because an animation moved on.
    reader->Update(0.0f);
    EXPECT_FALSE(reader->Canvas()->NeedsRedraw());
    EXPECT_TRUE(near(pagePixel(20, 20), kCoins));
}

TEST_F(LetterReaderTest, FinishTellsTheShopThenAfterTheCloseTheHallAndShopOnceInOrder)
{
    arrive("Second");
    open();
    // Drops the messages of arriving and opening, so that the comparisons below hold the closing's
    // messages alone.
    log.clear();
    reader->Finish();
    EXPECT_EQ(log, Log({"Shop:UnFadeGarden"}));
    EXPECT_EQ(reader->GetState(), LetterReader::Closing);
    run(0.875f);
    EXPECT_EQ(reader->GetState(), LetterReader::Closing);
    EXPECT_GT(reader->Shapes().CurrentFrame(), 31.0f) << "the frames run back toward 31 as it shrinks";
    EXPECT_LT(reader->Shapes().CurrentFrame(), 55.0f);
    run(3.0f);
    EXPECT_EQ(reader->GetState(), LetterReader::Idle);
    // The whole log is compared after running well past the end, so a message sent twice, or out
    // of order, fails here.
    EXPECT_EQ(log, Log({"Shop:UnFadeGarden", "Hall:CowMoo", "Shop:EndHistory", "Hall:FinishLetter=Second"}));
}

TEST_F(LetterReaderTest, TheClosingReachesTheStopFrameAsTheLetterHasShrunk)
{
    arrive();
    open();
    reader->Finish();
    // After eight steps the letter is still closing but its frames are about at 31, so shrinking
    // and running back end together. The other tests wait 1.5 s to be past the close.
    run(1.0f);
    EXPECT_EQ(reader->GetState(), LetterReader::Closing);
    EXPECT_NEAR(reader->Shapes().CurrentFrame(), 31.0f, 1.0f);
}

TEST_F(LetterReaderTest, ShowNextTakesTheFollowingLetterAndAfterTheLastTheFirst)
{
    const struct
    {
        const char* current;
        const char* next;
    } cases[] = {{"First", "Second"}, {"Second", "First"}, {"Nowhere", "First"}};
    // No update runs between the two calls, so the next letter is found from the name last shown,
    // whatever the reader's state. A name that is not in the file leads to the first letter.
    for (const auto& c : cases) {
        reader->Show(c.current, 0.0f, 0);
        reader->ShowNext(0.0f);
        EXPECT_EQ(reader->Content().name, c.next) << c.current;
    }
}

TEST_F(LetterReaderTest, OnlyStoryMessagesAreSentWhenALetterCloses)
{
    // The reader already exists when the file is replaced, so the test relies on Show reading the
    // settings again.
    folder.write("LetterSettings.xml",
                 SettingsXml(kRootButton, "<Content name='Saver' texPaper='TestPaper'>"
                                          "<MessageOnClose messageType='SaveGameInfo' to='Hall'/></Content>"));
    arrive("Saver");
    EXPECT_FALSE(reader->Content().hasCloseMessage);
    EXPECT_NE(capture.logged().find("SaveGameInfo"), std::string::npos);
    // The letter is finished while it still waits for the click; it closes all the same and tells
    // the shop once.
    reader->Finish();
    run(1.5f);
    EXPECT_EQ(count("Hall:SaveGameInfo"), 0u);
    EXPECT_EQ(count("Shop:EndHistory"), 1u);
}

TEST_F(LetterReaderTest, BrokenLettersOpenEmptyAndStillClose)
{
    const struct
    {
        const char* what;
        std::string settings;
        const char* name;
        int buttons;
    } cases[] = {
        {"unknown letter", SettingsXml(kRootButton), "Nobody", 1},
        {"no root button", SettingsXml(""), "First", 0},
        {"no border picture", SettingsXml(kRootButton, "<Content name='Bare' texPaper='TestPhoto'/>"), "Bare", 1},
    };
    for (const auto& c : cases) {
        // A capture for each case keeps one case's complaint from passing for the next one's.
        GlobalLogCapture logged;
        folder.write("LetterSettings.xml", c.settings);
        log.clear();
        reader->Show(c.name, 0.0f, 0);
        EXPECT_EQ(reader->Buttons().Size(), c.buttons) << c.what;
        EXPECT_FALSE(logged.logged().empty()) << c.what;
        // Finish comes before any update, so a letter that hasn't even arrived must also reach
        // Idle and send its one EndHistory.
        reader->Finish();
        run(1.5f);
        EXPECT_EQ(reader->GetState(), LetterReader::Idle) << c.what;
        EXPECT_EQ(count("Shop:EndHistory"), 1u) << c.what;
    }
}

TEST_F(LetterReaderTest, ALetterTaskEndsWhenItsLetterStartsClosing)
{
    // The task is a local object and no queue holds it, so its wish to be deleted when finished is
    // only asked for here, never carried out.
    TaskLetter task("letter", nullptr, reader.get(), "First");
    task.Start();
    EXPECT_EQ(reader->GetState(), LetterReader::WaitingToArrive);
    run(2.0f);
    // Update answers true although the task isn't finished, so its answer must not be taken for
    // the end; IsFinished tells that.
    EXPECT_TRUE(task.Update(0.1f));
    EXPECT_FALSE(task.IsFinished());
    EXPECT_FALSE(task.MouseDown(iconCentre()));
    reader->Finish();
    // The reader gets no update after Finish, so it can't have closed yet: the start of the
    // closing is enough to end the task.
    task.Update(0.1f);
    EXPECT_TRUE(task.IsFinished());
    EXPECT_TRUE(task.DeleteWhenFinished());
}

} // namespace
