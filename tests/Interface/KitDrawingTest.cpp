// What the kit's widgets put on the screen, read back from the headless
// device: the check box's pictures, the random texture's chosen picture,
// and the list box's rows, fonts, glow and slide.
#include <gtest/gtest.h>

#include <cmath>

#include "App/GameTypeCreators.h"
#include "InterfaceTestSupport.h"
#include "Interface/CheckBox.h"
#include "Interface/ListBox.h"
#include "Interface/RandomTexture.h"
#include "math/Random.h"

namespace {

class KitDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        clear();
    }
    void TearDown() override
    {
        // The message queue is global, so reports that the widgets left in it would otherwise
        // reach the next test.
        Core::messageManager.ClearAll();
        DeviceTest::TearDown();
    }
    static Render::Texture* Solid(const std::string& id, int w, int h, uint32_t argb)
    {
        return FileDevicePicture(*dev, id, w, h, [argb](int, int) { return argb; });
    }
    // Reads the red channel alone, which is enough for grey pictures; the coloured ones are
    // compared as whole Rgb values.
    static int grey(int x, int y) { return pixel(x, y).r; }
};

TEST_F(KitDrawing, TheTickShowsOverTheBoxOnlyWhileTickedAndAnIncompleteBoxShowsNothing)
{
    Solid("kd-box", 40, 40, 0xFF606060u);
    Solid("kd-tick", 20, 20, 0xFFFFFFFFu);
    const std::string textures = "<texture tickNormal='kd-tick' tickActive='kd-tick' boxNormal='kd-box' "
                                 "boxActive='kd-box'/>";
    XmlText xml("<CheckBoxTarvesh><position x='100' y='100'/><text id='kdCaption'/>" + textures +
                "</CheckBoxTarvesh>");
    CheckBox box("cb", xml.root());
    box.DrawTree();
    // The box covers 100 to 140 both ways and the tick 100 to 120, so (110, 110) lies in both
    // pictures and (130, 130) in the box alone.
    EXPECT_NEAR(grey(110, 110), 0x60, 2);
    EXPECT_NEAR(grey(130, 130), 0x60, 2);
    box.AcceptMessage(Message("SetState", "1"));
    clear();
    box.DrawTree();
    EXPECT_NEAR(grey(110, 110), 255, 2) << "the tick at the box's corner";
    EXPECT_NEAR(grey(130, 130), 0x60, 2);

    // This one has all its pictures and starts ticked but lacks the "text" element, and that is
    // enough to keep everything off the screen.
    XmlText incomplete("<CheckBoxTarvesh default='true'><position x='100' y='100'/>" + textures +
                       "</CheckBoxTarvesh>");
    CheckBox broken("cb", incomplete.root());
    clear();
    broken.DrawTree();
    EXPECT_EQ(grey(110, 110), 0);
}

TEST_F(KitDrawing, TheRandomTextureDrawsItsCurrentPictureAtThatPicturesCorner)
{
    Solid("kd-red", 10, 10, 0xFFFF0000u);
    Solid("kd-green", 10, 10, 0xFF00FF00u);
    Solid("kd-blue", 10, 10, 0xFF0000FFu);
    XmlText xml("<RandomTexture name='pic'><textures><texture id='kd-red' x='100' y='100'/>"
                "<texture id='kd-green' x='200' y='100'/><texture id='kd-blue' x='300'/></textures>"
                "</RandomTexture>");
    std::unique_ptr<GUI::Widget> widget(CreateGameWidget<RandomTexture>(xml.root()));
    auto* pic = static_cast<RandomTexture*>(widget.get());
    const Rgb colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    // The third texture gives no y, which reads as 0.
    const IPoint corners[] = {IPoint(100, 100), IPoint(200, 100), IPoint(300, 0)};
    for (int shown = 0; shown < 3; ++shown) {
        SCOPED_TRACE(shown);
        // Set by hand, so the test does not depend on which picture the random choice picked.
        pic->current = shown;
        clear();
        pic->DrawTree();
        for (int i = 0; i < 3; ++i)
        {
            // The probe is the middle of a 10 x 10 picture. All three places are read each round,
            // so a picture that should be hidden shows up as a failure.
            const Rgb want = i == shown ? colours[i] : Rgb{0, 0, 0};
            EXPECT_EQ(Rgb(pixel(corners[i].x + 5, corners[i].y + 5)), want) << "picture " << i;
        }
    }
}

class ListBoxDrawing : public KitDrawing
{
protected:
    static void SetUpTestSuite()
    {
        // This static function hides the base's, and gtest calls only this one, so the base's
        // set-up has to be called by name, before the fonts are registered.
        KitDrawing::SetUpTestSuite();
        RegisterBlockFont("kd-normal", 255);
        RegisterBlockFont("kd-active", 100);
    }
    // Rows of 40 from (500, 600) down, glowing between 0.2 and 0.8 at 1 rad/s.
    void SetUp() override
    {
        KitDrawing::SetUp();
        XmlText xml("<ListBoxTarvesh numOfItems='3' step='40' changeTime='1'><position x='500' y='600'/>"
                    "<font normal='kd-normal' active='kd-active'/>"
                    "<glow minAlpha='0.2' maxAlpha='0.8' frequency='1'/></ListBoxTarvesh>");
        list = std::make_unique<ListBox>("list", xml.root());
        // Four items for three rows leave one out of sight for the scroll to bring in. "AA" is
        // then made current, which puts it in the second row.
        for (const char* item : {"A", "AA", "AAA", "AAAA"})
            list->AcceptMessage(Message("Add", item));
        list->AcceptMessage(Message("Set", "AA"));
    }
    // The grey level in the middle of the glyph row drawn at y.
    static int row(int y) { return grey(500, y + 8); }

    std::unique_ptr<ListBox> list;
};

TEST_F(ListBoxDrawing, StillRowsGoDownByTheStepTheCurrentOneInItsFontWithAPulsingGlow)
{
    const float pi = 3.14159265f;
    const struct
    {
        // The glow's alpha follows a sine around 0.5 with a swing of 0.3, and adds that share of
        // the active font's grey of 100. At 1.5 pi the sine is -1, so 100 + 0.2 * 100 = 120; at
        // 0.5 pi it is 1, giving 180; at pi it is 0, giving 150.
        float clock;
        int currentGrey;
    } cases[] = {{1.5f * pi, 120}, {0.5f * pi, 180}, {pi, 150}};
    float clock = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        // Update takes a step, not a time, so the difference is passed; from 1.5 pi to 0.5 pi that
        // step is negative.
        list->Update(c.clock - clock);
        clock = c.clock;
        clear();
        list->DrawTree();
        EXPECT_NEAR(row(600), 255, 2);
        EXPECT_NEAR(row(560), c.currentGrey, 3) << "active font, plus the glow added";
        EXPECT_NEAR(row(520), 255, 2);
        EXPECT_EQ(row(480), 0) << "only three rows show";
    }
}

TEST_F(ListBoxDrawing, AScrollSlidesTheRowsUpAndFadesTheRowLeaving)
{
    list->AcceptMessage(Message("ScrollDown"));
    // Half of the change time of 1 s moves the rows by half of the step of 40, so each one stands
    // 20 higher than in the still list.
    list->Update(0.5f);
    ASSERT_NEAR(list->offset, 20.0f, 1e-3);
    clear();
    list->DrawTree();
    // Rows "A" to "AAAA" from y 620 down: the first leaving faded, the third
    // a full row where the still list had a gap.
    EXPECT_NEAR(row(620), int(std::lround(255 * list->alphaFrom)), 3);
    EXPECT_NEAR(row(540), 255, 2);
    EXPECT_EQ(grey(500, 525), 0);
    // The fourth item comes in at 620 - 3 * 40 = 500. The normal font is 255 on black, so the grey
    // read back is 255 times the row's alpha.
    EXPECT_NEAR(row(500), int(std::lround(255 * list->alphaTo)), 3);
}

} // namespace
