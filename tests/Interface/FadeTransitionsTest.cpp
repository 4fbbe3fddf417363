// The widget fader, the flying window and the timed block under the real
// controller manager: their clocks, colours, zoom and heights frame by
// frame, what each takes off the screen at its end, and the parameters and
// layers without which none of them starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "Core/GUIManager.h"
#include "Core/InputState.h"
#include "Core/ScreenImpl.h"
#include "Interface/FadeBlock.h"
#include "Interface/Fader.h"
#include "Interface/Flyer.h"
#include "TransitionTestSupport.h"

namespace {

using Names = std::vector<std::string>;

::testing::AssertionResult near(const Color& got, const Color& want)
{
    // The differences are taken as int so that they can be negative. One step either way is
    // allowed, since turning a float product such as 200 * 0.3f into a whole channel can land on
    // 59 or 60.
    const int d[] = {got.red - want.red, got.green - want.green, got.blue - want.blue, got.alpha - want.alpha};
    for (int v : d)
        if (std::abs(v) > 1)
            return ::testing::AssertionFailure()
                   << "(" << int(got.red) << ", " << int(got.green) << ", " << int(got.blue) << ", "
                   << int(got.alpha) << ") is not about (" << int(want.red) << ", " << int(want.green) << ", "
                   << int(want.blue) << ", " << int(want.alpha) << ")";
    return ::testing::AssertionSuccess();
}

// Counts the mouse moves it is given.
class MoveCounter : public GUI::Widget
{
public:
    using GUI::Widget::Widget;
    void MouseMove(IPoint point) override
    {
        ++moves;
        last = point;
    }
    int moves = 0;
    IPoint last;
};

// Shared ground for the tests: a panel and its child for the faders to colour, and short helpers
// for layers. Each test pushes the layers it needs itself, so the order of its push calls is the
// order of the stack, bottom first.
class FadeTransitions : public TransitionTest
{
protected:
    // A widget with one child in layer "A", which is pushed.
    void SetUp() override
    {
        TransitionTest::SetUp();
        panel = new GUI::Widget("Panel");
        child = new GUI::Widget("Label");
        panel->addChild(child);
        Core::guiManager.getLayer("A")->addWidget(panel);
        panel->setColor(Color(0, 0, 0, 0));
        // The child starts in another colour than its parent, so the two can only match later if
        // the fader has painted both.
        child->setColor(Color(9, 9, 9, 9));
    }
    // Gives the two parameters a fader cannot start without. The start colour is not among them:
    // the fade sets out from the colour the widget has at that moment, here all zeros unless a
    // test has changed it.
    VariableSet fading(const Color& to)
    {
        VariableSet p;
        p.setWidget("Widget", panel);
        p.setColor("To", to);
        return p;
    }
    static void push(const std::string& name) { Core::screen.pushLayer(name); }
    static Layer* layer(const std::string& name) { return Core::guiManager.getLayer(name); }

    GUI::Widget* panel = nullptr;
    GUI::Widget* child = nullptr;
};

TEST_F(FadeTransitions, AFaderWithAnEmptyEndHandlerCallsNothing)
{
    push("A");
    // Pushing a layer leaves reports of its own. They are taken away here so that the later check
    // sees only what the fader sends.
    take();
    VariableSet p = fading(Color(200, 100, 50, 250));
    p.setString("EndHandler", "");
    start<Fader>(p);
    const std::string before = log.logged();
    // Five frames carry a fader at its default speed right to its end: three inside the fade, one
    // that passes 1 and one that finishes it.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_FALSE(running());
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(log.logged(), before) << "no failed call of a nameless function";
}

TEST_F(FadeTransitions, AFaderColoursItsWidgetAndChildrenOverAThirdOfASecondAndEndsInTheFifthFrame)
{
    push("A");
    take();
    VariableSet p = fading(Color(200, 100, 50, 250));
    p.setString("EndHandler", "Ended");
    Fader* fader = start<Fader>(p);
    EXPECT_EQ(fader->name, "Fader varset");

    // The manager's Update(0) leaves the start colour, then each 0.1 s frame
    // moves the clock by 0.3.
    const float expected[] = {0.3f, 0.6f, 0.9f};
    for (float t : expected) {
        frame();
        const Color want(int(200 * t), int(100 * t), int(50 * t), int(250 * t));
        EXPECT_TRUE(near(panel->getColor(), want)) << "at " << t;
        EXPECT_EQ(child->getColor(), panel->getColor()) << "the child takes the widget's colour";
    }
    frame(); // the clock passes 1: an unscaled fader does nothing more yet
    EXPECT_TRUE(running());
    // The clock is now about 1.2, but the colour is still the one painted at 0.9: 200 * 0.9 is 180
    // and 250 * 0.9 is 225.
    EXPECT_TRUE(near(panel->getColor(), Color(180, 90, 45, 225)));
    EXPECT_TRUE(take().empty());

    frame(); // isFinished ends it
    EXPECT_FALSE(running());
    // The end colour is compared exactly, because the finish paints the target itself and not a
    // blend near it.
    EXPECT_EQ(panel->getColor(), Color(200, 100, 50, 250));
    EXPECT_EQ(child->getColor(), Color(200, 100, 50, 250));
    EXPECT_EQ(take(), Names{"Ended"});
    EXPECT_EQ(stack(), Names{"A"});
}

TEST_F(FadeTransitions, AScaledFaderZoomsTheTopLayerAndUnzoomsItBeforeTakingItOff)
{
    push("B");
    push("A");
    // A scale other than 1 on the lower layer would show at once if the zoom or the final unzoom
    // touched it.
    layer("B")->scale = 0.5f;
    VariableSet p = fading(Color(255, 255, 255, 255));
    p.setString("FaderType", "Scaled");
    // Besides taking the layer off, this picks the direction of the zoom. With it the scale is 1 +
    // 0.2 * t, so t = 0.3 gives 1.06 and t = 0.9 gives 1.18. Without it, as further down, it is
    // 1.2 - 0.2 * t.
    p.setBool("PopLayer", true);
    start<Fader>(p);

    frame();
    EXPECT_NEAR(layer("A")->scale, 1.06f, 1e-4); // a window that goes grows from 1 towards 1.2
    frame();
    frame();
    EXPECT_NEAR(layer("A")->scale, 1.18f, 1e-4);
    frame(); // past 1: the scaled fader unzooms and paints the end colour at once
    EXPECT_FLOAT_EQ(layer("A")->scale, 1.0f);
    EXPECT_EQ(panel->getColor(), Color(255, 255, 255, 255));
    frame();
    EXPECT_FALSE(running());
    EXPECT_EQ(stack(), Names{"B"});
    // The layer object outlives its time on the stack, so a zoom left on it would still be there
    // when it is next pushed.
    EXPECT_FLOAT_EQ(layer("A")->scale, 1.0f);
    EXPECT_FLOAT_EQ(layer("B")->scale, 0.5f) << "only the layer on top is ever zoomed";

    // A window that comes shrinks from 1.2 to 1.
    push("A");
    VariableSet coming = fading(Color(0, 0, 0, 0));
    coming.setString("FaderType", "Scaled");
    start<Fader>(coming);
    // This runs the fader's first update with no time passed, which already sets the full 1.2, so
    // the window is not seen at its normal size first.
    manager.FlushAdded();
    EXPECT_FLOAT_EQ(layer("A")->scale, 1.2f);
    frame();
    EXPECT_NEAR(layer("A")->scale, 1.14f, 1e-4);
}

TEST_F(FadeTransitions, AFaderTakesOffTheTopLayerOrTheNamedOneOnlyWhenToldTo)
{
    struct Case
    {
        bool popLayer;
        const char* layerName; // null: no "Layer"
        Names after;
    };
    // Without PopLayer a given name has no effect. With it, no name means the top layer, a name
    // finds its layer even at the bottom, and an unknown name removes nothing rather than falling
    // back to the top.
    const Case cases[] = {
        {false, nullptr, {"A", "B", "C"}},
        {false, "B", {"A", "B", "C"}},
        {true, nullptr, {"A", "B"}},
        {true, "A", {"B", "C"}},
        {true, "Nowhere", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // Empties the stack, since each case leaves a different one behind.
        Core::screen.reset();
        for (const char* name : {"A", "B", "C"})
            push(name);
        VariableSet p = fading(Color(1, 2, 3, 4));
        p.setBool("PopLayer", c.popLayer);
        if (c.layerName)
            p.setString("Layer", c.layerName);
        start<Fader>(p);
        runOut();
        EXPECT_EQ(stack(), c.after) << "PopLayer " << c.popLayer << ", Layer " << (c.layerName ? c.layerName : "-");
    }
}

TEST_F(FadeTransitions, AScaledFaderOnAnEmptyScreenOnlyFades)
{
    VariableSet p = fading(Color(10, 20, 30, 40));
    p.setString("FaderType", "Scaled");
    // Ten times a 0.1 s frame brings the clock to 1 in a single step, and the next frame ends the
    // fader, hence the two frames counted below.
    p.setFloat("timeScale", 10.0f);
    start<Fader>(p);
    const std::string before = log.logged();
    EXPECT_EQ(runOut(), 2);
    EXPECT_EQ(panel->getColor(), Color(10, 20, 30, 40));
    EXPECT_EQ(log.logged(), before) << "nothing to look for on an empty screen";
}

TEST_F(FadeTransitions, TheEndMovesTheMouseInPlaceSoTheUncoveredWidgetsHover)
{
    auto* counter = new MoveCounter("Counter");
    layer("A")->addWidget(counter);
    push("A");
    VariableSet p;
    p.setString("Layer", "B");
    start<FadeBlock>(p);
    EXPECT_EQ(stack(), (Names{"A", "B"})) << "the block is pushed at once";
    frame();
    // The y handed in runs the other way from the widgets' y: 767 - 200 = 567 goes in, and the
    // counter receives 200.
    Core::inputState.OnMouse(300, 767 - 200);
    Core::screen.MouseMove(Core::inputState.GetMousePos());
    EXPECT_EQ(counter->moves, 0) << "the block keeps the mouse from the layers under it";

    runOut();
    EXPECT_EQ(stack(), Names{"A"});
    // No new mouse input came after the block started, so this one move is the stored position
    // sent again once the layer was gone. Without it the widgets below would not hover until the
    // mouse really moved.
    EXPECT_EQ(counter->moves, 1);
    EXPECT_EQ(counter->last, IPoint(300, 200));
}

TEST_F(FadeTransitions, AFlyerBringsItsWindowDownFromAboveBehindABlocker)
{
    push("A");
    take();
    VariableSet p;
    p.setString("Layer", "A");
    p.setFloat("timeScale", 1.0f);
    p.setString("EndHandler", "Ended");
    Flyer* flyer = start<Flyer>(p);
    EXPECT_EQ(flyer->name, "Fader varset");
    // A positive y is above the screen. Were the window placed only by the first update, it could
    // be drawn at its final place for a frame before flying in.
    EXPECT_FLOAT_EQ(layer("A")->position.y, 768.0f) << "placed where the flight starts, before any update";
    EXPECT_EQ(stack(), Names{"A"}) << "the blocker comes with the first update";

    frame(0.25f);
    EXPECT_EQ(stack(), (Names{"A", "MyTransperentLayer"}));
    EXPECT_GT(layer("A")->position.y, 50.0f);
    // The frame above brought the clock to 0.25, so these lengths add up to 0.5, 1 and 1.5. The
    // flight ends only once the clock is beyond 1, which is why the height 0 is expected twice.
    const std::pair<float, float> steps[] = {{0.25f, 50.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}}; // to t 0.5, 1, past it
    for (const auto& step : steps) {
        frame(step.first);
        EXPECT_FLOAT_EQ(layer("A")->position.y, step.second);
        EXPECT_FLOAT_EQ(layer("A")->angleZ, 0.0f);
    }
    EXPECT_EQ(stack(), Names{"A"});
    EXPECT_FALSE(running());
    // The order matters: the blocker has left the screen before the end handler is called, so the
    // handler finds the stack without it.
    EXPECT_EQ(take(), (Names{"MyTransperentLayer:Layer/Init", "MyTransperentLayer:Layer/Deinit", "Ended"}));
}

TEST_F(FadeTransitions, AFlyerOutSinksThenFallsBelowTheScreenAndTakesItsWindowOff)
{
    push("B");
    push("A");
    VariableSet p;
    p.setString("Layer", "A");
    p.setBool("PopLayer", true);
    // At double speed a 0.25 s frame reaches t = 0.5, the same point at which the incoming flight
    // stands at 50; here it is -50.
    p.setFloat("timeScale", 2.0f);
    start<Flyer>(p);
    EXPECT_FLOAT_EQ(layer("A")->position.y, 0.0f);
    frame(0.25f);
    EXPECT_FLOAT_EQ(layer("A")->position.y, -50.0f);
    EXPECT_EQ(stack(), (Names{"B", "A", "MyTransperentLayer"}));
    runOut(0.25f);
    EXPECT_EQ(stack(), Names{"B"});
    // The position is not put back to 0, so whoever shows the window again has to place it, as an
    // incoming flight does when it starts.
    EXPECT_FLOAT_EQ(layer("A")->position.y, -768.0f) << "the window keeps its place below the screen";
}

TEST_F(FadeTransitions, TwoFlyersPushABlockerEachAndEachTakesOneOff)
{
    push("A");
    push("B");
    VariableSet fast, slow;
    // The fast clock goes 0.5, 1, 1.5 over three frames and ends on the third, while the slow one
    // has only reached 0.75. Both blockers carry the same name, so an ending flight must remove
    // one entry and leave the other to the flight still running.
    fast.setString("Layer", "A");
    fast.setFloat("timeScale", 2.0f);
    slow.setString("Layer", "B");
    slow.setFloat("timeScale", 1.0f);
    start<Flyer>(fast);
    start<Flyer>(slow);
    frame(0.25f);
    EXPECT_EQ(stack(), (Names{"A", "B", "MyTransperentLayer", "MyTransperentLayer"}));
    frame(0.25f);
    frame(0.25f); // the fast one ends
    EXPECT_EQ(stack(), (Names{"A", "B", "MyTransperentLayer"}));
    runOut(0.25f);
    EXPECT_EQ(stack(), (Names{"A", "B"}));
}

TEST_F(FadeTransitions, FlightsAndBlocksTakeOffTheirOwnLayersEvenWhenAnotherCameOnTop)
{
    // A window flying out, with another layer pushed over its blocker.
    push("A");
    VariableSet out;
    out.setString("Layer", "A");
    out.setBool("PopLayer", true);
    start<Flyer>(out);
    // The blocker comes with the first update, so one frame has to pass before "C" is pushed, or
    // it would not lie above the blocker.
    frame();
    push("C");
    runOut();
    // Both the window and its blocker are gone from under "C". Popping whatever lay on top would
    // have removed "C" instead.
    EXPECT_EQ(stack(), Names{"C"});

    // A block whose layer has already gone is logged and changes nothing else.
    VariableSet block;
    block.setString("Layer", "B");
    start<FadeBlock>(block);
    frame();
    push("A");
    // Takes the block's layer away while the block still runs, so its end finds nothing of that
    // name and must leave "C" and "A" as they are.
    Core::screen.RemoveLayer("B");
    runOut();
    EXPECT_EQ(stack(), (Names{"C", "A"}));
    EXPECT_NE(log.logged().find("the layer \"B\" had already left the screen"), std::string::npos) << log.logged();
}

TEST_F(FadeTransitions, WithoutWhatTheyNeedTheyDoNotStartAndLeaveTheScreenAlone)
{
    struct Case
    {
        const char* what;
        std::function<void(VariableSet&)> fill;
        std::function<void(VariableSet&)> make;
        const char* logged;
    };
    // A lambda cannot capture a class member by name, so this local copy carries the pointer into
    // the cases.
    GUI::Widget* widget = panel;
    // The constructor is expected to throw, in which case the language releases the memory and the
    // delete never runs. If it does not throw, the delete frees the object, so a failing case does
    // not leak.
    const auto fader = [](VariableSet& p) { delete new Fader(p); };
    const auto flyer = [](VariableSet& p) { delete new Flyer(p); };
    const auto block = [](VariableSet& p) { delete new FadeBlock(p); };
    const Case cases[] = {
        {"fader without a widget", [](VariableSet& p) { p.setColor("To", Color()); }, fader,
         "no \"Widget\" among its parameters"},
        {"fader with a null widget",
         [](VariableSet& p) {
             p.setWidget("Widget", nullptr);
             p.setColor("To", Color());
         },
         fader, "\"Widget\" holds no widget"},
        {"fader without a colour", [widget](VariableSet& p) { p.setWidget("Widget", widget); }, fader,
         "no \"To\" among its parameters"},
        {"fader with a text for its colour",
         [widget](VariableSet& p) {
             p.setWidget("Widget", widget);
             p.setString("To", "black");
         },
         fader, "\"To\" is not a colour"},
        {"fader with an int time scale",
         [widget](VariableSet& p) {
             p.setWidget("Widget", widget);
             p.setColor("To", Color());
             // Types are not converted: a whole number is refused even though it would fit a
             // float.
             p.setInt("timeScale", 2);
         },
         fader, "\"timeScale\" is not a float"},
        {"flyer without a layer", [](VariableSet&) {}, flyer, "no \"Layer\" among its parameters"},
        {"flyer of a layer not loaded", [](VariableSet& p) { p.setString("Layer", "Nowhere"); }, flyer,
         "the layer \"Nowhere\" is not loaded"},
        {"block of a layer not loaded", [](VariableSet& p) { p.setString("Layer", "Nowhere"); }, block,
         "the layer \"Nowhere\" is not loaded"},
        {"block with a bool for its handler",
         [](VariableSet& p) {
             p.setString("Layer", "B");
             p.setBool("EndHandler", true);
         },
         block, "\"EndHandler\" is not a string"},
    };
    push("A");
    for (const Case& c : cases) {
        VariableSet p;
        c.fill(p);
        EXPECT_THROW(c.make(p), std::runtime_error) << c.what;
        EXPECT_NE(log.logged().find(c.logged), std::string::npos) << c.what;
        // A block pushes its layer and a flyer moves its window as soon as it starts, so an
        // unchanged stack and height show that the parameters were checked before anything was
        // touched.
        EXPECT_EQ(stack(), Names{"A"}) << c.what;
        EXPECT_FLOAT_EQ(layer("A")->position.y, 0.0f) << c.what;
    }

    // A flight needs its blocker as well, and finds that out before it moves anything.
    Core::screen.reset();
    // Drops the loaded layers and brings back only "A", so the flyer's own layer is found and the
    // blocker is the one thing lacking.
    Core::guiManager.clear();
    AddLayer("A");
    VariableSet p;
    p.setString("Layer", "A");
    EXPECT_THROW(flyer(p), std::runtime_error);
    EXPECT_NE(log.logged().find("the layer \"MyTransperentLayer\" is not loaded; it does not start"),
              std::string::npos);
    EXPECT_FLOAT_EQ(Core::guiManager.getLayer("A")->position.y, 0.0f);
}

} // namespace
