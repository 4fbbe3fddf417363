// The help overlay's hint boxes: their size and place from the text, the
// pictures and the smallest width, their pop-in and shrink-away, what they
// answer, what a help file entry makes of them, and what they draw, read
// back from the headless device.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/HelpFade.h"

namespace {

class HintBoxes : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        // The device has to exist before pictures can be filed on it, so the base class goes
        // first.
        DeviceTest::SetUpTestSuite();
        FileHelpPictures(*dev);
        // "hfHundred" is 100 x 20, "hfTen" 10 x 20, both white.
        RegisterBlockFont("hf-block", 255, 10, 20);
        // Ten letters of 10 pixels make 100 and one makes 10; the box sizes expected below are
        // built on these widths.
        LoadTexts({{"hfHundred", "font=hf-block", "AAAAAAAAAA"}, {"hfTen", "font=hf-block", "A"}});
        // The colours are written as alpha, red, green, blue, so this one reads back as Rgb{0,
        // 255, 255}.
        FileDevicePicture(*dev, "hfLeft", 40, 30, [](int, int) { return 0xFF00FFFFu; });
        FileDevicePicture(*dev, "hfUp", 20, 50, [](int, int) { return 0xFFFFFF00u; });
    }
    void TearDown() override
    {
        Core::messageManager.ClearAll();
        DeviceTest::TearDown();
    }

    // A box read from a "HelpFade" element with these children, centred on (500, 400).
    static HelpFade Box(const std::string& attributes, const std::string& children = "")
    {
        XmlText xml("<HelpFade " + attributes + "><pos x='500' y='400'/>" + children + "</HelpFade>");
        // The second argument names the place in log messages: what is wrong in this element is
        // logged with "test: " in front.
        std::optional<HelpFade> box = HelpFade::FromXml(xml.root(), "test");
        // An ASSERT cannot stand in a function that returns a value, so a missing box is noted
        // here and a default one is returned instead of reading an empty optional.
        EXPECT_TRUE(box.has_value());
        return box.value_or(HelpFade());
    }
    static float Query(HelpFade& box, const std::string& query)
    {
        Message answer = box.QueryState(Message(query));
        // The three alpha queries are answered under the one name "Alpha", with the value in the
        // variable "alpha".
        EXPECT_EQ(answer.getPublisher(), "Alpha");
        return answer.getVariables().getFloat("alpha");
    }
    // Reads red alone, which is the grey level only where the three channels are equal.
    static int grey(int x, int y) { return pixel(x, y).r; }
};

TEST_F(HintBoxes, TheBoxFitsTheTextAndPicturesAroundPositionAndWidensToTheRight)
{
    // A picture at the side adds its width and not its height: 150 + 40 = 190, and half of that
    // puts the corner at 500 - 95 = 405.
    const std::string left = "<image textureId='hfLeft' state='left' x='0' y='0'/>";
    // A picture above adds its height and not its width: 60 + 50 = 110, so the corner is at 400 -
    // 55 = 345.
    const std::string up = "<image textureId='hfUp' state='up' x='0' y='0'/>";
    // "over" is not a state the size knows, so it adds nothing; counted like "up" it would make
    // the box 160 high.
    const std::string other = "<image textureId='hfUp' state='over' x='0' y='0'/>";
    const struct
    {
        std::string attributes, children;
        int width, height;
        IPoint origin;
    } cases[] = {
        // 25 + 25 + 100 wide, 0 + 40 + 20 high (over the frame's 59).
        {"textId='hfHundred'", "", 150, 60, IPoint(425, 370)},
        {"textId='hfHundred'", left, 190, 60, IPoint(405, 370)},
        {"textId='hfHundred'", up + other, 150, 110, IPoint(425, 345)},
        {"textId='hfHundred' minWidth='300'", "", 300, 60, IPoint(425, 370)},
        // 0 + 40 + 20 is 60, not raised; a 10 wide text gives 60 too.
        {"textId='hfTen'", "", 60, 60, IPoint(470, 370)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes + c.children);
        HelpFade box = Box(c.attributes, c.children);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
        EXPECT_EQ(box.origin, c.origin);
    }
    // The corner is worked out from the 150 the content needs, before the smallest width is
    // applied. The left side thus stays 75 from the position and the extra 150 goes to the right.
    HelpFade wide = Box("textId='hfHundred' minWidth='300'");
    EXPECT_EQ(wide.origin.x + wide.width - 500, 225) << "a widened box reaches 225 right of its position";
}

TEST_F(HintBoxes, SetPosAndSetTextIdMoveAndResizeTheBox)
{
    HelpFade box = Box("textId='hfTen'");
    Message move("SetPos");
    move.getVariables().setPoint("Pos", IPoint(100, 200));
    box.AcceptMessage(move);
    // The position is the centre of the 60 x 60 box, so its corner is 30 less both ways.
    EXPECT_EQ(box.origin, IPoint(70, 170));
    box.AcceptMessage(Message("SetTextId", "hfHundred"));
    EXPECT_EQ(box.width, 150);
    // The new text widens the box about the position kept from "SetPos": 100 - 75 = 25. The height
    // stays 60, so y does not change.
    EXPECT_EQ(box.origin, IPoint(25, 170));
    EXPECT_TRUE(box.Contains(IPoint(25, 170)));
    EXPECT_TRUE(box.Contains(IPoint(175, 230))) << "edges included";
    EXPECT_FALSE(box.Contains(IPoint(176, 200)));
}

TEST_F(HintBoxes, ItPopsInOverAThirdOfASecondAndAnswersItsAlphas)
{
    HelpFade box = Box("textId='hfHundred'");
    box.AcceptMessage(Message("Init"));
    // Until the first update the box has its full scale, but its alpha of 0 keeps it unseen.
    EXPECT_FLOAT_EQ(box.scale, 1.0f);
    EXPECT_FLOAT_EQ(Query(box, "GetAlpha"), 0.0f);
    // Half of the 0.3 s the pop-in takes, hence an alpha of 0.5.
    box.Update(0.15f);
    EXPECT_NEAR(box.scale, 1.1f, 1e-4) << "half way the box stands past its size";
    EXPECT_NEAR(box.alpha, 0.5f, 1e-4);
    // While the box comes in, the start alpha is the one that moves and the end alpha stands at 1;
    // hiding swaps these roles.
    EXPECT_NEAR(Query(box, "GetStartAlpha"), 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(Query(box, "GetEndAlpha"), 1.0f);
    // The clock is now at 0.35 s, past the end, and both values must stop at exactly 1.
    box.Update(0.2f);
    EXPECT_FLOAT_EQ(box.scale, 1.0f);
    EXPECT_FLOAT_EQ(box.alpha, 1.0f);
    EXPECT_EQ(box.QueryState(Message("GetScale")).getPublisher(), "") << "any other query";
}

TEST_F(HintBoxes, HidingKeepsTheFirstStartAndLeavesTheLastValuesForOneUpdate)
{
    HelpFade box = Box("textId='hfHundred'");
    box.AcceptMessage(Message("Init"));
    box.Update(1.0f);
    box.AcceptMessage(Message("Hide"));
    // The moment of hiding is kept on the box's own clock, which the single update above brought
    // to 1.0.
    EXPECT_FLOAT_EQ(box.hideStart, 1.0f);
    box.Update(0.15f);
    // Comes at 1.15 on that clock. Were the start moved there, the shrinking would begin again and
    // IsDone() would still be false after the next 0.2 s.
    box.AcceptMessage(Message("Hide"));
    EXPECT_FLOAT_EQ(box.hideStart, 1.0f);
    EXPECT_NEAR(box.alpha, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(Query(box, "GetStartAlpha"), 1.0f);
    EXPECT_NEAR(Query(box, "GetEndAlpha"), 0.5f, 1e-4);
    EXPECT_FALSE(box.IsDone());
    box.Update(0.2f);
    EXPECT_TRUE(box.IsDone());
    EXPECT_NEAR(Query(box, "GetAlpha"), 0.5f, 1e-4) << "the update that ends the hiding changes nothing else";
    // One more update is what brings alpha and scale to 0, so whoever draws the box between the
    // two still gets the last half-faded values.
    box.Update(0.01f);
    EXPECT_FLOAT_EQ(Query(box, "GetAlpha"), 0.0f);
    EXPECT_FLOAT_EQ(box.scale, 0.0f);
    box.AcceptMessage(Message("Init"));
    EXPECT_FALSE(box.IsDone()) << "a new Init brings it back";
}

TEST_F(HintBoxes, AnEntryKeepsWhatIsCompleteAndLogsTheRest)
{
    GlobalLogCapture log;
    XmlText noText("<HelpFade><pos x='1' y='2'/></HelpFade>");
    EXPECT_FALSE(HelpFade::FromXml(noText.root(), "Farm").has_value());

    // The direction picks the kind of arrow: "up" has one length and is straight, "left-down" has
    // a second length for the part after the corner. The faulty arrow and image stand among good
    // ones to show that each is dropped alone.
    HelpFade box = Box("textId='hfHundred' continueWithoutButton='1'",
                       "<arrow direction='up' lenght1='60'/><arrow direction='left-down' lenght1='30' lenght2='20' "
                       "xOffset='4' yOffset='-3'/><arrow direction='up'/>"
                       "<image textureId='hfLeft' state='left' x='3'/><image textureId='hfLeft' state='left' "
                       "x='3' y='4'/>");
    EXPECT_TRUE(box.continueWithoutButton);
    ASSERT_EQ(box.arrows.size(), 2u) << "the arrow without a length is left out";
    EXPECT_EQ(box.arrows[0].kind, HelpArrow::kStraight);
    EXPECT_FLOAT_EQ(box.arrows[0].lenght1, 60.0f);
    EXPECT_EQ(box.arrows[1].kind, HelpArrow::kBent);
    EXPECT_FLOAT_EQ(box.arrows[1].lenght2, 20.0f);
    EXPECT_FLOAT_EQ(box.arrows[1].xOffset, 4.0f);
    EXPECT_FLOAT_EQ(box.arrows[1].yOffset, -3.0f);
    ASSERT_EQ(box.images.size(), 1u) << "the image without \"y\" is left out";
    // (3, 4) belongs to the second image, so it is the incomplete first one that was dropped.
    EXPECT_EQ(box.images[0].position, IPoint(3, 4));

    XmlText halfPos("<HelpFade textId='hfTen'><pos x='300'/></HelpFade>");
    // The x that is there is dropped as well: the position is (0, 0), not (300, 0).
    EXPECT_EQ(HelpFade::FromXml(halfPos.root(), "Farm")->position, IPoint(0, 0)) << "a position needs x and y";
    XmlText emptyText("<HelpFade textId=''/>");
    EXPECT_EQ(HelpFade::FromXml(emptyText.root(), "Farm")->text, nullptr);

    const std::string logged = log.logged();
    for (const char* what : {R"(Farm: a "HelpFade" without "textId")", R"(test: an "arrow" without "lenght1")",
                             R"(test: an "image" needs)"})
        EXPECT_NE(logged.find(what), std::string::npos) << what << " in " << logged;
}

// A 150 x 60 box at origin (425, 370): dark grey frame, white text in its
// middle, arrows in white shafts and red heads.
TEST_F(HintBoxes, FrameTextAndArrowsStandWhereTheBoxPutsThem)
{
    HelpFade box = Box("textId='hfHundred'", "<arrow direction='up' lenght1='60'/>"
                                             "<arrow direction='right-down' lenght1='40' lenght2='50'/>");
    box.AcceptMessage(Message("Init"));
    // Far past the 0.3 s pop-in, so the box is drawn at full size and strength and the offsets
    // below hold to the pixel.
    box.Update(1.0f);
    clear();
    box.Draw();
    // In these readings y grows upward: oy is the bottom edge and oy + 60 the top one.
    const int ox = 425, oy = 370;
    EXPECT_NEAR(grey(ox + 5, oy + 5), 0x40, 2) << "frame";
    EXPECT_NEAR(grey(ox + 145, oy + 55), 0x40, 2) << "frame";
    EXPECT_EQ(grey(ox - 3, oy + 30), 0) << "left of the box";
    EXPECT_NEAR(grey(ox + 75, oy + 30), 255, 2) << "the text, centred";
    // The text is 100 wide in a 150 wide box, so it runs from ox + 25 to ox + 125 and leaves 15 to
    // the frame.
    EXPECT_NEAR(grey(ox + 15, oy + 30), 0x40, 2) << "left of the text";
    EXPECT_NEAR(grey(ox + 40, oy + 50), 0x40, 2) << "above the text";
    EXPECT_TRUE(near(pixel(ox + 75, oy + 55), Rgb{0, 0, 255})) << "the arrow's tail end, inside the top";
    // The straight arrow rises 60 from the middle of the top, its head at the end.
    EXPECT_TRUE(near(pixel(ox + 75, oy + 90), Rgb{255, 255, 255}));
    // The top is at oy + 60 and the shaft is 60 long, so its end is at oy + 120 and the head
    // reaches over it.
    EXPECT_TRUE(near(pixel(ox + 75, oy + 121), Rgb{255, 0, 0}));
    EXPECT_TRUE(near(pixel(ox + 95, oy + 90), Rgb{0, 0, 0}));
    // The bent one leaves the right side at the middle height, turns at its
    // corner and goes down 50.
    EXPECT_TRUE(near(pixel(ox + 170, oy + 30), Rgb{255, 255, 255}));
    // The corner piece, green, lies 40 past the right side: 150 + 40 = 190. From the middle height
    // 30 the second part goes down 50 to oy - 20, where the red head sits.
    EXPECT_TRUE(near(pixel(ox + 192, oy + 30), Rgb{0, 255, 0}));
    EXPECT_TRUE(near(pixel(ox + 192, oy + 0), Rgb{255, 255, 255}));
    EXPECT_TRUE(near(pixel(ox + 192, oy - 25), Rgb{255, 0, 0}));
    // The space between the box and the downward part stays empty.
    EXPECT_TRUE(near(pixel(ox + 170, oy + 0), Rgb{0, 0, 0}));
}

TEST_F(HintBoxes, PicturesStandBesideTheirSidesAndTheBoxScalesAboutItsPosition)
{
    // The "left" picture, 40 x 30, moved 25 in from the box's left side.
    HelpFade box = Box("textId='hfHundred'", "<image textureId='hfLeft' state='left' x='0' y='10'/>");
    box.AcceptMessage(Message("Init"));
    box.Update(1.0f);
    clear();
    box.Draw();
    const IPoint o = box.origin;
    // The picture covers 25 to 65 across: 30 and 60 are inside it, while 70 is already the frame.
    EXPECT_TRUE(near(pixel(o.x + 30, o.y + 20), Rgb{0, 255, 255}));
    EXPECT_TRUE(near(pixel(o.x + 60, o.y + 20), Rgb{0, 255, 255}));
    EXPECT_NEAR(grey(o.x + 70, o.y + 5), 0x40, 2);

    // At scale 1.1 the 190 wide box reaches 104.5 either side of x = 500.
    box.AcceptMessage(Message("Init"));
    box.Update(0.15f);
    clear();
    box.Draw();
    // The alpha is only 0.5 at this moment, so the check asks for something brighter than black
    // and not for the frame's level.
    EXPECT_GT(grey(500 + 101, 400), 0) << "past the unscaled right side at 95";
    EXPECT_EQ(grey(500 + 108, 400), 0);

    box.AcceptMessage(Message("Hide"));
    box.Update(1.0f);
    // The first update ends the hiding but leaves the half-faded values in place; without this
    // second one the box would still be drawn.
    box.Update(0.1f);
    clear();
    box.Draw();
    EXPECT_EQ(grey(500, 400), 0) << "nothing once hidden";
}

} // namespace
