// The board's hints as the desk and its customers carry them out: the
// flames of a paid hint and the pictures they bring, the magnet with its
// target, needle, closing and cursor, the magnet's points, the arrow of its
// tutorial, the photo hint's pictures and the idle glitter.
#include <cmath>

#include "Core/InputState.h"
#include "CustomerTestSupport.h"
#include "Menus/MyCursor.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// Alpha is the top byte, followed by red, green and blue: opaque pure red.
const uint32_t kRed = 0xFFFF0000u;

// Sets up a loaded desk with three places, a small effect library of its own and a clean mouse.
// Screen and board points coincide here, so an item at (100, 100) is also looked for at that
// pixel.
class Hints : public CustomerTest
{
protected:
    void SetUp() override
    {
        CustomerTest::SetUp();
        // The observer is a global, so the previous one is kept and put back in TearDown; the one
        // made here lives no longer than the test.
        savedObserver_ = Core::effectObserver;
        observer_ = std::make_unique<Core::EffectObserver>();
        Core::effectObserver = observer_.get();
        // The library is shared by the whole program. Clearing it leaves just the effects named
        // below, so a test can also take them away again.
        EffectLibrary::Instance().clear();
        std::string effects = "<Effects version='2'>";
        for (const char* name : {"ArtefactFlame", "FindTermo", "Magnet", "MagnetEnd", "glitter"})
            effects += std::string("<Effect name='") + name +
                       "'><ParticleSystem name='s' numOfParticles='2' lifeInitial='1' startTime='1'/></Effect>";
        write("effects.xml", effects + "</Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml("effects.xml", "Hints"));
        WritePicture(*dev, "Textures/ISpy/red.png", 20, 20, [](int, int) { return kRed; });
        // The level widget whose effects the flames join; the layer's
        // "ISpyField" stays the fixture's recording stand-in.
        levelWidget = std::make_unique<ISpyWidget>("ISpyField");
        // With the client area as large as the screen, mouse points need no scaling.
        Core::inputState.reset();
        Core::inputState.setClientSize(kScreenWidth, kScreenHeight);

        description = std::make_unique<PictureXml>(
            "<Desk><Customers texID='p'>"
            "<Customer x='10' y='100'><Text x='60' y='80'/></Customer>"
            "<Customer x='10' y='300'><Text x='60' y='80'/></Customer>"
            "<Customer x='10' y='500'><Text x='60' y='80'/></Customer></Customers><Faces/></Desk>");
        board.desk.Load(description->root(), &board);
        board.desk.AcceptMessage(Message("StartDesk", 0));
        // These three are globals that one test would otherwise pass on to the next. 90 degrees is
        // the needle pointing down from the mouse.
        magnetNeedleAngle = 90.0f;
        magnetTargetChosen = false;
        magnetMouseOverTarget = false;
    }
    void TearDown() override
    {
        // The widget and the level drop their contents first, while the effect library and the
        // observer they were used with are still in place.
        levelWidget.reset();
        board.ClearLevel();
        EffectLibrary::Instance().clear();
        Core::effectObserver = savedObserver_;
        observer_.reset();
        Core::inputState.reset();
        CustomerTest::TearDown();
    }

    // A findable item of the red 20 x 20 picture at (x, y) on the board.
    ISpyItemPtr redItem(const std::string& objectId, int x = 0, int y = 0)
    {
        // The picture is 20 x 20, so an item without hit points of its own has its middle, and
        // with it its one magnet point, 10 to the right of and 10 above (x, y).
        PictureXml element("<picture textureId='red' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
                           "' objectId='" + objectId + "'><text1 value='" + objectId + "'/></picture>");
        return ISpyItemPtr(new ISpyPurchase(element.root(), &board));
    }
    ItemRequest wanting(const std::vector<ISpyItemPtr>& items)
    {
        // Every item gets a text of its own, so the two lists of the request have the same length.
        ItemRequest request;
        request.items = items;
        for (std::size_t i = 0; i < items.size(); ++i)
            request.texts.push_back(std::to_string(i + 1) + " left");
        return request;
    }
    // The places started in the first wave and waiting once the level runs.
    void seat(const std::vector<ItemRequest>& requests)
    {
        // The customers are started while the level is idle and become waiting only after it
        // plays. The desk has three places, so at most three requests may be given; place i gets
        // request i.
        LevelState = LevelState::Idle;
        for (std::size_t i = 0; i < requests.size(); ++i)
            board.desk.customers[i]->Start(nullptr, requests[i]);
        LevelState = LevelState::Playing;
        board.desk.Update(0.6f);
        for (std::size_t i = 0; i < requests.size(); ++i)
            ASSERT_EQ(CustomerWaiting, board.desk.customers[i]->state);
    }
    void updates(float seconds, float dt = 0.05f)
    {
        // The bound lies half a step short of the end, so rounding in t can neither add nor lose a
        // step: 0.5 s at 0.05 makes exactly ten. Just the desk is updated, not the board or the
        // level widget.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            board.desk.Update(dt);
    }
    // The mouse at a screen point, y up.
    static void mouseAt(int x, int y) { Core::inputState.OnMouse(x, kScreenHeight - 1 - y); }

    std::vector<Message> runEffects(const std::string& name) const
    {
        std::vector<Message> found;
        // The messages are const here, so the variables are read from a copy.
        for (const Message& m : board.received)
            if (m.is("RunEffect") && Message(m).getVariables().getString("effName") == name)
                found.push_back(m);
        return found;
    }
    // Counts finished effects as well, for as long as the container keeps them.
    int effectsNamed(const EffectsContainer& container, const std::string& name) const
    {
        int n = 0;
        for (const auto& proxy : container.proxies())
            n += proxy->name == name ? 1 : 0;
        return n;
    }

    std::unique_ptr<ISpyWidget> levelWidget;
    std::unique_ptr<PictureXml> description;
    MyCursor cursor;

private:
    Core::EffectObserver* savedObserver_ = nullptr;
    std::unique_ptr<Core::EffectObserver> observer_;
};

// One "Hint" message costs a single hint, however many customers it serves, and the time of each
// picture does not start before its flame has landed.
TEST_F(Hints, APaidHintSendsAFlameToEachWaitingCustomerAndItsPictureFollows)
{
    seat({wanting({redItem("a")}), wanting({redItem("b")})});
    state.info.setLocalInt("HintsCount", 2);
    board.AcceptMessage(Message("Hint"));
    EXPECT_EQ(1, state.info.getLocalInt("HintsCount", 0));
    Customer& first = *board.desk.customers[0];
    Customer& second = *board.desk.customers[1];
    EXPECT_EQ(2, effectsNamed(levelWidget->effects, "ArtefactFlame"));
    ASSERT_NE(nullptr, first.flame);
    EXPECT_EQ(FPoint(772.0f, 17.0f), first.flame->getPosition()) << "from the hint jar";
    EXPECT_FALSE(board.desk.customers[2]->flameTime > 0.0f) << "a free place gets none";

    // Half way the flames fly level with their bubbles; the hint waits.
    updates(0.5f);
    EXPECT_NEAR(400.0f, first.flame->getPosition().x, 0.5f);
    EXPECT_NEAR(130.0f, first.flame->getPosition().y, 0.5f);
    EXPECT_NEAR(330.0f, second.flame->getPosition().y, 0.5f);
    EXPECT_EQ(10.0f, first.hintTime);
    EXPECT_TRUE(runEffects("FindTermo").empty());

    // This brings the flight to 0.95 s and the next call to 1.05 s, so the landing is pinned to
    // about one second.
    updates(0.45f);
    EXPECT_TRUE(runEffects("FindTermo").empty()) << "0.95 s";
    updates(0.1f);
    const std::vector<Message> landed = runEffects("FindTermo");
    // Must stop the test when it fails, as both entries are read by index below.
    ASSERT_EQ(2u, landed.size());
    EXPECT_EQ(IPoint(-35, 130), Message(landed[0]).getVariables().getPoint("effPos"));
    // The landing height follows the place: 100 gives 130 for the first customer and 300 gives 330
    // for the second.
    EXPECT_EQ(IPoint(-35, 330), Message(landed[1]).getVariables().getPoint("effPos"));
    EXPECT_EQ(nullptr, first.flame);

    // The label gives way to the picture, and a second hint finds both busy.
    updates(1.0f);
    EXPECT_EQ(0.0f, first.LabelAlpha());
    // The hint's 10 seconds began with the landing, about one second ago; the margin allows for
    // the frame in which the flame came down.
    EXPECT_NEAR(9.0f, second.hintTime, 0.11f);
    board.AcceptMessage(Message("Hint"));
    // The two landed flames are still in the container, which this test never updates, so a count
    // of 2 means that no new one was sent.
    EXPECT_EQ(2, effectsNamed(levelWidget->effects, "ArtefactFlame"));

    // A find ends the hint within half a second.
    ASSERT_TRUE(first.OnMouseDown(IPoint(-1, -1), true));
    // The remaining time is cut from about 9 seconds to half a second, so the picture can still go
    // out gently.
    EXPECT_EQ(0.5f, first.hintTime);
    updates(0.5f);
    EXPECT_EQ(0.0f, first.hintTime);
}

TEST_F(Hints, WithoutTheFlameInTheDataThePictureShowsAtOnceAndNothingLands)
{
    // The library has to be emptied before the hint is used, since that is when the flame would be
    // created.
    EffectLibrary::Instance().clear();
    seat({wanting({redItem("a")})});
    Customer& customer = *board.desk.customers[0];
    state.info.setLocalInt("HintsCount", 1);
    board.AcceptMessage(Message("Hint"));
    ASSERT_EQ(nullptr, customer.flame);
    updates(1.1f);
    // 10 - 1.1 = 8.9. Had the time waited for a flame of one second, about 9.9 would be left.
    EXPECT_NEAR(8.9f, customer.hintTime, 0.06f) << "the picture's time runs from the start";
    EXPECT_EQ(0.0f, customer.LabelAlpha());
    EXPECT_TRUE(runEffects("FindTermo").empty()) << "no flame, no landing";
}

TEST_F(Hints, AHintWithoutHintsLeftSendsNoFlame)
{
    seat({wanting({redItem("a")})});
    state.info.setLocalInt("HintsCount", 0);
    board.AcceptMessage(Message("Hint"));
    // The hint is refused as a whole: neither the picture's time nor a flame is started.
    EXPECT_EQ(0.0f, board.desk.customers[0]->hintTime);
    EXPECT_EQ(0, effectsNamed(levelWidget->effects, "ArtefactFlame"));
}

TEST_F(Hints, TheMagnetEndsWithTheFindOfItsOnlyCustomer)
{
    // Two items are asked for, so the customer still wants one after the find and it is the find
    // itself that ends the magnet.
    seat({wanting({redItem("a"), redItem("b", 100, 0)})});
    Customer& customer = *board.desk.customers[0];
    board.AcceptMessage(Message("TermoHint"));
    EXPECT_EQ(6, cursor.GetCursorType());
    EXPECT_TRUE(customer.magnetOn);
    EXPECT_EQ(20.0f, customer.magnetTime);
    // The state runs from 0 for off through 1 for on to 2 for closing, and back to 0 when the
    // closing effect has played.
    EXPECT_EQ(1, board.desk.magnetState);
    updates(0.1f);
    EXPECT_TRUE(magnetTargetChosen);
    EXPECT_EQ(6, cursor.GetCursorType());

    // One find, and the magnet has done its work for this customer.
    ASSERT_TRUE(customer.OnMouseDown(IPoint(-1, -1), true));
    EXPECT_FALSE(customer.magnetOn);
    EXPECT_FALSE(magnetTargetChosen);
    // The find switches the customer's magnet off at once, but the desk notices it in its next
    // update and only then starts to close.
    board.desk.Update(0.05f);
    EXPECT_EQ(2, board.desk.magnetState);
    EXPECT_EQ(1, effectsNamed(board.desk.magnetEffects, "MagnetEnd"));
    // The tests have no sound files, so the line logged for the missing sample serves as proof
    // that the sound was asked for, and how often.
    EXPECT_EQ(1, GlobalLogCapture::count(logged(), "Sample not found: ISpyTermoHint"));
    updates(0.7f);
    EXPECT_EQ(6, cursor.GetCursorType()) << "the closing effect plays first";
    // 0.85 s after the closing began the magnet is gone and the normal cursor is back; at 0.7 s it
    // was not.
    updates(0.15f);
    EXPECT_EQ(0, board.desk.magnetState);
    EXPECT_EQ(0, cursor.GetCursorType());
    EXPECT_EQ(1, GlobalLogCapture::count(logged(), "Sample not found: ISpyTermoHint"));
}

TEST_F(Hints, TheMagnetEffectStartsOnceAsTheMouseEntersTheTargetAndStopsAsItLeaves)
{
    seat({wanting({redItem("a", 200, 200)})});
    ISpyItemPtr target = board.desk.customers[0]->request.items.front();
    board.AcceptMessage(Message("TermoHint"));
    // The mouse starts well away from the item, so that the later move is a real entry.
    mouseAt(600, 600);
    updates(0.2f);
    ASSERT_TRUE(magnetTargetChosen);
    EXPECT_EQ(IPoint(210, 210), board.desk.magnetTarget) << "the item's middle, its one hint point";
    EXPECT_EQ(0, effectsNamed(board.desk.magnetEffects, "Magnet"));

    mouseAt(205, 212);
    // The mouse rests on the target for six updates, yet one effect exists: it is started by the
    // entry and not by the stay.
    updates(0.3f);
    EXPECT_TRUE(magnetMouseOverTarget);
    EXPECT_EQ(1, effectsNamed(board.desk.magnetEffects, "Magnet"));
    // The direction of the tremble is left open; just its length of 0.6 is fixed.
    EXPECT_NEAR(0.6f, std::hypot(target->drawOffset.x, target->drawOffset.y), 1e-4f) << "the item trembles";

    mouseAt(600, 600);
    updates(0.1f);
    EXPECT_FALSE(magnetMouseOverTarget);
    ASSERT_EQ(1, effectsNamed(board.desk.magnetEffects, "Magnet"));
    // On leaving, the effect is told to finish but its entry stays in the container, so the count
    // below remains 1.
    EXPECT_TRUE(board.desk.magnetEffects.proxies().back()->effect->isFinished());
    updates(0.2f);
    EXPECT_EQ(1, effectsNamed(board.desk.magnetEffects, "Magnet"));
}

// From 170 to -170 is 20 degrees through 180 but 340 the other way. The needle is therefore first
// carried over to -190, the same direction, and then climbs towards -170.
TEST_F(Hints, TheNeedleTurnsTheShortWayRound)
{
    seat({wanting({redItem("a")})});
    board.AcceptMessage(Message("TermoHint"));
    // A target at -170 degrees from the mouse, with the needle at 170.
    magnetTargetChosen = true;
    mouseAt(500, 400);
    const float radians = -170.0f * 3.1415927f / 180.0f;
    // Rounded to whole pixels this is the point (205, 348), 295 to the left of the mouse and 52
    // below it; the rounding is why targetAngle is compared with a margin.
    board.desk.magnetTarget = IPoint(500 + int(std::lround(300.0f * std::cos(radians))),
                                     400 + int(std::lround(300.0f * std::sin(radians))));
    magnetNeedleAngle = 170.0f;
    board.desk.Update(0.01f);
    EXPECT_NEAR(-170.0f, board.desk.targetAngle, 0.2f);
    // A step is 0.72 degrees, and 0.01 s holds ten of them.
    EXPECT_NEAR(-190.0f + 7.2f, magnetNeedleAngle, 1e-3f) << "ten steps up from -190";
    // Ten more frames allow 72 degrees where 12.8 are left, so the needle arrives and stays within
    // about one step of the target.
    updates(0.1f, 0.01f);
    EXPECT_NEAR(board.desk.targetAngle, magnetNeedleAngle, 0.8f);
}

// The points are collected in the order of the request, leaving out the item passed in. An item
// with hit points gives those, and one without gives its middle.
TEST_F(Hints, TheMagnetsPointsAndItsTargetItem)
{
    ISpyItemPtr a = redItem("a", 0, 0), b = redItem("b", 100, 50), c = redItem("c", 300, 0);
    a->hitPoints = {IPoint(1, 1), IPoint(5, 5)};
    auto customer = place();
    arrive(*customer, wanting({a, b, c}));
    // An empty list yields (0, 0), which a caller cannot tell from a real point there.
    EXPECT_EQ(IPoint(0, 0), customer->NearestMagnetPoint(IPoint(50, 50))) << "no points yet";

    customer->AddMagnetPoints(b);
    EXPECT_EQ((std::list<IPoint>{IPoint(1, 1), IPoint(5, 5), IPoint(310, 10)}), customer->magnetPoints);
    // From (50, 50) the point (5, 5) is about 64 away, (1, 1) about 69 and (310, 10) more than
    // 260.
    EXPECT_EQ(IPoint(5, 5), customer->NearestMagnetPoint(IPoint(50, 50)));
    customer->magnetPoints.push_back(IPoint(5, 5));
    customer->magnetPoints.push_back(IPoint(9, 1));
    // (5, 5) and (9, 1) both lie 2 across and 2 up or down from (7, 3), so the order in the list
    // decides.
    EXPECT_EQ(IPoint(5, 5), customer->NearestMagnetPoint(IPoint(7, 3))) << "the earlier of equals";

    // Items that left their place give no points and are not the target.
    EXPECT_EQ(a, customer->FirstPlacedItem());
    // The message sends the item flying to the customer; from then on it no longer counts as lying
    // in its place.
    a->OnMessage([] {
        Message fly("FindPurchase");
        fly.getVariables().setPoint("pos", IPoint(160, 280));
        return fly;
    }());
    EXPECT_EQ(b, customer->FirstPlacedItem());
    customer->magnetPoints.clear();
    // An empty pointer leaves no item out, so b now gives its middle too, while a is missing
    // because it has left.
    customer->AddMagnetPoints(ISpyItemPtr());
    EXPECT_EQ((std::list<IPoint>{IPoint(110, 60), IPoint(310, 10)}), customer->magnetPoints);
}

TEST_F(Hints, TheArrowGrowsTwentyPiecesASecondAndItsBrightPieceRunsAlong)
{
    FileDevicePictureAs(*dev, "BoardHints", "M_Arrow", 6, 10, [](int, int) { return kRed; });
    MagnetArrow arrow;
    EXPECT_LT(arrow.time, 0.0f);
    mouseAt(100, 100);
    const IPoint target(100, 300); // 200 away: twenty pieces at most
    // A quarter of a second at twenty pieces a second gives the five pieces below, and the
    // picture's height of 10 is the length of one.
    arrow.Update(0.25f, target);
    EXPECT_EQ(10.0f, arrow.segmentLength);
    EXPECT_EQ(5, arrow.count);
    // 0.24 s (from -0.01) at 3.5 pieces a second per piece of a short arrow.
    EXPECT_EQ(4, arrow.highlight);
    for (int i = 0; i < 4; ++i)
        arrow.Update(0.25f, target);
    // After 1.25 s the growth alone would give 25 pieces, but the distance has room for 20.
    EXPECT_EQ(20, arrow.count);
    EXPECT_EQ(100.0f, arrow.grown) << "fully grown";
    // The loop ends after two seconds at the latest, so an arrow whose bright piece never starts
    // again fails the check and does not hang the test.
    for (int i = 0; i < 40 && arrow.highlight != 0; ++i)
        arrow.Update(0.05f, target);
    EXPECT_EQ(0, arrow.highlight) << "the bright piece starts again at the mouse";
}

TEST_F(Hints, TheArrowDrawsItsPiecesUpToTheTargetAndTheBrightOneOverThem)
{
    // Half-bright pieces 6 wide and 10 long: drawn once they show 128, the
    // bright piece drawn again on top of one of them shows 255.
    Render::Texture* piece = FileDevicePicture(*dev, "test.arrow", 6, 10, [](int, int) { return 0xFF800000u; });
    // The fields are set by hand and Update is not called, so each row tests the drawing alone.
    struct ArrowCase
    {
        const char* what;
        IPoint to;             // screen point of the target
        int count, highlight;
        float time;
        std::vector<int> rows; // grey at the middle of pieces 0, 1, 2 and 3 along the arrow
    };
    const std::vector<ArrowCase> cases = {
        {"three pieces up, the second bright", IPoint(300, 340), 3, 1, 0.1f, {128, 255, 128, 0}},
        {"no piece grown yet: the bright one alone at the mouse", IPoint(300, 340), 0, 0, 0.0f, {128, 0, 0, 0}},
        {"before its first update", IPoint(300, 340), 3, 1, -0.01f, {0, 0, 0, 0}},
    };
    for (const ArrowCase& c : cases) {
        MagnetArrow arrow;
        arrow.texture = piece;
        arrow.segmentLength = 10.0f;
        arrow.segmentWidth = 6.0f;
        arrow.from = IPoint(300, 300);
        arrow.to = c.to;
        arrow.count = c.count;
        arrow.highlight = c.highlight;
        arrow.time = c.time;
        beginFrame();
        clear();
        arrow.Draw();
        // The arrow points straight up from (300, 300), so piece i covers ten pixels from 300 + 10
        // i and its middle is at 305 + 10 i.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.rows[i], pixel(300, 305 + 10 * i).r, 3) << c.what << ", piece " << i;
    }
}

TEST_F(Hints, TheMagnetHangsFromTheMouseAndTurnsWithTheNeedle)
{
    board.desk.magnetTexture =
        FileDevicePicture(*dev, "test.magnet", 10, 20, [](int, int) { return 0xFF00FF00u; });
    board.desk.magnetState = 1;
    mouseAt(300, 300);
    const Rgb green{0, 255, 0};
    // With y up, 90 degrees puts the magnet below the mouse and -90 above it. The samples 10
    // pixels to either side fall in the middle of its 20 pixel length, and the empty side is
    // checked too.
    for (const auto& [angle, below] : std::vector<std::pair<float, bool>>{{90.0f, true}, {-90.0f, false}}) {
        magnetNeedleAngle = angle;
        beginFrame();
        clear();
        board.desk.DrawMagnet();
        EXPECT_EQ(below, near(pixel(300, 290), green)) << angle;
        EXPECT_EQ(!below, near(pixel(300, 310), green)) << angle;
    }
    // The needle and the mouse stay as they were, so the state alone decides that nothing is
    // drawn.
    board.desk.magnetState = 0;
    beginFrame();
    clear();
    board.desk.DrawMagnet();
    EXPECT_FALSE(near(pixel(300, 290), green)) << "no magnet while it is off";
}

TEST_F(Hints, ThePhotoHintDrawsTheWantedItemsStillInPlace)
{
    ISpyItemPtr placed = redItem("a", 100, 100), flown = redItem("b", 300, 100);
    seat({wanting({placed, flown})});
    Customer& customer = *board.desk.customers[0];
    // This item has left its place before the hint is given, so its old spot must stay dark in
    // both passes.
    flown->OnMessage([] {
        Message fly("FindPurchase");
        fly.getVariables().setPoint("pos", IPoint(160, 280));
        return fly;
    }());
    const Rgb red{255, 0, 0};
    // The pass without the hint has to come first, as nothing in the loop takes the hint back.
    for (bool hint : {false, true}) {
        if (hint)
            board.desk.AcceptMessage(Message("PhotoHint"));
        beginFrame();
        clear();
        board.desk.DrawPhotoHints();
        EXPECT_EQ(hint, near(pixel(110, 110), red));
        EXPECT_FALSE(near(pixel(310, 110), red));
    }
    // A find ends it.
    ASSERT_TRUE(customer.OnMouseDown(IPoint(-1, -1), true));
    EXPECT_FALSE(customer.photoHint);
}

TEST_F(Hints, TheIdleGlitterTriesEveryPlaceOnceAndLightsOneWaitingItem)
{
    // Nobody waits: every place is tried, none glitters.
    board.desk.ShowGlitter();
    EXPECT_TRUE(runEffects("glitter").empty());

    ISpyItemPtr wanted = redItem("a", 40, 40);
    // The first customer waits with nothing to find, the second has one item and the third place
    // is free, so a single place can glitter.
    seat({ItemRequest(), wanting({wanted})});
    for (int i = 0; i < 5; ++i)
        board.desk.ShowGlitter();
    const std::vector<Message> glitters = runEffects("glitter");
    // Five calls give five glitters: wherever a search begins, it goes on until it reaches the one
    // place that has something to show.
    ASSERT_EQ(5u, glitters.size());
    // The effect sits in the middle of the 20 x 20 item at (40, 40).
    EXPECT_EQ(IPoint(50, 50), Message(glitters[0]).getVariables().getPoint("effPos"));
}

} // namespace
