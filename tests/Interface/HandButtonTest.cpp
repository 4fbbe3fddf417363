// The hand buttons and their list, held by a widget of a layer file and
// driven through the input state as window events deliver them; and the
// game's button widget with its press cooldown.
#include <gtest/gtest.h>

#include "InterfaceTestSupport.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/HandButtonWithBlick.h"
#include "Interface/MyGuiButton.h"

namespace {

using Strings = std::vector<std::string>;

// A glint button of 40 x 40 pictures "<id>", "<id>+", "<id>*".
std::string Button(const std::string& name, const std::string& id, int x, int y)
{
    // The position is the picture's centre, not its corner: a 40 x 40 button at 100 covers 80 to
    // 119. The strings are joined unescaped, so a name or id must hold no apostrophe, ampersand or
    // angle bracket.
    return "<button name='" + name + "'><texture normal='" + id + "' active='" + id + "+' pressed='" + id +
           "*'/><position x='" + std::to_string(x) + "' y='" + std::to_string(y) + "'/></button>";
}

std::string HostLayer(const std::string& buttons)
{
    // show() asks for the layer by the name "Hands" and for the widget by "host", so these two
    // names must stay in step with it.
    return "<Layers><Layer name='Hands'><Controls><ButtonHost name='host'>" + buttons +
           "</ButtonHost></Controls></Layer></Layers>";
}

void FileButtonPictures(const std::string& id, std::function<bool(int, int)> opaque = [](int, int) { return true; })
{
    // The three pictures share one shape, so the hover's outline does not shift when the button
    // swaps its normal picture for the active or pressed one.
    for (const char* suffix : {"", "+", "*"})
        FileShape(id + suffix, 40, 40, opaque);
}

class HandButtons : public ::testing::Test
{
protected:
    // Filed once for the suite, since the tests refer to these pictures by id. A test that needs
    // another shape files its own id, as "hbHalf" does, and leaves these alone.
    static void SetUpTestSuite()
    {
        FileButtonPictures("hbA");
        FileButtonPictures("hbB");
    }

    // The screen shows the host; its buttons are laid out once.
    void show(const std::string& buttons)
    {
        kit = std::make_unique<KitScreen>(HostLayer(buttons), "Hands");
        host = kit->widget<ButtonHost>("host");
        ASSERT_NE(host, nullptr);
        // The mouse is tested against the rectangle of the last layout, so a button must be laid
        // out before the first move or press reaches it.
        host->Draw();
    }
    HandButtonSimple* button(int index) const
    {
        // at() throws on an index past the end, and the cast gives null for a button of another
        // type. The pointer is borrowed and lives as long as the list holds the button.
        return dynamic_cast<HandButtonSimple*>(host->list.Buttons().at(std::size_t(index)).get());
    }
    static Render::Texture* picture(const std::string& id)
    {
        // The map hands out the same pointer for the same id, so comparing pointers tells which
        // picture a button shows.
        return Core::ResourceManagerImpl::Instance().textureMap().Get(id);
    }

    std::unique_ptr<KitScreen> kit;
    // Borrowed from the screen in kit, so it is good for as long as that screen stands.
    ButtonHost* host = nullptr;
};

TEST_F(HandButtons, AClickReportsDownPressUpAndSteersTheCursor)
{
    show(Button("A", "hbA", 100, 100));
    kit->move(100, 100);
    EXPECT_TRUE(button(0)->IsMouseOver());
    EXPECT_EQ(button(0)->GetTargetTexture(), picture("hbA+"));
    EXPECT_GE(kit->cursor.active, 1);
    kit->down(100, 100);
    EXPECT_EQ(button(0)->GetTargetTexture(), picture("hbA*"));
    EXPECT_EQ(kit->cursor.pressed, 1);
    kit->up(100, 100);
    // "down" is sent at the press; "press" and then "up" follow at a release over the button.
    EXPECT_EQ(TakeReports(), (Strings{"A/down", "A/press", "A/up"}));
    EXPECT_FALSE(button(0)->IsPressed());
    // The release leaves the mouse over the button, so it goes back to the active picture; the
    // normal one returns when the mouse moves off.
    EXPECT_EQ(button(0)->GetTargetTexture(), picture("hbA+"));
    kit->move(300, 300);
    EXPECT_EQ(button(0)->GetTargetTexture(), picture("hbA"));
}

TEST_F(HandButtons, APressOnOneButtonReleasedOnAnotherIsNoClickOfEither)
{
    show(Button("A", "hbA", 100, 100) + Button("B", "hbB", 200, 100));
    kit->down(100, 100);
    kit->up(200, 100);
    // A release away from A sends neither "press" nor "up" for it, yet still ends its held state.
    // B gets a release it had no press for and stays silent.
    EXPECT_EQ(TakeReports(), (Strings{"A/down"}));
    EXPECT_FALSE(button(0)->IsPressed());
    EXPECT_FALSE(button(1)->IsPressed());
    // Neither keeps a stale press: the next click on B is B's alone.
    kit->click(200, 100);
    EXPECT_EQ(TakeReports(), (Strings{"B/down", "B/press", "B/up"}));
}

TEST_F(HandButtons, AHeldPressThatLeavesAndComesBackStillClicks)
{
    show(Button("A", "hbA", 100, 100));
    // No move comes first, yet the press is taken. A button takes a press when it is hovered, so
    // the event must bring the hover along with it.
    kit->down(100, 100);
    kit->move(300, 300);
    // The picture follows both hover and press: away from the button it is the normal one even
    // while the press is held, and coming back shows the pressed one again.
    EXPECT_EQ(button(0)->GetTargetTexture(), picture("hbA"));
    kit->move(100, 100);
    EXPECT_EQ(button(0)->GetTargetTexture(), picture("hbA*")) << "still held: the pressed picture";
    kit->up(100, 100);
    EXPECT_EQ(TakeReports(), (Strings{"A/down", "A/press", "A/up"}));
}

TEST_F(HandButtons, OfTwoOverlappingButtonsOnlyTheFirstTakesTheMouse)
{
    // Both have the same centre and shape, so the order in the list alone decides which one gets
    // the mouse.
    show(Button("A", "hbA", 100, 100) + Button("B", "hbB", 100, 100));
    kit->move(100, 100);
    EXPECT_TRUE(button(0)->IsMouseOver());
    EXPECT_FALSE(button(1)->IsMouseOver());
    EXPECT_EQ(button(1)->GetTargetTexture(), picture("hbB"));
    kit->click(100, 100);
    EXPECT_EQ(TakeReports(), (Strings{"A/down", "A/press", "A/up"}));

    // Without a flag both are hovered, and the press still goes to the first only.
    host->list.MouseMove(IPoint(100, 100));
    // Needed for the checks below: if B were not hovered, its refusing the press would say nothing
    // about the list stopping at the first taker.
    ASSERT_TRUE(button(1)->IsMouseOver());
    EXPECT_TRUE(host->list.MouseDown(IPoint(100, 100)));
    EXPECT_TRUE(button(0)->IsPressed());
    EXPECT_FALSE(button(1)->IsPressed());
}

TEST_F(HandButtons, TheHoverTakesTheShownPicturesOpaquePixelsInsideTheHalfOpenRectangle)
{
    // Columns 0 to 29 are opaque. With the left edge at 80 the last opaque column on the screen is
    // 109.
    FileButtonPictures("hbHalf", [](int x, int) { return x < 30; });
    show(Button("A", "hbHalf", 100, 100));
    struct Case
    {
        int x, y;
        bool over;
    };
    // The 40 x 40 picture covers 80..119 both ways; x 110 and beyond is clear.
    for (const Case& c : {Case{80, 80, true}, Case{109, 119, true}, Case{110, 100, false}, Case{79, 100, false},
                          Case{100, 120, false}, Case{100, 79, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        kit->move(c.x, c.y);
        EXPECT_EQ(button(0)->IsMouseOver(), c.over);
    }
    // Laid out at half size the rectangle is 40..59 and the mouse is mapped
    // into the whole picture: its clear part begins at x 55.
    host->list.Layout(IPoint(0, 0), 0.5f);
    // A screen point goes back to the picture as (x - 40) / 0.5: 54 gives column 28, still opaque,
    // and 55 gives column 30, the first clear one. Nothing may draw the host in this loop, or its
    // own layout would replace the half-size one.
    for (const Case& c : {Case{40, 40, true}, Case{54, 59, true}, Case{55, 50, false}, Case{60, 50, false},
                          Case{50, 60, false}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " at half size");
        kit->move(c.x, c.y);
        EXPECT_EQ(button(0)->IsMouseOver(), c.over);
    }
}

TEST_F(HandButtons, APressIsTakenByTheLastHoverNotByThePointPressed)
{
    show(Button("A", "hbA", 100, 100));
    host->list.MouseMove(IPoint(100, 100));
    // The button is called directly with a point far outside it. The last move left it hovered,
    // and that state decides both the press and the release.
    EXPECT_TRUE(button(0)->MouseDown(IPoint(500, 500)));
    button(0)->MouseUp(IPoint(500, 500));
    EXPECT_EQ(TakeReports(), (Strings{"A/down", "A/press", "A/up"}));
    host->list.MouseMove(IPoint(500, 500));
    // The reverse: the point is right on the button but the last move left it, so the press is
    // refused and no report is queued.
    EXPECT_FALSE(button(0)->MouseDown(IPoint(100, 100)));
    EXPECT_TRUE(TakeReports().empty());
}

TEST_F(HandButtons, CheckPressAnswersWhetherTheReleaseCompletedAClick)
{
    show(Button("A", "hbA", 100, 100));
    HandButton& b = *button(0);
    host->list.MouseMove(IPoint(100, 100));
    // CheckPress() acts as a release as well as a question. Without a press before it, it answers
    // false and sends nothing, as the reports at the end show.
    EXPECT_FALSE(b.CheckPress(IPoint(100, 100))) << "never pressed";
    b.MouseDown(IPoint(100, 100));
    EXPECT_TRUE(b.CheckPress(IPoint(100, 100)));
    b.MouseDown(IPoint(100, 100));
    host->list.MouseMove(IPoint(500, 500));
    // The second press is dropped without "press" or "up", which is why the reports below end with
    // a lone "A/down".
    EXPECT_FALSE(b.CheckPress(IPoint(500, 500))) << "released elsewhere";
    EXPECT_FALSE(b.IsPressed());
    EXPECT_EQ(TakeReports(), (Strings{"A/down", "A/press", "A/up", "A/down"}));
}

TEST(HandButtonLayout, TheScreenRectangleIsOffsetPlusTheTruncatedScaledPicture)
{
    ShapeTexture square(21, 21);
    // Half of 21 is taken as 10 in whole numbers, which puts the corner at -5. The button keeps
    // pointers to the picture, so the picture is declared first and outlives it.
    HandButtonSimple b("b", nullptr, IPoint(5, 5), &square, &square, &square);
    EXPECT_EQ(b.GetSize(), IPoint(21, 21));
    // The corner is (5 - 10, 5 - 10); 1.5 x -5 truncates toward zero to -7.
    b.Layout(IPoint(100, 200), 1.5f);
    // 100 - 7 is 93 and 200 - 7 is 193; the size 21 x 1.5 = 31.5 is cut to 31. Rounding down
    // instead would turn -7.5 into -8 and give 92 and 192.
    EXPECT_EQ(b.GetScreenRect(), IRect(93, 193, 31, 31));
    b.Layout(IPoint(0, 0), 1.0f);
    EXPECT_EQ(b.GetScreenRect(), IRect(-5, -5, 21, 21));

    b.SetVisible(false);
    // Laying out a hidden button empties its rectangle. An empty half-open rectangle does not hold
    // even its own corner (0, 0), so the flag stays false for whatever comes next.
    b.Layout(IPoint(0, 0), 1.0f);
    EXPECT_EQ(b.GetScreenRect(), IRect(0, 0, 0, 0));
    bool taken = false;
    b.MouseMove(IPoint(0, 0), &taken);
    EXPECT_FALSE(taken);
    EXPECT_FALSE(b.MouseDown(IPoint(0, 0)));
}

TEST(HandButtonLayout, AButtonWithoutPicturesIsLoggedAndHasNoSize)
{
    // Made before the button, so that a message from the constructor is caught too.
    GlobalLogCapture log;
    HandButtonSimple b("bare", nullptr, IPoint(5, 5), nullptr, nullptr, nullptr);
    EXPECT_EQ(b.GetSize(), IPoint(0, 0));
    b.Layout(IPoint(0, 0), 1.0f);
    // The mouse is right on the button's position, but a picture size of 0 x 0 leaves no point
    // inside.
    b.MouseMove(IPoint(5, 5), nullptr);
    EXPECT_FALSE(b.IsMouseOver());
    EXPECT_NE(log.logged().find("bare"), std::string::npos) << log.logged();
}

TEST(HandButtonListOperations, NamesSelectTheFirstButtonAndShowClearsEveryHover)
{
    ShapeTexture square(20, 20);
    auto make = [&](const std::string& name, IPoint at) {
        return std::make_shared<HandButtonSimple>(name, nullptr, at, &square, &square, &square);
    };
    HandButtonList list;
    // Same name and same place on purpose: only the order of Add() can tell the two apart.
    auto first = make("twin", IPoint(50, 50));
    auto second = make("twin", IPoint(50, 50));
    list.Add(first);
    list.Add(second);
    list.Add(make("other", IPoint(200, 200)));
    EXPECT_EQ(list.Size(), 3);
    EXPECT_EQ(list.Find("twin"), first);
    EXPECT_EQ(list.Find("none"), nullptr);

    list.SetPosition("twin", IPoint(55, 55));
    // An unknown name is passed over: neither twin ends up at (1, 1).
    list.SetPosition("none", IPoint(1, 1));
    EXPECT_EQ(first->GetPosition(), IPoint(55, 55));
    EXPECT_EQ(second->GetPosition(), IPoint(50, 50));

    // The first now covers 45 to 64 and the second 40 to 59, so the point (50, 50) lies in both.
    list.Layout(IPoint(0, 0), 1.0f);
    list.MouseMove(IPoint(50, 50));
    ASSERT_TRUE(first->IsMouseOver());
    ASSERT_TRUE(second->IsMouseOver());
    list.Show();
    EXPECT_FALSE(first->IsMouseOver());
    EXPECT_FALSE(second->IsMouseOver());

    // The second button is watched because the test can let go of it; the first is still held by a
    // variable here and would outlive Clear().
    std::weak_ptr<HandButton> watched = second;
    second.reset();
    list.Clear();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_TRUE(watched.expired()) << "the list was its last holder";
}

TEST(GlintButtonLoad, BothReadersBuildTheSameButton)
{
    FileButtonPictures("hbLoad");
    const std::string text = "<Eye name='eye'><texture normal='hbLoad' active='hbLoad+' pressed='hbLoad*'/>"
                             "<position x='30' y='-40'/></Eye>";
    TiXmlDocument doc;
    doc.Parse(text.c_str());
    XmlText rapid(text);
    // The type of the root element picks the overload of Load(), one for each XML reader; both get
    // the same text.
    const std::shared_ptr<HandButtonWithBlick> buttons[] = {HandButtonWithBlick::Load(doc.RootElement()),
                                                             HandButtonWithBlick::Load(rapid.root())};
    for (const auto& b : buttons) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetName(), "eye");
        EXPECT_EQ(b->GetPosition(), IPoint(30, -40));
        EXPECT_EQ(b->GetTargetTexture(), Core::ResourceManagerImpl::Instance().textureMap().Get("hbLoad"));
        // The active and pressed pictures show under the mouse and on a press.
        b->Layout(IPoint(0, 0), 1.0f);
        // The hover has to come before the press, or MouseDown() would be refused and the picture
        // would stay the normal one.
        b->MouseMove(IPoint(30, -40), nullptr);
        EXPECT_EQ(b->GetTargetTexture(), Core::ResourceManagerImpl::Instance().textureMap().Get("hbLoad+"));
        b->MouseDown(IPoint(30, -40));
        EXPECT_EQ(b->GetTargetTexture(), Core::ResourceManagerImpl::Instance().textureMap().Get("hbLoad*"));
    }
    // The presses above queued reports that no one took; they must not reach the next test.
    Core::messageManager.ClearAll();
}

// A screen with one game button "ok" of 20 x 20 at (100, 100).
std::unique_ptr<KitScreen> GameButtonScreen()
{
    FilePicture("mbN", 20, 20);
    FilePicture("mbA", 20, 20);
    FilePicture("mbP", 20, 20);
    return std::make_unique<KitScreen>("<Layers><Layer name='Buttons'><Controls><MyButton name='ok' freeze='true'>"
                                       "<position x='100' y='100'/><state normal='mbN' active='mbA' pressed='mbP'/>"
                                       "</MyButton></Controls></Layer></Layers>",
                                       "Buttons");
}

TEST(GameButton, APressWithinThreeTenthsOfASecondOfTheLastIsRefused)
{
    auto screen = GameButtonScreen();
    KitScreen& kit = *screen;
    ASSERT_NE(kit.widget<MyGuiButton>("ok"), nullptr);
    // One gap on each side of 0.3 s. A refused press sends nothing, not even "down".
    const struct
    {
        float gap;
        Strings second;
    } cases[] = {{0.2f, {}}, {0.35f, {"ok/down", "ok/press"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        // Lets the cooldown left by the previous case run out, so that the first click of this one
        // counts.
        kit.update(1.0f);
        kit.click(105, 105);
        EXPECT_EQ(TakeReports(), (Strings{"ok/down", "ok/press"}));
        kit.update(c.gap);
        kit.click(105, 105);
        EXPECT_EQ(TakeReports(), c.second);
    }
}

TEST(GameButton, APressElsewhereDoesNotRefuseTheNextOnTheButton)
{
    auto screen = GameButtonScreen();
    KitScreen& kit = *screen;
    kit.update(1.0f);
    kit.click(300, 300);
    // Well inside the cooldown: had the click at (300, 300) started it, the next one would be
    // refused.
    kit.update(0.1f);
    kit.click(105, 105);
    EXPECT_EQ(TakeReports(), (Strings{"ok/down", "ok/press"}));
}

} // namespace
