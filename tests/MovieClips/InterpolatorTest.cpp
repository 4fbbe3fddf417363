// Triggers and property values of clip objects, seen through an object that
// records the commands its triggers send.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClipXml.h"
#include "SceneGraph/MoviePlayerObject.h"

namespace {

// A static object without a picture that gives itself an interpolator, so that triggers and curves
// can be tested without textures or a device.
class RecordingObject : public MoviePlayerStaticObject
{
public:
    RecordingObject(const TiXmlElement* element, int frameCount) : MoviePlayerStaticObject(element)
    {
        // The interpolator is handed this object, which is how the triggers it fires arrive at
        // handleCommand.
        interpolator_.reset(new PictureInterpolator(element, this, frameCount));
    }

    std::vector<std::string> commands;

protected:
    void drawContent() override {}
    // Only commands that the object does not deal with itself are recorded; "hide" and "show"
    // never get this far, as a test below checks.
    bool handleCommand(const Trigger& trigger) override
    {
        commands.push_back(trigger.command);
        return false;
    }
};

class Triggers : public ::testing::Test
{
protected:
    // With the default of 11 frames a trigger at frame t has the time t / 10. The reference holds
    // until the next call, which replaces both the object and the parsed document.
    RecordingObject& object(const std::string& triggers, int frameCount = 11)
    {
        object_.reset(new RecordingObject(xml_.parse("<picture id=\"p\"><triggers>" + triggers + "</triggers></picture>"),
                                          frameCount));
        return *object_;
    }
    // Swapping empties the object's record, so each check sees only the commands fired since the
    // one before.
    std::vector<std::string> take()
    {
        std::vector<std::string> fired;
        fired.swap(object_->commands);
        return fired;
    }

    // Declared before the object and so destroyed after it: the parsed elements outlive the object
    // built from them.
    ClipXml xml_;
    std::unique_ptr<RecordingObject> object_;
};

using Commands = std::vector<std::string>;

} // namespace

TEST_F(Triggers, FrameZeroFiresAtProgressZero)
{
    RecordingObject& o = object(R"(<trigger t="0" command="a"/>)");
    o.update(0.0f, 0.0f);
    EXPECT_EQ(take(), Commands{"a"});
    // The same progress a second time must not fire the trigger again.
    o.update(0.0f, 0.0f);
    EXPECT_EQ(take(), Commands{});
}

TEST_F(Triggers, FrameTimesAreFramesOverFrameCountLessOne)
{
    RecordingObject& o = object(R"(<trigger t="5" command="half"/>)", 11);
    ASSERT_EQ(o.interpolator().triggers().size(), 1u);
    // Frame 5 of 11 lies at 5 / (11 - 1) = 0.5. The triggers are keyed by this time, not by the
    // frame number.
    EXPECT_FLOAT_EQ(o.interpolator().triggers().begin()->first, 0.5f);
    o.update(0.49f, 0.1f);
    EXPECT_EQ(take(), Commands{});
    // Reaching the trigger's time exactly is enough; it need not be passed.
    o.update(0.5f, 0.1f);
    EXPECT_EQ(take(), Commands{"half"});
}

TEST_F(Triggers, PassedTriggersFireInTimeOrderAndEqualTimesInFileOrder)
{
    RecordingObject& o = object(R"(<trigger t="8" command="late"/><trigger t="2" command="b1"/>)"
                                R"(<trigger t="2" command="b2"/><trigger t="1" command="early"/>)");
    // One large step passes the times 0.1, 0.2, 0.2 and 0.8 together; "b1" stands before "b2" in
    // the file and must stay so.
    o.update(0.9f, 1.0f);
    EXPECT_EQ(take(), (Commands{"early", "b1", "b2", "late"}));
}

TEST_F(Triggers, AWrapFiresNothingAndOnlyAResetRearmsFrameZero)
{
    RecordingObject& o = object(R"(<trigger t="0" command="zero"/><trigger t="1" command="one"/>)");
    o.update(0.0f, 0.0f);
    o.update(1.0f, 0.1f);
    EXPECT_EQ(take(), (Commands{"zero", "one"}));
    o.update(0.2f, 0.1f); // the clip wrapped past frame 1
    EXPECT_EQ(take(), Commands{});
    // Going back to progress 0 by an update is still no reset, so the trigger at frame 0 stays
    // spent.
    o.update(0.0f, 0.0f);
    EXPECT_EQ(take(), Commands{});
    o.reset();
    o.update(0.0f, 0.0f);
    EXPECT_EQ(take(), Commands{"zero"});
}

TEST_F(Triggers, AResetToATimeTakesTheTriggersUpToItAsPassed)
{
    RecordingObject& o = object(R"(<trigger t="3" command="passed"/><trigger t="6" command="ahead"/>)");
    o.update(0.0f, 0.0f);
    // The triggers lie at 0.3 and 0.6. A reset to 0.5 counts the first as done without firing it,
    // so the step to 0.7 fires only the second.
    o.interpolator().reset(0.5f);
    o.update(0.7f, 0.1f);
    EXPECT_EQ(take(), Commands{"ahead"});
}

TEST_F(Triggers, HideAndShowSwitchTheObjectAndGoNoFurther)
{
    RecordingObject& o = object(R"(<trigger t="2" command="hide"/><trigger t="4" command="other"/>)"
                                R"(<trigger t="6" command="show"/>)");
    // Progress 0.3 passes "hide" at 0.2 but not "other" at 0.4.
    o.update(0.3f, 0.1f);
    EXPECT_FALSE(o.isVisible());
    o.update(0.5f, 0.1f); // hidden objects keep updating and firing
    EXPECT_EQ(take(), Commands{"other"});
    o.update(0.7f, 0.1f);
    EXPECT_TRUE(o.isVisible());
    EXPECT_EQ(take(), Commands{});
}

TEST_F(Triggers, FrameCountBelowTwoCountsAsTwo)
{
    // A count of 0 would put the divisor at -1; taken as 2 it gives frame 1 the time 1 / (2 - 1) =
    // 1.
    RecordingObject& o = object(R"(<trigger t="1" command="end"/>)", 0);
    ASSERT_EQ(o.interpolator().triggers().size(), 1u);
    EXPECT_FLOAT_EQ(o.interpolator().triggers().begin()->first, 1.0f);
}

namespace {

// The curves are the XML inside a picture element; the other fields are what the interpolator must
// report at progress 0.
struct PropertyCase
{
    const char* curves;
    float zoomX, zoomY, alpha;
    int red, green, blue;
};

class Properties : public ::testing::TestWithParam<PropertyCase>
{};

} // namespace

TEST_P(Properties, CurveValuesAreClampedAndRounded)
{
    const PropertyCase& c = GetParam();
    ClipXml xml;
    RecordingObject o(xml.parse(std::string("<picture>") + c.curves + "</picture>"), 101);
    // The keys of all cases stand at t = 0, so an update to progress 0 reads their values
    // directly.
    o.update(0.0f, 0.0f);
    const ObjectInterpolator& in = o.interpolator();
    EXPECT_FLOAT_EQ(in.xZoom(), c.zoomX);
    EXPECT_FLOAT_EQ(in.yZoom(), c.zoomY);
    EXPECT_FLOAT_EQ(in.alpha(), c.alpha);
    const Color col = in.color();
    // Colour curves run from 0 to 1 and are scaled to bytes after clamping: 0.5 x 255 = 127.5
    // rounds to 128, and 0.2 gives 51.
    EXPECT_EQ(int(col.red), c.red);
    EXPECT_EQ(int(col.green), c.green);
    EXPECT_EQ(int(col.blue), c.blue);
    // The colour stays opaque whatever the alpha curve says; that value is reported by alpha()
    // alone.
    EXPECT_EQ(int(col.alpha), 255);
}

INSTANTIATE_TEST_SUITE_P(
    Clamps, Properties,
    ::testing::Values(
        // Without curves an object shows at its neutral values.
        PropertyCase{"", 1.0f, 1.0f, 1.0f, 255, 255, 255},
        PropertyCase{R"(<xZoom><key t="0" value="0"/></xZoom><alpha><key t="0" value="1.5"/></alpha>)"
                     R"(<red><key t="0" value="0.5"/></red><green><key t="0" value="1.2"/></green>)"
                     R"(<blue><key t="0" value="-0.1"/></blue>)",
                     0.001f, 1.0f, 1.0f, 128, 255, 0},
        PropertyCase{R"(<xZoom><key t="0" value="-3"/></xZoom><alpha><key t="0" value="-0.5"/></alpha>)"
                     R"(<red><key t="0" value="0.2"/></red><green><key t="0" value="0"/></green>)"
                     R"(<blue><key t="0" value="1"/></blue>)",
                     0.001f, 1.0f, 0.0f, 51, 0, 255},
        PropertyCase{R"(<xZoom/><alpha><key t="0" value="0.25"/></alpha>)", 1.0f, 1.0f, 0.25f, 255, 255, 255},
        // Each zoom follows its own curve and has the same floor.
        PropertyCase{R"(<xZoom><key t="0" value="3"/></xZoom><yZoom><key t="0" value="0.5"/></yZoom>)", 3.0f, 0.5f,
                     1.0f, 255, 255, 255},
        PropertyCase{R"(<yZoom><key t="0" value="-1"/></yZoom>)", 1.0f, 0.001f, 1.0f, 255, 255, 255}));

TEST(ObjectProperties, PositionAngleAndCentreFollowTheirCurvesAtTheCurrentTime)
{
    ClipXml xml;
    RecordingObject o(xml.parse(R"(<picture id="p">
        <x><key t="0" value="10" linear="true"/><key t="10" value="30" linear="true"/></x>
        <y><key t="0" value="5"/></y>
        <centerX><key t="0" value="3"/></centerX><centerY><key t="0" value="4"/></centerY>
        <angle><key t="0" value="350" linear="true"/><key t="10" value="10" linear="true"/></angle>
        </picture>)"),
                      11);
    // Key 10 of 11 frames is at time 1, so 0.5 is half way and x is (10 + 30) / 2 = 20.
    o.update(0.5f, 0.1f);
    const ObjectInterpolator& in = o.interpolator();
    EXPECT_FLOAT_EQ(in.position().x, 20.0f);
    EXPECT_FLOAT_EQ(in.position().y, 5.0f);
    EXPECT_FLOAT_EQ(in.center().x, 3.0f);
    EXPECT_FLOAT_EQ(in.center().y, 4.0f);
    // The angle takes the short way over 360: from 350 to 10 is 20 degrees, and half of it ends at
    // 0. A plain average would give 180.
    EXPECT_NEAR(in.angle(), 0.0f, 1e-3f);
    EXPECT_EQ(o.id(), "p");
}
