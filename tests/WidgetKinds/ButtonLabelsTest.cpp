// Labelled picture buttons: where the label sits, which label goes with
// which state picture, and which picture changes a missing texture skips.
#include <gtest/gtest.h>

#include <memory>

#include "GUI/Button.h"
#include "GUI/SmoothButton.h"
#include "KindsTestSupport.h"

namespace {

using Strings = std::vector<std::string>;

class ButtonLabels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        normal = FilePicture("bl_normal", 40, 20);
        pressed = FilePicture("bl_pressed", 40, 20);
    }
    Render::Texture* normal = nullptr;
    Render::Texture* pressed = nullptr;
};

TEST_F(ButtonLabels, TheLabelSitsAtTheCentreOfTheStatePictureUnlessPlacedLater)
{
    struct Case
    {
        const char* before;
        const char* after;
        IPoint textPosition;
    };
    const Case cases[] = {
        {"", "", {20, 10}},
        {"<textPosition x='3' y='4'/>", "", {20, 10}},
        {"", "<textPosition x='3' y='4'/>", {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + "|" + c.after);
        XmlText xml(std::string("<Button><position x='100' y='100'/><text>Go</text>") + c.before +
                    "<state normal='bl_normal' pressed='bl_pressed'/>" + c.after + "</Button>");
        GUI::SmoothButton b("b", xml.root());
        EXPECT_EQ(b.rectangle, IRect(100, 100, 40, 20));
        EXPECT_EQ(b.face.textPosition, c.textPosition);
        const GUI::CrossFadePicture::Entry& shown = b.face.picture->currentEntry;
        EXPECT_EQ(shown.texture, normal);
        EXPECT_TRUE(shown.hasLabel);
        EXPECT_EQ(shown.label, &b.text);
        EXPECT_EQ(shown.labelOffset, c.textPosition);
        // Without a pressed label of its own, the button's text is copied.
        EXPECT_EQ(b.face.pressedLabel.getSource(), b.text.getSource());
        EXPECT_FALSE(b.face.pressedLabel.getSource().empty());
    }
}

TEST_F(ButtonLabels, APressShowsThePressedLabelAndTheReleaseTheText)
{
    LiveLayer live("labels1");
    XmlText xml("<Button><position x='100' y='100'/><text>Go</text><textPressed>Gone</textPressed>"
                "<state normal='bl_normal' pressed='bl_pressed'/></Button>");
    auto* b = live.add(new GUI::SmoothButton("b", xml.root()));
    b->freeze = true;
    EXPECT_NE(b->face.pressedLabel.getSource(), b->text.getSource());

    live.down(110, 110);
    ASSERT_FALSE(b->face.picture->queue.empty());
    EXPECT_EQ(b->face.picture->queue.back().texture, pressed);
    EXPECT_EQ(b->face.picture->queue.back().label, &b->face.pressedLabel);
    live.up(110, 110);
    EXPECT_EQ(TakeReports(), (Strings{"b/down", "b/press"}));
    EXPECT_EQ(b->face.picture->targetTexture(), normal);
    EXPECT_EQ(b->face.picture->queue.back().label, &b->text);

    // "Disable" without a deactive picture shows the pressed one, with the
    // button's own text.
    b->AcceptMessage(Message("Disable"));
    EXPECT_EQ(b->face.picture->queue.back().texture, pressed);
    EXPECT_EQ(b->face.picture->queue.back().label, &b->text);
}

TEST_F(ButtonLabels, ALabelledButtonWithoutAPictureStillChangesItsLabel)
{
    // A "Button" makes its press, release, "Disable" and "Enable" changes
    // even without a texture: only the label is then shown.
    XmlText xml("<Button><position x='100' y='100'/><text>Go</text><state normal='bl_normal'/></Button>");
    GUI::SmoothButton b("b", xml.root());
    b.AcceptMessage(Message("Disable"));
    ASSERT_FALSE(b.face.picture->queue.empty());
    EXPECT_EQ(b.face.picture->queue.back().texture, nullptr);
    EXPECT_EQ(b.face.picture->queue.back().label, &b.text);

    // An "OldButton" accepts the pressed state through its label but skips
    // the change to the missing picture.
    XmlText oldXml("<OldButton><position x='100' y='100'/><text>Go</text><state normal='bl_normal'/></OldButton>");
    GUI::Button old("old", oldXml.root());
    EXPECT_TRUE(old.setState(GUI::Button::Pressed));
    // So is the active state, whose picture is missing too: nothing shown changes.
    old.AcceptMessage(Message("Active", 1));
    EXPECT_EQ(old.state, GUI::Button::Active);
    EXPECT_TRUE(old.face.picture->queue.empty());
    EXPECT_EQ(old.face.picture->currentEntry.texture, normal);
}

} // namespace
