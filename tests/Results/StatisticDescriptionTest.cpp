// The results screen reading "Statistics.xml": effects by key in byte
// order, the first of a repeated key kept, captions letter by letter, the
// section the level kind and the relax option choose, the buttons centred on
// their pictures, and broken or missing files that leave the screen as it
// was with a log line.
#include "StatisticTestSupport.h"

#include "Render/TextTable.h"
#include "Results/TextAppear.h"
#include "Results/Total.h"

namespace {

using StatisticDescription = StatisticTest;

// Every number here feeds the checks below. The letter of index i starts at pause 0.5 + i * 0.25,
// so index 10 waits 3 seconds, and x="40" is where index 0 stands. Changing one means recomputing
// the expected places and pauses.
std::string Caption(const std::string& name, const std::string& textId)
{
    return "<Text name=\"" + name + "\" textId=\"" + textId +
           "\" pause=\"0.5\" addPause=\"0.25\" timeScale=\"2\"><Pos x=\"40\" y=\"60\"/></Text>";
}

// Collects the keys in the order the screen's own container yields them, without sorting, so that
// comparing the result with a list checks both which effects exist and how they are ordered.
std::vector<std::string> Keys(const ISpyStatistic& screen)
{
    std::vector<std::string> keys;
    for (const auto& [key, effect] : screen.effects)
        keys.push_back(key);
    return keys;
}

// Takes eleven letters because the order shows only from index 10 on: compared as bytes, "t10"
// comes after "t1" and before "t2", whereas a numeric order would put it last.
TEST_F(StatisticDescription, CaptionLettersAreKeyedInByteOrderAndPlacedAfterTheTextBeforeThem)
{
    // Eleven letters, each 8 wide in the caption font.
    writeDescription("<Workbook xmlns:ss='urn:schemas-microsoft-com:office:spreadsheet'><ss:Worksheet><Table>"
                     "<Row><Cell><Data>id</Data></Cell><Cell><Data>markup</Data></Cell><Cell><Data>English</Data>"
                     "</Cell></Row><Row><Cell><Data>StatCaption11</Data></Cell><Cell/><Cell><Data>ABCDEFGHIJA</Data>"
                     "</Cell></Row></Table></ss:Worksheet></Workbook>");
    // The text table borrows the file name "Statistics.xml", so it has to be loaded before the
    // next call overwrites that file with the screen's description. It must also be in place
    // before LoadDescription looks the caption's id up.
    ASSERT_TRUE(Render::TheTextTable().LoadTextTableXml("Statistics.xml", true));
    writeDescription(StatisticsFile(SectionElement("normal_relaxed", 3.0f, cellPicture(), Caption("t", "StatCaption11")),
                                    SectionElement("collector_timed", 5.0f, cellPicture())));
    makeScreen().LoadDescription();
    EXPECT_EQ(Keys(*screen), (std::vector<std::string>{"cell", "coin", "hint", "t0", "t1", "t10", "t2", "t3", "t4",
                                                       "t5", "t6", "t7", "t8", "t9", "tip", "total"}));
    // Index 10 is the eleventh letter, the closing "A" of "ABCDEFGHIJA". With ten glyphs of 8
    // before it, it stands at x 40 + 80 = 120.
    auto* tenth = dynamic_cast<TextAppear*>(screen->Effect("t10"));
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(tenth->text, "A");
    EXPECT_EQ(tenth->font, "Stat_Text");
    EXPECT_EQ(tenth->pos, IPoint(40 + 10 * kTotalGlyph, 60));
    EXPECT_FLOAT_EQ(tenth->pause, 0.5f + 10 * 0.25f);
    EXPECT_FLOAT_EQ(tenth->timeScale, 2.0f);
    auto* first = dynamic_cast<TextAppear*>(screen->Effect("t0"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pos, IPoint(40, 60));
    EXPECT_FLOAT_EQ(first->pause, 0.5f);
    // Both sections and the caption must load without a complaint, as a problem in the description
    // would be logged under its file name.
    EXPECT_EQ(count(logged(), "Statistics.xml"), 0u) << logged();
}

// Separates two cases: an empty textId still yields visible letters, while an id that the tables
// lack yields no letter, just a log line.
TEST_F(StatisticDescription, ACaptionWithoutIdIsThreeQuestionMarksAndAnUnknownIdNone)
{
    writeDescription(StatisticsFile(
        SectionElement("normal_relaxed", 3.0f, cellPicture(), Caption("q", "") + Caption("u", "NoSuchCaption")),
        SectionElement("collector_timed", 5.0f, cellPicture())));
    makeScreen().LoadDescription();
    for (const char* key : {"q0", "q1", "q2"}) {
        auto* letter = dynamic_cast<TextAppear*>(screen->Effect(key));
        ASSERT_NE(letter, nullptr) << key;
        EXPECT_EQ(letter->text, "?");
    }
    // With "q3" absent, the placeholder has exactly three letters. "u0" would be the first letter
    // of the unknown caption, so its absence means that the caption made none.
    EXPECT_EQ(screen->Effect("q3"), nullptr);
    EXPECT_EQ(screen->Effect("u0"), nullptr);
    EXPECT_EQ(count(logged(), "NoSuchCaption"), 1u) << "the text tables name the missing id";
}

// SectionElement already supplies a total, a "cell" amount and a tip, all with pause 0. The
// repeats added after them carry 0.75, 0.5 and 0.25, so the pause of each effect tells which of
// the two was kept.
TEST_F(StatisticDescription, OnlyTheFirstEffectOfAKeyCounts)
{
    writeDescription(StatisticsFile(
        SectionElement("normal_relaxed", 3.0f, cellPicture(),
                       TotalElement(cellPicture(), 0.75f) + MoneyElement("cell", 0.5f) +
                           "<Tips pause=\"0.25\" timeScale=\"3\"><Pos x=\"1\" y=\"1\"/></Tips>"),
        SectionElement("collector_timed", 5.0f, cellPicture())));
    makeScreen().LoadDescription();
    ASSERT_NE(dynamic_cast<Total*>(screen->Effect("total")), nullptr);
    EXPECT_FLOAT_EQ(screen->Effect("total")->pause, 0.0f);
    EXPECT_FLOAT_EQ(screen->Effect("cell")->pause, 0.0f);
    EXPECT_FLOAT_EQ(screen->Effect("tip")->pause, 0.0f) << "the section's first \"Tips\"";
    // The five are cell, coin, hint, total and tip. A repeat stored under some other key would
    // raise the number.
    EXPECT_EQ(screen->effects.size(), 5u);
}

// The button delay serves as the section's mark: 3 seconds in "normal_relaxed", 5 in
// "collector_timed". Relax mode leads to the first for collector and bonus levels alike.
TEST_F(StatisticDescription, TheLevelKindAndTheRelaxOptionChooseTheSection)
{
    writePlainDescription();
    struct Case
    {
        const char* what;
        const char* nextLevel; // the player's "next level type"; null (the first case only): a new player's
        // The board's reply when the start asks whether this is a bonus level. "True" decides the
        // kind whatever the player's "next level type" says.
        const char* boardAnswer;
        bool relaxed;
        bool finishLevel; // "FinishLevel" between the start and "show"
        float delay;      // 3 for "normal_relaxed", 5 for "collector_timed"
    };
    // The order matters for the null entry: the player is not renewed between cases, so a type set
    // by one case would still be there for a later null.
    const Case cases[] = {
        {"a new player's level", nullptr, "", false, false, 3.0f},
        {"a timed collector", "collector", "", false, false, 5.0f},
        {"a relaxed collector", "collector", "", true, false, 3.0f},
        {"a bonus level", "match3", "True", false, false, 5.0f},
        {"a relaxed bonus level", "match3", "True", true, false, 3.0f},
        {"a collector that finished", "collector", "", false, true, 3.0f},
        {"an other kind", "iSpy", "False", false, false, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeScreen();
        if (c.nextLevel)
            info().setLocalString("next level type", c.nextLevel);
        info().setRelaxMode(c.relaxed);
        // The answer has to be set before "start level", because the board is asked during that
        // message and not at "show".
        field->answer = c.boardAnswer;
        send("start level");
        // Finishing a level empties the level kind, so the following "show" no longer sees a
        // collector and takes "normal_relaxed" with its delay of 3.
        if (c.finishLevel)
            finishLevel(1, 2, 3);
        send("show");
        EXPECT_FLOAT_EQ(screen->buttonDelay, c.delay);
        EXPECT_NE(screen->Effect("cell"), nullptr);
    }
}

// The described position is the picture's centre offset by half its size, cut to whole pixels: for
// 9 x 15 that is 4 and 7, giving 101 + 4 = 105 and 50 + 7 = 57.
TEST_F(StatisticDescription, ButtonsAreCentredOnTheirNormalPictureAndEachShowingRebuildsThem)
{
    FilePicture("StatButtonOdd", 9, 15);
    // The "Line" between the buttons checks that reading goes on past other elements. The negative
    // x checks the rounding: -11 + 4 = -7, whereas cutting -11 + 4.5 toward zero would give -6.
    const std::string button = "<Button name=\"Continue\"><state normal=\"StatButtonOdd\" active=\"StatButtonOdd\" "
                               "pressed=\"StatButtonOdd\"/><position x=\"101\" y=\"50\"/></Button>"
                               "<Line name=\"between\"/>"
                               "<Button name=\"Again\"><state normal=\"StatButtonOdd\" active=\"StatButtonOdd\" "
                               "pressed=\"StatButtonOdd\"/><position x=\"-11\" y=\"0\"/></Button>";
    writePlainDescription(button);
    makeScreen().LoadDescription();
    ASSERT_EQ(screen->buttons.Size(), 2);
    EXPECT_EQ(screen->buttons.Find("Continue")->GetPosition(), IPoint(105, 57));
    EXPECT_EQ(screen->buttons.Find("Again")->GetPosition(), IPoint(-7, 7));

    // Each "show" reads the description again, so without emptying the list first the two buttons
    // would have grown to six by now.
    send("show");
    send("show");
    EXPECT_EQ(screen->buttons.Size(), 2) << "read afresh, not added again";
}

// Loads a good description first, so that there is something to lose; the two failing loads after
// it must neither clear the effects nor change the button delay.
TEST_F(StatisticDescription, ABrokenOrMissingFileLeavesTheScreenAsItWas)
{
    writePlainDescription();
    makeScreen().LoadDescription();
    ASSERT_NE(screen->Effect("cell"), nullptr);
    const std::size_t before = screen->effects.size();

    // The text is 43 characters long and ends with its elements still open, so the parser reports
    // the position just past the end, column 44.
    writeDescription("<Statistics><normal_relaxed timeButton=\"3\">");
    screen->LoadDescription();
    EXPECT_EQ(screen->effects.size(), before);
    EXPECT_EQ(count(logged(), "Statistics.xml: line 1, column 44: unexpected end of data"), 1u) << logged();

    std::filesystem::remove("Statistics.xml");
    screen->LoadDescription();
    EXPECT_EQ(screen->effects.size(), before);
    EXPECT_FLOAT_EQ(screen->buttonDelay, 3.0f);
}

// Here the file itself is well formed but lacks the section asked for. Unlike a file that cannot
// be read, this empties the effects.
TEST_F(StatisticDescription, WithoutItsSectionTheScreenShowsNoEffectsAndSaysSo)
{
    writeDescription(StatisticsFile(SectionElement("normal_relaxed", 3.0f, cellPicture()), ""));
    makeScreen();
    info().setLocalString("next level type", "collector");
    send("start level");
    send("show");
    EXPECT_TRUE(screen->effects.empty());
    EXPECT_GE(count(logged(), "collector_timed"), 1u) << logged();
    EXPECT_EQ(count(logged(), "no effect \"cell\""), 1u) << "the amounts cannot be handed on";
    // Two seconds of updates carry the screen beyond its one-second appearing, and the draw
    // follows, so both paths run with no effect to address.
    for (int i = 0; i < 20; ++i)
        screen->Update(0.1f);
    // No level was finished, so the total is 0. The default of -1 in the check below tells a
    // stored 0 from a value that was never written.
    screen->Draw();
    EXPECT_EQ(info().getLocalInt("MoneyInLevel", -1), 0) << "the total still goes to the player";
}

} // namespace
