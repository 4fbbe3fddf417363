// Which animation a person shows: the variant of a base name for its arrow
// with the arrows 5 to 7 mirrored, the nearest variant a base has, the draw
// offsets by person, the talk window's anchor, and the choices the action
// queue makes with them when a walk or an animation starts.
#include <initializer_list>

#include <gtest/gtest.h>

#include "PeopleTestSupport.h"

namespace {

using AnimationChoice = PersonTest;

// The person knows the base's variants by name (without pictures).
void GiveVariants(Probe& probe, const std::string& base, std::initializer_list<int> numbers)
{
    // Indexing with [] inserts a default-built entry, so "Wave" with {0, 1} creates the keys Wave0
    // and Wave1.
    for (int n : numbers)
        probe._animations[base + std::to_string(n)];
}

// The mirrored digit is 8 minus the arrow: 7 becomes 1, 6 becomes 2 and 5 becomes 3. With variant
// 0 alone, arrow 5 looks for 3, finds nothing there and goes down to Wave0, still mirrored.
TEST_F(AnimationChoice, ArrowsFiveToSevenAreDrawnMirroredUnlessTheBaseHasTheirOwnVariant)
{
    const struct
    {
        const char* what;
        // The arrays behind these lists live as long as cases, because the lists are initialised
        // in its braces. A list copied out of this function would dangle.
        std::initializer_list<int> variants;
        int arrow;
        // The flag going in is part of the decision: with variants 0 to 4 and 6 and empty hands,
        // arrow 6 gives Wave6 when it was false but Wave2 when it was true.
        bool mirroredBefore;
        const char* handObject;
        const char* expected;
        bool mirrored;
    } cases[] = {
        {"arrow 6 over the variants 0 to 4", {0, 1, 2, 3, 4}, 6, false, "", "Wave2", true},
        {"arrow 6 carrying the basket still mirrors", {0, 1, 2, 3, 4}, 6, false, "Basket", "Wave2", true},
        {"arrow 6 with a variant 6", {0, 1, 2, 3, 4, 6}, 6, false, "", "Wave6", false},
        {"arrow 6 with a variant 5 below it", {0, 1, 2, 3, 4, 5}, 6, false, "", "Wave5", false},
        {"arrow 6 with a variant 7 above it", {0, 1, 2, 3, 4, 7}, 6, false, "", "Wave7", false},
        {"arrow 7 over the variants 0 to 4", {0, 1, 2, 3, 4}, 7, false, "", "Wave1", true},
        {"arrow 6 mirrored already skips its own variant", {0, 1, 2, 3, 4, 6}, 6, true, "", "Wave2", true},
        {"a carried basket is never mirrored", {0, 1, 2, 3, 4, 6}, 6, true, "Basket", "Wave6", false},
        {"the box may be mirrored", {0, 1, 2, 3, 4, 6}, 6, true, "Box", "Wave2", true},
        {"arrow 3 is its own variant", {0, 1, 2, 3, 4}, 3, false, "", "Wave3", false},
        {"arrow 5 over variant 0 only", {0}, 5, false, "", "Wave0", true},
    };
    for (const auto& c : cases) {
        // A new Probe for each row keeps the variants and the mirror flag of one row out of the
        // next.
        Probe probe;
        GiveVariants(probe, "Wave", c.variants);
        probe._arrow = c.arrow;
        probe._mirrored = c.mirroredBefore;
        probe._handObject = c.handObject;
        probe.SetAnimationByDirection("Wave");
        EXPECT_EQ(probe._currentAnim, c.expected) << c.what;
        EXPECT_EQ(probe._mirrored, c.mirrored) << c.what;
        EXPECT_EQ(probe.GetArrow(), c.arrow) << c.what << ": the arrow stays";
    }
    // The log gathers over the whole loop, so one look at the end covers the rows together.
    EXPECT_EQ(log->logged().find("Assertion failed"), std::string::npos) << log->logged();
}

// The search takes the number itself, then goes down to 0, and only then up. For {0, 5} and number
// 3 it tries 3, 2, 1 and 0, so Wave0 wins although 5 is closer; for {6, 7} and number 4 it ends at
// 6, the first one above.
TEST_F(AnimationChoice, TheNearestVariantBelowIsTriedBeforeThoseAbove)
{
    const struct
    {
        std::initializer_list<int> variants;
        int number;
        const char* expected;
    } cases[] = {
        {{0, 5}, 3, "Wave0"}, {{5}, 3, "Wave5"},       {{3, 2}, 3, "Wave3"},
        {{1, 2}, 3, "Wave2"}, {{6, 7}, 4, "Wave6"},    {{7}, 7, "Wave7"},
    };
    for (const auto& c : cases) {
        Probe probe;
        GiveVariants(probe, "Wave", c.variants);
        EXPECT_EQ(probe.GetAnimation("Wave", c.number), c.expected) << c.number;
    }
    EXPECT_EQ(log->logged().find("Assertion failed"), std::string::npos);
}

TEST_F(AnimationChoice, ABaseWithoutVariantsFallsBackOnceToTheDefaultAnimation)
{
    Probe probe;
    EXPECT_EQ(probe.GetAnimation("Wave", 3), "Stay3");
    // Counting, rather than just finding the text, also catches a report made twice. The later
    // calls ask for number 2, so their reports can't be mixed up with this one.
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "No such animation us: Wave3: Assertion failed"), 1u);

    // A default without variants either gives up after its own report.
    probe._defaultAnim = "Nothing";
    // The number survives the fallback: Wave2 turns into Nothing2, and that name is returned even
    // though no such variant exists.
    EXPECT_EQ(probe.GetAnimation("Wave", 2), "Nothing2");
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "No such animation us: Wave2: Assertion failed"), 1u);
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "No such animation us: Nothing2: Assertion failed"), 1u);
}

TEST_F(AnimationChoice, EachCharacterHasItsOwnOffsetAndOthersOneByAnimation)
{
    const struct
    {
        const char* person;
        IPoint plain;
        IPoint mirrored;
    } cases[] = {
        {"Radur", IPoint(-110, -95), IPoint(-120, -95)}, {"Cow", IPoint(-110, -95), IPoint(-120, -95)},
        {"Tom", IPoint(-105, -90), IPoint(-115, -90)},   {"Chicken", IPoint(-35, -10), IPoint(-35, -10)},
        {"Dog", IPoint(-127, -127), IPoint(-123, -127)}, {"Linda", IPoint(-60, -15), IPoint(-60, -15)},
        {"Probe", IPoint(4, 5), IPoint(-4, 5)},
    };
    for (const auto& c : cases) {
        Probe probe;
        probe._personName = c.person;
        // Each person gets this entry, but only Probe returns it. The other rows prove that a
        // character's own offset takes precedence over the table.
        probe._animOffsets["Jump2"] = {IPoint(4, 5), IPoint(-4, 5)};
        EXPECT_EQ(probe.GetAnimOffset("Jump2", false), c.plain) << c.person;
        EXPECT_EQ(probe.GetAnimOffset("Jump2", true), c.mirrored) << c.person;
    }
    EXPECT_EQ(log->logged().find("Assertion failed"), std::string::npos);
    // This part must follow the check for a clean log, since the missing entry for Jump3 writes an
    // assertion into the same log while the offset falls back to zero.
    Probe probe;
    EXPECT_EQ(probe.GetAnimOffset("Jump3", false), IPoint(0, 0));
    EXPECT_NE(log->logged().find("No offset anim: Jump3 for person: Probe: Assertion failed"), std::string::npos);
}

TEST_F(AnimationChoice, MirrorByArrowAndTheTalkAnchor)
{
    Probe probe;
    // Indexed by arrow: 0 to 4 keep their number and 5 to 7 become 8 minus the arrow.
    const int drawn[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int arrow = 0; arrow < 8; ++arrow) {
        EXPECT_EQ(probe.SetMirrorByArrow(arrow), drawn[arrow]) << arrow;
        EXPECT_EQ(probe._mirrored, arrow >= 5) << arrow;
    }
    EXPECT_EQ(probe.GetTalkAnchorOffset(), IPoint(15, 80));
    probe._personName = "Tom";
    EXPECT_EQ(probe.GetTalkAnchorOffset(), IPoint(10, 65));
}

TEST_F(AnimationChoice, AnAnimationWithoutADigitIsChosenForTheArrowWhenItStarts)
{
    Probe probe;
    GiveVariants(probe, "Jump", {0, 1, 2, 3, 4});
    probe._arrow = 6;
    std::string shown;
    bool mirrored = false;
    // Animation and flag are copied at the moment the message arrives, so whatever the wait behind
    // it shows can't disturb the checks.
    probe.react = [&](const Message& m) {
        if (m.is("Done")) {
            shown = probe._currentAnim;
            mirrored = probe._mirrored;
        }
    };
    probe.PlayAnim("Jump", 1.0f, 1);
    // The message is attached to the action queued last, so this call has to stand between
    // PlayAnim and Wait.
    probe.AddEndMessageToLastAction(Message("Done"));
    probe.Wait(100.0f);
    probe.RunFor(0.125f);
    EXPECT_EQ(shown, "Jump2");
    EXPECT_TRUE(mirrored);
    EXPECT_EQ(probe.GetArrow(), 6) << "8 minus the mirrored digit";
}

TEST_F(AnimationChoice, AWalkShowsTheStayAnimationOfItsArrowKeepingArrowAndMirror)
{
    SetWeb({"."});
    Probe probe;
    probe._arrow = 7;
    probe._mirrored = false;
    // A starting animation of another base makes the switch to Stay visible.
    probe._currentAnim = "Jump0";
    probe.WalkTo(600, 200, -1, 1.0f);
    probe.RunFor(0.125f);
    ASSERT_TRUE(probe.IsWalking());
    // The digit comes from the old arrow: 8 - 7 = 1. Had the arrow turned to 6 first, the digit
    // would have been 2.
    EXPECT_EQ(probe._currentAnim, "Stay1");
    EXPECT_FALSE(probe._mirrored);
    EXPECT_EQ(probe.GetArrow(), 6) << "now the way it walks";
}

} // namespace
