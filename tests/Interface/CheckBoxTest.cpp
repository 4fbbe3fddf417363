// The game's check box in a layer file, clicked through the input state as
// window events deliver it, and set and read through its messages.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/CheckBox.h"

namespace {

using Strings = std::vector<std::string>;

// The box is a 40 x 40 square at (100, 100); the tick is opaque only in its
// middle 20 x 20.
std::string BoxElement(const std::string& attributes, const std::string& children)
{
    // The attributes follow the name without a gap, so a non-empty string has to begin with its
    // own space, as " default='true'" does.
    return "<CheckBoxTarvesh name='cb'" + attributes + "><position x='100' y='100'/>" + children +
           "</CheckBoxTarvesh>";
}
const std::string kText = "<text id='cbCaption' x='50' y='30'/>";
const std::string kTextures =
    "<texture tickNormal='cbTick' tickActive='cbTick+' boxNormal='cbBox' boxActive='cbBox+'/>";

std::string OptionsLayer(const std::string& box)
{
    return "<Layers><Layer name='Options'><Controls>" + box + "</Controls></Layer></Layers>";
}

void FilePictures()
{
    // With the box at (100, 100) this makes the tick opaque over 110..129 on the screen both ways,
    // while the box itself covers 100..139.
    auto middle = [](int x, int y) { return x >= 10 && x < 30 && y >= 10 && y < 30; };
    FileShape("cbTick", 40, 40, middle);
    FileShape("cbTick+", 40, 40, middle);
    FilePicture("cbBox", 40, 40);
    FilePicture("cbBox+", 40, 40);
}

class CheckBoxes : public ::testing::Test
{
protected:
    void SetUp() override { FilePictures(); }
    void show(const std::string& attributes = "", const std::string& children = kText + kTextures)
    {
        // The screen owns the check box, and box is only a plain pointer into it, good until kit
        // is reset or replaced.
        kit = std::make_unique<KitScreen>(OptionsLayer(BoxElement(attributes, children)), "Options");
        box = kit->widget<CheckBox>("cb");
        ASSERT_NE(box, nullptr);
    }
    // The answer carries the state as text in its data, "1" for ticked and "0" for not.
    std::string state() { return box->QueryState(Message("GetState")).getData(); }

    std::unique_ptr<KitScreen> kit;
    CheckBox* box = nullptr;
};

TEST_F(CheckBoxes, AClickTogglesOnceAndReportsTheNewState)
{
    show();
    // The number with "down" is 0 on both clicks, even on the second, when the box is ticked; the
    // new state comes with "press". Taking the reports also empties them, so each comparison sees
    // one click only.
    kit->click(120, 120);
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"cb/down/0", "cb/press/1"}));
    EXPECT_EQ(state(), "1");
    EXPECT_GE(kit->cursor.pressed, 1);
    kit->click(120, 120);
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"cb/down/0", "cb/press/0"}));
    EXPECT_EQ(state(), "0");
}

TEST_F(CheckBoxes, APressReleasedOutsideTheBoxChangesNothing)
{
    show();
    // The press alone reports "down" and leaves the state as it is; the toggle waits for a release
    // over the box. A release elsewhere still has to clear pressed, or a later release over the
    // box could count as a click.
    kit->down(120, 120);
    kit->up(300, 300);
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"cb/down/0"}));
    EXPECT_EQ(state(), "0");
    EXPECT_FALSE(box->pressed);
}

TEST_F(CheckBoxes, TheSecondPressOfADoubleClickIsOneMoreClick)
{
    show();
    // The second press does a whole click by itself, toggling and reporting at once without
    // waiting for a release. That brings the state back to "0", and the release after it must not
    // toggle a third time.
    kit->doubleClick(120, 120);
    EXPECT_EQ(TakeReportsWithNumbers(), (Strings{"cb/down/0", "cb/press/1", "cb/down/0", "cb/press/0"}));
    // The release that ends the double click finds nothing pressed.
    box->MouseUp(IPoint(120, 120));
    EXPECT_TRUE(TakeReportsWithNumbers().empty());
    EXPECT_EQ(state(), "0");
}

TEST_F(CheckBoxes, SetStateReadsANumberAndNeitherCommandReports)
{
    show();
    const struct
    {
        const char* data;
        // Any number above zero ticks the box, and text that is no number reads as 0. Each row
        // expected to give "0" follows one that left the box ticked, so a command that was ignored
        // would show.
        const char* state;
    } cases[] = {{"1", "1"}, {"0", "0"}, {"12", "1"}, {"-3", "0"}, {"1", "1"}, {"word", "0"}, {"1", "1"}, {"", "0"}};
    for (const auto& c : cases) {
        box->AcceptMessage(Message("SetState", c.data));
        EXPECT_EQ(state(), c.state) << "\"" << c.data << "\"";
    }
    // The last row left the box unticked, so the switch has to give "1".
    box->AcceptMessage(Message("Switch"));
    EXPECT_EQ(state(), "1");
    // An answered query carries the box's name as its publisher; a query the box doesn't know gets
    // a message with an empty one.
    EXPECT_EQ(box->QueryState(Message("GetState")).getPublisher(), "cb");
    EXPECT_EQ(box->QueryState(Message("state")).getPublisher(), "") << "any other query";
    EXPECT_TRUE(TakeReportsWithNumbers().empty());
}

TEST_F(CheckBoxes, TheTicksPixelsHitTheBoxsPixelsHover)
{
    show();
    const struct
    {
        // (105, 105) lies on the box but 5 px short of the tick, and (139, 139) is the box's last
        // pixel, so both hover without a hit.
        int x, y;
        bool hover, hit;
    } cases[] = {{105, 105, true, false}, {120, 120, true, true}, {139, 139, true, false}, {141, 120, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        kit->move(c.x, c.y);
        EXPECT_EQ(box->hover, c.hover);
        EXPECT_EQ(box->hitTest(IPoint(c.x, c.y)), c.hit);
    }
    // A press on the box outside the tick still clicks it: the hover decides.
    kit->click(105, 105);
    EXPECT_EQ(state(), "1");
}

TEST(CheckBoxKeys, BothReadersTakeTheSameKeysAndOnlyTrueTicksByDefault)
{
    // There is no fixture here to file the pictures, and the boxes are built directly, without a
    // layer or a screen.
    FilePictures();
    const struct
    {
        // The comparison is exact: only the lower-case word ticks the box, and "1" or "True" count
        // as no default.
        const char* attributes;
        bool ticked;
    } cases[] = {{"", false}, {" default='true'", true}, {" default='1'", false}, {" default='True'", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        const std::string text = BoxElement(c.attributes, kText + kTextures);
        TiXmlDocument doc;
        doc.Parse(text.c_str());
        XmlText rapid(text);
        CheckBox fromTiny("cb", doc.RootElement());
        CheckBox fromRapid("cb", rapid.root());
        for (CheckBox* box : {&fromTiny, &fromRapid}) {
            EXPECT_EQ(box->IsTicked(), c.ticked);
            EXPECT_EQ(box->position, IPoint(100, 100));
            // A hit in the middle of the tick shows that the texture names were read too, since a
            // box without its texture is never hit.
            EXPECT_TRUE(box->hitTest(IPoint(120, 120)));
        }
    }
}

TEST_F(CheckBoxes, WithoutTextOrTextureItIsLoggedWithItsLayerAndNeverHit)
{
    // Each round leaves out one of the two elements: the textures alone lack the text, and the
    // text alone lacks the texture.
    for (const std::string& children : {kTextures, kText}) {
        // The capture has to start before show(), because the complaint is logged while the layer
        // is being loaded.
        GlobalLogCapture log;
        show("", children);
        const std::string missing = children == kText ? "texture" : "text";
        EXPECT_NE(log.logged().find("Layer Options: check box \"cb\" has no \"" + missing + "\""), std::string::npos)
            << log.logged();
        // The middle of the tick is where a complete box would both hover and be hit.
        kit->click(120, 120);
        EXPECT_FALSE(box->hover);
        EXPECT_FALSE(box->hitTest(IPoint(120, 120)));
        EXPECT_TRUE(TakeReportsWithNumbers().empty());
        // The old screen goes before the next round builds its own; show() by itself would create
        // the new one while the old was still alive.
        kit.reset();
    }
}

} // namespace
