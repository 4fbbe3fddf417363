// The maker's logo on a step clock: its timeline with and without items, the
// message to its owner once per start, the hold of its own pause, the items
// it skips, the fade and restart, and how its letters and lines are drawn.
#include "CreditsTestSupport.h"

#include "Screens/VelmoraLetter.h"
#include "Screens/VelmoraLine.h"

namespace {

// Counts the "StartScence" it is told.
class RecordingOwner : public GUI::Widget
{
public:
    // The widget name is fixed because one owner serves each logo the fixture makes.
    RecordingOwner() : GUI::Widget("owner") {}
    // Compares the message with this exact spelling, and any other message adds 0, so the count is
    // not raised by other traffic from the logo.
    void AcceptMessage(const Message& message) override { starts += message.is("StartScence") ? 1 : 0; }
    int starts = 0;
};

// Four stages of one second each, so the tests can count in whole seconds once the logo's own
// pause is over. The place (100, 100) is the origin from which the drawing test works out its
// pixels.
const char* const kTimes = "x=\"100\" y=\"100\" timeAppear=\"1\" timeNormal=\"1\" scaleTime=\"1\" timeDisappear=\"1\" "
                           "width=\"40\" height=\"20\"";

std::string logoElement(const std::string& items, const std::string& pause = "0")
{
    // The pause stays text because it goes straight into the attribute. Items and spline elements
    // both arrive through the same string and end up as children of the logo.
    return std::string("<VelmoraLogo ") + kTimes + " pause=\"" + pause + "\">" + items + "</VelmoraLogo>";
}

// A letter of the yellow picture at its place, still and opaque, but for
// the curves the extra children key themselves.
std::string letter(int x, int y, const std::string& timing, const std::string& extra = "")
{
    struct Curve {
        const char* element;
        const char* attribute;
        const char* rest;
    };
    const Curve curves[] = {{"SplineX", "x", "0"},         {"SplineY", "y", "0"},
                            {"SplineAngle", "angle", "0"}, {"SplineAlpha", "alpha", "1"},
                            {"SplineXScale", "scale", "1"}, {"SplineYScale", "scale", "1"}};
    // The caller's keys go in first, then each curve they do not mention gets its resting value at
    // t 0 and t 1. The search includes the space after the element name, so an extra
    // "<SplineXScale " is not taken for "<SplineX " and the x curve still gets its keys.
    std::string keys = extra;
    for (const Curve& c : curves)
        if (extra.find(std::string("<") + c.element + " ") == std::string::npos)
            for (const char* t : {"0", "1"})
                keys += std::string("<") + c.element + " " + c.attribute + "=\"" + c.rest + "\" t=\"" + t + "\"/>";
    return "<Item type=\"VelmoraLetter\" textureId=\"CreditsLetter\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" " + timing + ">" + keys + "</Item>";
}

class MakerLogo : public CreditsTest
{
protected:
    // The parsed text is kept in the fixture, not in this function, so it is still there while the
    // test uses the logo. The logo is a local of the test body and therefore goes before both the
    // text and the owner it points to.
    std::unique_ptr<VelmoraLogo> make(const std::string& text)
    {
        xml = std::make_unique<XmlText>(text);
        return std::make_unique<VelmoraLogo>(xml->root(), &owner);
    }
    static void run(VelmoraLogo& logo, float seconds, float step = 0.1f)
    {
        // The small margin stops rounding in the summed t from adding a step: 0.5 seconds at 0.1
        // gives five updates, not six. Time passes in whole steps, so a length between two steps
        // is rounded up, and 1.05 gives eleven updates, or 1.1 seconds.
        for (float t = 0.0f; t < seconds - 1e-4f; t += step)
            logo.Update(step);
    }

    RecordingOwner owner;
    std::unique_ptr<XmlText> xml;
};

TEST_F(MakerLogo, WithoutItemsTheTimelineRunsAndTellsItsOwnerOncePerStart)
{
    // With a pause of 0.5, the first run only uses up the pause, and each later run of eleven
    // steps carries the logo about a tenth of a second past the next one-second boundary, so no
    // check sits on the boundary itself.
    auto logo = make(logoElement("", "0.5"));
    logo->Start();
    run(*logo, 0.5f);
    EXPECT_EQ(logo->state, VelmoraLogo::Appearing);
    run(*logo, 1.05f);
    EXPECT_EQ(logo->state, VelmoraLogo::Shown);
    EXPECT_EQ(owner.starts, 1);
    run(*logo, 1.1f);
    EXPECT_EQ(logo->state, VelmoraLogo::Moving);
    run(*logo, 1.1f);
    EXPECT_EQ(logo->state, VelmoraLogo::Held);
    run(*logo, 5.0f);
    EXPECT_EQ(logo->state, VelmoraLogo::Held) << "held until told to disappear";
    EXPECT_EQ(owner.starts, 1);

    logo->Disappear();
    run(*logo, 1.1f);
    EXPECT_EQ(logo->state, VelmoraLogo::Appearing) << "plays again from its pause";
    // The restarted logo has its pause of 0.5 and its appearing second ahead again. Together they
    // take 1.5 seconds, so 1.6 is enough for the second message.
    run(*logo, 1.6f);
    EXPECT_EQ(owner.starts, 2);
    // Reset differs from Disappear in that nothing plays afterwards: three more seconds of updates
    // leave the logo idle and the count at 2.
    logo->Reset();
    run(*logo, 3.0f);
    EXPECT_EQ(logo->state, VelmoraLogo::Idle);
    EXPECT_EQ(owner.starts, 2);
}

TEST_F(MakerLogo, DuringItsOwnPauseNoItemAdvancesNotEvenOneWithoutAPause)
{
    // The item has no pause of its own while the logo waits one second, so any early progress of
    // the item could only come from updates that ignored the logo's pause.
    auto logo = make(logoElement(letter(0, 0, "pause=\"0\" effTime=\"1\""), "1"));
    logo->Start();
    VelmoraLogoBase& item = *logo->items.at(0);
    // The item counts as running from the start, so its state cannot show the hold. Only its time,
    // still 0 after 0.9 seconds, does.
    EXPECT_EQ(item.state, VelmoraLogoBase::Running);
    run(*logo, 0.9f);
    EXPECT_FLOAT_EQ(item.time, 0.0f) << "the logo's pause holds its items";
    run(*logo, 0.2f);
    EXPECT_GT(item.time, 0.0f);
    // By now 2.1 seconds have passed, more than the pause and the item's one second together, yet
    // its time stops at its length of 1 instead of running on.
    run(*logo, 1.0f);
    EXPECT_TRUE(item.IsFinished());
    EXPECT_FLOAT_EQ(item.time, 1.0f) << "holds its last frame";
}

TEST_F(MakerLogo, AnUnknownItemTypeIsSkippedAndTheOthersKeepTheirOrder)
{
    // The x values 1 to 4 number the items in the order written, so the gap at 2 shows which one
    // was dropped and that the rest did not change places.
    auto logo = make(logoElement(letter(1, 0, "pause=\"0\" effTime=\"1\"") +
                                 "<Item type=\"VelmoraCircle\" x=\"2\" y=\"0\" pause=\"0\" effTime=\"1\"/>"
                                 "<Item type=\"VelmoraLine\" textureId=\"CreditsBlock\" x=\"3\" y=\"0\" pause=\"0\" "
                                 "effTime=\"1\"/>" +
                                 letter(4, 0, "pause=\"0\" effTime=\"1\"")));
    // An assertion rather than an expectation, because the lines below index three items.
    ASSERT_EQ(logo->items.size(), 3u);
    EXPECT_NE(dynamic_cast<VelmoraLetter*>(logo->items[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<VelmoraLine*>(logo->items[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<VelmoraLetter*>(logo->items[2].get()), nullptr);
    EXPECT_EQ(logo->items[0]->position.x, 1);
    EXPECT_EQ(logo->items[1]->position.x, 3);
    EXPECT_EQ(logo->items[2]->position.x, 4);
    EXPECT_EQ(count(logged(), "VelmoraCircle"), 1u) << logged();
}

TEST_F(MakerLogo, TheFadeStartsOpaqueAndPastItsTimeTheLogoRestartsInTheSameUpdate)
{
    auto logo = make(logoElement(letter(0, 0, "pause=\"1\" effTime=\"0.5\""), "0.3"));
    logo->Start();
    // Four seconds cover the pause of 0.3 and the three one-second stages before the hold.
    run(*logo, 4.0f);
    ASSERT_EQ(logo->state, VelmoraLogo::Held);
    logo->Disappear();
    logo->Update(0.5f);
    EXPECT_EQ(logo->state, VelmoraLogo::Disappearing);
    // The fade has now had 0.5 + 0.6 = 1.1 seconds against its length of 1. The surplus of 0.1 is
    // not passed on: the logo's time begins at exactly minus its pause, while the item gets the
    // whole step, -1 + 0.6 = -0.4.
    logo->Update(0.6f);
    EXPECT_EQ(logo->state, VelmoraLogo::Appearing) << "past the fade: reset and started in this update";
    EXPECT_FLOAT_EQ(logo->time, -0.3f);
    EXPECT_EQ(logo->items[0]->state, VelmoraLogoBase::Running);
    EXPECT_FLOAT_EQ(logo->items[0]->time, -0.4f) << "the item was started, then advanced by this update";
}

TEST_F(MakerLogo, AnItemOfNoLengthShowsItsEndPoseAtOnce)
{
    // The x curve ends at a value other than its start, so the item has an end pose that differs
    // from its first one.
    auto logo = make(logoElement(letter(0, 0, "pause=\"0\" effTime=\"0\"",
                                        "<SplineX x=\"0\" t=\"0\"/><SplineX x=\"50\" t=\"1\"/>")));
    logo->Start();
    logo->Update(0.01f);
    const VelmoraLogoBase& item = *logo->items.at(0);
    EXPECT_TRUE(item.IsFinished());
    EXPECT_FLOAT_EQ(item.Progress(), 1.0f) << "not 0 / 0";
}

// Drawn: the logo's splines hold it at the origin, scale 1; the letter at
// its place plus its x curve, its alpha clamped; in the fade the logo is
// opaque at its start.
TEST_F(MakerLogo, LettersDrawAtTheirCurvesInsideTheLogoAndTheFadeBeginsOpaque)
{
    // Flat curves keep the logo itself from moving, turning or scaling, so any shift of the letter
    // on the screen comes from the letter's own x curve.
    const std::string splines = "<LogoSplines><SplineX x=\"0\" t=\"0\"/><SplineX x=\"0\" t=\"1\"/>"
                                "<SplineY y=\"0\" t=\"0\"/><SplineY y=\"0\" t=\"1\"/>"
                                "<SplineAngle angle=\"0\" t=\"0\"/><SplineAngle angle=\"0\" t=\"1\"/>"
                                "<SplineScale scale=\"1\" t=\"0\"/><SplineScale scale=\"1\" t=\"1\"/></LogoSplines>";
    // An alpha of 3 lies outside the valid range on purpose. It has to act as 1, or the later fade
    // would start from the wrong strength.
    auto logo = make(logoElement(letter(10, 5, "pause=\"0\" effTime=\"1\"",
                                        "<SplineX x=\"0\" t=\"0\"/><SplineX x=\"20\" t=\"1\"/>"
                                        "<SplineAlpha alpha=\"3\" t=\"0\"/><SplineAlpha alpha=\"3\" t=\"1\"/>") +
                                 splines));
    logo->Start();
    logo->Update(0.5f);
    clear();
    logo->Draw();
    // At half its time the letter has moved half of its 20: (100 + 10 + 10, 105).
    EXPECT_TRUE(near(pixel(125, 110), kLetterYellow, 8)) << pixel(125, 110);
    // The letter's left edge is at 120 now. Had the curve been ignored it would be at 110, and
    // this pixel would be yellow.
    EXPECT_TRUE(near(pixel(117, 110), kBlack, 8)) << pixel(117, 110);

    run(*logo, 4.0f);
    ASSERT_EQ(logo->state, VelmoraLogo::Held);
    logo->Disappear();
    clear();
    logo->Draw();
    // The x curve has reached 20, so the left edge is at 130 and the probe lies five pixels inside
    // it.
    EXPECT_TRUE(near(pixel(135, 110), kLetterYellow, 8)) << "alpha 1 at the fade's start: " << pixel(135, 110);
    logo->Update(0.5f);
    // The frame has to be black again before this draw, since a half transparent letter blends
    // with whatever was drawn before.
    clear();
    logo->Draw();
    const Rgb half = pixel(135, 110);
    // Half a second into a fade of one second leaves about half the letter's colour over black.
    // The tolerance is wide because blending and the picture's own shade both enter the result.
    EXPECT_TRUE(near(half, Rgb{115, 110, 20}, 20)) << half;
}

} // namespace
