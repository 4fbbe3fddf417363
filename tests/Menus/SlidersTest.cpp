// The step slider its owner drives (stops, steps shown part of the way, a
// drag snapping to a stop) and the game's slider from a layer file with the
// mouse through the input state (percentages posted and set, the limits,
// the glow), both drawn on the headless device.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/TempFolder.h"
#include "Core/WidgetFactory.h"
#include "Menus/Slider.h"
#include "Menus/StepSlider.h"
#include "Support/CountingCursor.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

// Tests two sliders that are driven in different ways. A StepSlider is built from an XML element
// with its end points and number of stops, and the test plays its owner, calling SetStep, MoveBy
// and the mouse methods itself. A Slider comes out of a layer file through the widget factory,
// gets the mouse from the input state, and is checked through its posted messages, its "GetPos"
// answers and its fields. The expected colours are flat, so single pixels show where a thumb,
// line, fill or handle was drawn.
constexpr Rgb kThumb{230, 40, 40};
constexpr Rgb kBar{100, 100, 100};
constexpr Rgb kFill{200, 0, 0};
constexpr Rgb kKnob{0, 0, 240};

class Sliders : public DeviceTest
{
public:
    static void SetUpTestSuite()
    {
        DeviceTest::SetUpTestSuite();
        const auto solid = [](Rgb c) { return [v = OpaqueArgb(c)](int, int) { return v; }; };
        FileDevicePicture(*dev, "StepThumb", 10, 10, solid(kThumb));
        FileDevicePicture(*dev, "StepLine", 320, 6, solid(kBar));
        FileDevicePicture(*dev, "SliderBar", 120, 20, solid(kBar));
        FileDevicePicture(*dev, "SliderFill", 120, 20, solid(kFill));
        FileDevicePicture(*dev, "SliderKnob", 10, 20, solid(kKnob));
    }
    void SetUp() override
    {
        // A fatal failure in the base SetUp ends that function alone; the macro makes this one
        // stop too, before it goes on with a half-prepared fixture.
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUp());
        savedCursor = GUI::Widget::cursorHandler();
        GUI::Widget::setCursorHandler(&cursor);
        // Drops messages left in the shared queue, since the checks here compare all that is in
        // it.
        Core::messageManager.ClearAll();
    }
    void TearDown() override
    {
        // The live layer goes before the manager clears the layer it was made on. The old cursor
        // handler is put back before the cursor member is destroyed, so that Widget is not left
        // pointing at it.
        screen.reset();
        Core::guiManager.clear();
        GUI::Widget::setCursorHandler(savedCursor);
        DeviceTest::TearDown();
    }

    // The shop's kind of step slider: the thumb's lower edge and the line's
    // lower left corner given, the thumb drawn at the current stop.
    std::unique_ptr<StepSlider> step(IPoint first, IPoint last, int count, bool withLine = true)
    {
        // The parsed element ends with this function while the slider lives on, so the slider must
        // have read all it needs in its constructor.
        XmlText element(std::string("<Design><Begunok name=\"Thumb\"><state normal=\"StepThumb\" active=\"StepThumb\" "
                                    "pressed=\"StepThumb\"/><position x=\"0\" y=\"0\"/></Begunok>") +
                        (withLine ? "<Line name=\"Line\"><state normal=\"StepLine\" active=\"StepLine\" "
                                    "pressed=\"StepLine\"/><position x=\"90\" y=\"290\"/></Line>"
                                  : "") +
                        "</Design>");
        return std::make_unique<StepSlider>(element.root(), nullptr, first, last, count);
    }

    // The options layer of a file with the game's "Slider" word: "Volume"
    // with limits 10 to 110, "Bare" without any.
    void options()
    {
        // The factory knows just the one word while the file loads. The second clear keeps that
        // word out of later tests; the widgets already made stay.
        WidgetFactory::clear();
        WidgetFactory::registerType<Slider>("Slider");
        WriteAll(folder.file("Options.xml"),
                 "<Layers><Layer name=\"Options\"><Controls>"
                 "<Slider name=\"Volume\"><position x=\"100\" y=\"200\"/>"
                 "<state inactive=\"SliderBar\" manipulator=\"SliderKnob\" active=\"SliderFill\"/>"
                 "<limitOffsets min=\"10\" max=\"110\"/><active alpha=\"0.5\" speed=\"2\"/></Slider>"
                 "<Slider name=\"Bare\"><position x=\"100\" y=\"400\"/><state inactive=\"SliderBar\"/></Slider>"
                 "</Controls></Layer></Layers>");
        Core::guiManager.LoadLayers(folder.file("Options.xml"));
        WidgetFactory::clear();
        // A failed ASSERT returns from options() alone, so the tests call it inside
        // ASSERT_NO_FATAL_FAILURE. The casts below give null if the file made no such slider.
        ASSERT_TRUE(Core::guiManager.hasLayer("Options"));
        screen = std::make_unique<LiveLayer>(Core::guiManager.getLayer("Options"));
        volume = dynamic_cast<Slider*>(screen->layer->getWidget("Volume"));
        bare = dynamic_cast<Slider*>(screen->layer->getWidget("Bare"));
        ASSERT_NE(volume, nullptr) << "the game's slider";
        ASSERT_NE(bare, nullptr);
    }
    // The mouse moved there and the hover seen by an update.
    void hoverAt(int x, int y)
    {
        screen->move(x, y);
        screen->screen.Update(0.01f);
    }
    static std::string pos(Slider& s) { return s.QueryState(Message("GetPos")).getData(); }

    TempFolder folder;
    CountingCursor cursor;
    Core::CursorHandler* savedCursor = nullptr;
    std::unique_ptr<LiveLayer> screen;
    Slider* volume = nullptr;
    Slider* bare = nullptr;
};

TEST_F(Sliders, StepStopsAreEvenlySpacedWithTheRemainderInTheLastInterval)
{
    GlobalLogCapture log;
    struct Case
    {
        int firstX, lastX, count;
        std::vector<int> stops;
    };
    // The spacing is an integer division: 301 / 2 = 150 puts stops at 100 and 250, and the last
    // stop is the end point itself, which leaves 151 for the last interval.
    const Case cases[] = {
        {100, 400, 4, {100, 200, 300, 400}},
        {100, 401, 3, {100, 250, 401}},
        {100, 400, 2, {100, 400}},
        {100, 400, 1, {100}}, // no spacing to divide into: one stop at the first point
        {100, 400, 0, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto slider = step(IPoint(c.firstX, 300), IPoint(c.lastX, 300), c.count);
        EXPECT_EQ(slider->GetStops(), c.stops);
        slider->SetStep(9);
        EXPECT_EQ(slider->GetCurrent().x, c.stops.back()) << "clamped to the last stop";
        EXPECT_EQ(slider->GetStep(), int(c.stops.size()) - 1);
    }
    // The counts 1 and 0 log the line once each and the other three cases do not, which makes 2.
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "it keeps one, at its first point"), 2u) << log.logged();
}

TEST_F(Sliders, AStepShownPartOfTheWayStopsAtTheEnds)
{
    struct Case
    {
        int from, n;
        float progress, offset;
        bool moved;
    };
    // The stops lie 100 apart, so the offset is progress x n x 100: 0.25 x -1 x 100 = -25.
    // Progress is held at 1, so 1.5 over two steps gives 200, not 300. A target outside stops 0 to
    // 3 is refused whole: from 2 by 2 does not move even one step.
    const Case cases[] = {
        {0, 1, 0.5f, 50.0f, true},  {1, -1, 0.25f, -25.0f, true}, {0, 2, 1.5f, 200.0f, true},
        {3, 1, 0.5f, 0.0f, false},  {0, -1, 0.5f, 0.0f, false},   {2, 2, 0.5f, 0.0f, false},
        {1, 0, 0.5f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " by " << c.n);
        auto slider = step(IPoint(100, 300), IPoint(400, 300), 4);
        slider->SetStep(c.from);
        slider->MoveBy(c.progress, c.n);
        EXPECT_EQ(slider->GetOffset(), c.offset);
        EXPECT_EQ(slider->IsMoving(), c.moved);
        EXPECT_EQ(slider->GetIndex(), c.from) << "the owner sets the stop";
    }
}

TEST_F(Sliders, TheThumbIsDrawnWhereTheStepHasTakenIt)
{
    auto slider = step(IPoint(100, 300), IPoint(400, 300), 4);
    slider->MoveBy(0.5f, 1);
    clear();
    slider->Draw();
    // The thumb's 10 x 10 stands on y 300, centred 50 right of stop 100.
    EXPECT_TRUE(near(pixel(150, 305), kThumb)) << pixel(150, 305);
    EXPECT_TRUE(near(pixel(145, 300), kThumb)) << pixel(145, 300);
    // The thumb covers x 145 to 154, so 145 above is its first column and 143 is just off it.
    EXPECT_FALSE(near(pixel(143, 305), kThumb)) << pixel(143, 305);
    EXPECT_FALSE(near(pixel(100, 305), kThumb)) << "not at the stop itself";
    EXPECT_TRUE(near(pixel(200, 292), kBar)) << "the line from its corner (90, 290): " << pixel(200, 292);

    slider->SetStep(1);
    // Setting the stop drops the part-way offset; otherwise the thumb would be drawn 50 beyond
    // stop 200.
    EXPECT_EQ(slider->GetOffset(), 0.0f);
    clear();
    slider->Draw();
    EXPECT_TRUE(near(pixel(200, 305), kThumb)) << pixel(200, 305);
}

TEST_F(Sliders, WhileItScrollsTheThumbIsHitWhereItIsDrawn)
{
    auto slider = step(IPoint(100, 300), IPoint(400, 300), 4);
    // The offset of 50 may enter the hit test once. Counted both in the layout and in the test, it
    // would put the thumb's hit area around 200.
    slider->MoveBy(0.5f, 1);
    clear();
    slider->Draw();
    // Drawn centred 50 right of stop 100 (see above).
    slider->MouseMove(IPoint(150, 305), nullptr);
    EXPECT_TRUE(slider->GetThumb().IsMouseOver()) << "on its picture";
    slider->MouseMove(IPoint(200, 305), nullptr);
    EXPECT_FALSE(slider->GetThumb().IsMouseOver()) << "a second offset further on is off it";
}

TEST_F(Sliders, ADragFollowsTheMouseBetweenTheEndsAndSnapsToTheNearestStop)
{
    struct Case
    {
        int dragTo;
        int whileDragging, afterRelease;
    };
    // Halfway between stops 200 and 300 is 250, so 260 snaps up and 240 down. 600 and 20 are held
    // to the end points while the drag is still going on.
    const Case cases[] = {{260, 260, 300}, {240, 240, 200}, {600, 400, 400}, {20, 100, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragTo);
        auto slider = step(IPoint(100, 300), IPoint(400, 300), 4);
        clear();
        slider->Draw(); // lays the buttons out where they are hit
        const IPoint onThumb(100, 305);
        slider->MouseMove(onThumb, nullptr);
        ASSERT_TRUE(slider->GetThumb().IsMouseOver());
        EXPECT_FALSE(slider->GetLine().IsMouseOver()) << "only one of the two shows its hover";
        ASSERT_TRUE(slider->MouseDown(onThumb));
        bool handled = false;
        // y 320 is off the thumb's rows 300 to 309, so a drag once begun goes by x alone and needs
        // no mouse on the thumb.
        slider->MouseMove(IPoint(c.dragTo, 320), &handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(slider->GetCurrent().x, c.whileDragging);
        slider->MouseUp(IPoint(c.dragTo, 320));
        EXPECT_FALSE(slider->IsDragging());
        EXPECT_EQ(slider->GetCurrent().x, c.afterRelease);
        EXPECT_EQ(slider->GetStep(), (c.afterRelease - 100) / 100);
    }
}

TEST_F(Sliders, AStepSliderWithoutItsLineIsLoggedAndStillWorks)
{
    GlobalLogCapture log;
    auto slider = step(IPoint(100, 300), IPoint(400, 300), 4, false);
    EXPECT_NE(log.logged().find("has no \"Line\""), std::string::npos) << log.logged();
    clear();
    slider->Draw();
    slider->MouseMove(IPoint(100, 305), nullptr);
    EXPECT_TRUE(slider->MouseDown(IPoint(100, 305)));
    // No move comes between press and release, so the release itself has to take in x 290, whose
    // nearest stop is 300.
    slider->MouseUp(IPoint(290, 305));
    EXPECT_EQ(slider->GetCurrent().x, 300);
}

TEST_F(Sliders, APressOrADragPostsThePercentageBetweenTheLimits)
{
    ASSERT_NO_FATAL_FAILURE(options());
    // 110 - 10 = 100, so one pixel of the handle's way is one percent.
    EXPECT_EQ(volume->range, 100) << "the limits read after \"state\" win over the fill's width";
    hoverAt(160, 210); // widget x + 60
    const int pressedBefore = cursor.pressed;
    screen->down(160, 210);
    EXPECT_EQ(volume->handlePosition, 60);
    EXPECT_EQ(cursor.pressed - pressedBefore, 1);
    struct Step
    {
        int x;
        std::vector<std::string> reports;
    };
    // The steps share one held press, so their order matters. The percentage is the handle's
    // position less the lower limit: 160 is position 60 and gives 50, 185 gives 75. 300 is held at
    // the limit 110 and gives 100; 400 leaves the handle there, and an unchanged position posts
    // nothing.
    const Step steps[] = {
        {160, {"Volume/50/50"}}, // the press
        {185, {"Volume/75/75"}}, {185, {}},  {300, {"Volume/100/100"}},
        {400, {}},               {0, {"Volume/0/0"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        screen->move(s.x, 210);
        std::vector<std::string> reports;
        // Popped by hand to see the integer parameter as well, which carries the same percentage
        // as the text.
        while (Core::messageManager.hasMessages()) {
            const Message m = Core::messageManager.popMessage();
            reports.push_back(m.getPublisher() + "/" + m.getData() + "/" + std::to_string(m.getIntegerParam()));
        }
        EXPECT_EQ(reports, s.reports);
    }
    screen->up(0, 210);
    EXPECT_FALSE(volume->pressed);
    screen->move(160, 210);
    EXPECT_TRUE(TakeReports().empty()) << "released: moves post nothing";
}

TEST_F(Sliders, SetPosPutsTheHandleByPercentWithinTheLimitsAndGetPosAnswersIt)
{
    ASSERT_NO_FATAL_FAILURE(options());
    struct Case
    {
        const char* percent;
        int position;
        const char* answer;
    };
    // The position is 10 + percent, so "25" gives 35. "150" stops at 110 and is answered as 100,
    // not 150. Text that is no number counts as 0 and puts the handle on the lower limit.
    const Case cases[] = {
        {"25", 35, "25"}, {"150", 110, "100"}, {"-5", 10, "0"}, {"33", 43, "33"}, {"junk", 10, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        volume->AcceptMessage(Message("SetPos", c.percent));
        EXPECT_EQ(volume->handlePosition, c.position);
        const Message answer = volume->QueryState(Message("GetPos"));
        EXPECT_EQ(answer.getPublisher(), "Volume");
        EXPECT_EQ(answer.getData(), c.answer);
    }
    EXPECT_TRUE(TakeReports().empty()) << "\"SetPos\" posts nothing";
    EXPECT_EQ(volume->QueryState(Message("Other")).getPublisher(), "");
}

TEST_F(Sliders, ASliderWithoutLimitsIsLoggedAndKeepsItsHandleAtZero)
{
    // The capture has to start before the load, because the range is reported while the file is
    // read.
    GlobalLogCapture log;
    ASSERT_NO_FATAL_FAILURE(options());
    EXPECT_NE(log.logged().find("Layer Options: slider \"Bare\" has a range of 0"), std::string::npos)
        << log.logged();
    EXPECT_EQ(log.logged().find("\"Volume\""), std::string::npos);
    // The bar covers x 100 to 219. Presses near its start, middle and end all give 0, since a
    // range of 0 leaves no way to go, yet a press still posts its message.
    for (int x : {110, 160, 210}) {
        SCOPED_TRACE(x);
        hoverAt(x, 410);
        screen->down(x, 410);
        EXPECT_EQ(bare->handlePosition, 0);
        EXPECT_EQ(TakeReports(), std::vector<std::string>{"Bare/0"});
        screen->up(x, 410);
    }
    bare->AcceptMessage(Message("SetPos", "50"));
    EXPECT_EQ(bare->handlePosition, 0);
    EXPECT_EQ(pos(*bare), "0");
}

TEST_F(Sliders, TheBarTheFillAndTheHandleGlowWhileTheMouseIsOverThem)
{
    ASSERT_NO_FATAL_FAILURE(options());
    volume->AcceptMessage(Message("SetPos", "50")); // position 60: the fill reaches half the bar
    auto drawn = [this]() {
        clear();
        volume->DrawTree();
        // The fill ends at 160 and the handle, 10 wide, starts there, so 165 is inside the handle
        // while 130 and 190 lie clear of it on either side.
        return std::vector<Rgb>{pixel(130, 210), pixel(165, 210), pixel(190, 210)};
    };
    std::vector<Rgb> quiet = drawn();
    EXPECT_TRUE(near(quiet[0], kFill)) << "the fill: " << quiet[0];
    EXPECT_TRUE(near(quiet[1], kKnob)) << "the handle at 100 + 60: " << quiet[1];
    EXPECT_TRUE(near(quiet[2], kBar)) << "the bar: " << quiet[2];

    hoverAt(190, 210);
    screen->screen.Update(1.0f); // speed 2: at the most 0.5 long before
    EXPECT_FLOAT_EQ(volume->glow, 0.5f);
    std::vector<Rgb> lit = drawn();
    // A glow of 0.5 brightens a channel by half, up to 255: the bar's 100 becomes 150, while the
    // fill's 200 would be 300 and stops at 255. Channels at 0 stay 0.
    EXPECT_TRUE(near(lit[0], {255, 0, 0})) << lit[0];
    EXPECT_TRUE(near(lit[1], {0, 0, 255})) << lit[1];
    EXPECT_TRUE(near(lit[2], {150, 150, 150})) << lit[2];

    screen->move(600, 600);
    // The glow fades at the same speed: 0.125 x 2 = 0.25 comes off 0.5. The full second after it
    // would go far below zero and is held at exactly 0.
    screen->screen.Update(0.125f);
    EXPECT_FLOAT_EQ(volume->glow, 0.25f);
    screen->screen.Update(1.0f);
    EXPECT_EQ(volume->glow, 0.0f);
}

} // namespace
