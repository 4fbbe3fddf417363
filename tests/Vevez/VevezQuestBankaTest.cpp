// The hint jar of the vevez game and its lid: the clock from a click through
// the charge back to ready, which clicks let the butterfly go (and where it
// is sent), the reach of the mouse around the jar, the hammer cursor, and
// the lid's gauge read back from the screen.
#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Core/GUIManager.h"
#include "Core/Layer.h"
#include "GUI/Widget.h"
#include "Menus/MyCursor.h"
#include "Render/RenderDeviceInterface.h"
#include "Support/CursorApplication.h"
#include "VevezTestSupport.h"
#include "Vevez/VevezQuestBanka.h"

namespace {

using Jar = VevezQuestBanka;
using Lid = VevezQuestBankaCover;

// Steps the jar and its lid by hundredths of a second and checks how long each state lasts. A
// click reaches the jar as a mouse move and a press; in "vevez_ispy" mode the jar then asks the
// "Shop" widget, found through the program-wide GUI manager, where the butterfly should go. A
// click that is taken starts the butterfly and the lid together. The lid is also run on its own,
// with its gauge judged by counting coloured pixels on the screen.
const IPoint kOnJar(937, 57);

// The shop as the jar sees it: a widget "Shop" of the layer "Shop" that
// answers "GetHintPosition" as told.
class AnsweringShop : public GUI::Widget
{
public:
    AnsweringShop() : GUI::Widget("Shop") {}
    Message QueryState(const Message& message) override
    {
        // Each query is counted, whatever it asks, so a count of 0 means the jar did not ask at
        // all.
        ++asked;
        return message.is("GetHintPosition") ? answer : Message();
    }
    Message answer;
    int asked = 0;
};

class VevezJarTest : public VevezTest
{
protected:
    void SetUp() override
    {
        VevezTest::SetUp();
        // The jar is made after the base set-up and released before the base tear-down, so it does
        // not outlive the device or the effect observer.
        jar = std::make_unique<Jar>();
    }
    void TearDown() override
    {
        jar.reset();
        Core::guiManager.clear();
        VevezTest::TearDown();
    }
    // The shop's layer with the answering widget.
    AnsweringShop& addShop()
    {
        Layer* layer = new Layer("Shop");
        // The fixture keeps only a plain pointer to the widget and does not delete it. Once the
        // GUI manager is cleared the pointer must not be used again.
        shop = new AnsweringShop;
        layer->addWidget(shop);
        Core::guiManager.addLayer(layer);
        return *shop;
    }
    bool click(IPoint p = kOnJar)
    {
        jar->MouseMove(p);
        return jar->MouseDown(p);
    }
    float jarUntil(int state)
    {
        // A state that is not reached within 60 s reads -1; the longest wait asked for is the 30 s
        // charge.
        return SecondsUntil([&] { return jar->GetState() == state; }, [&](float dt) { jar->Update(dt); });
    }

    std::unique_ptr<Jar> jar;
    AnsweringShop* shop = nullptr;
};

TEST_F(VevezJarTest, AfterAClickTheJarIsAwayThenChargesThenOpensAndIsReadyAgain)
{
    ASSERT_TRUE(click());
    EXPECT_EQ(jar->GetState(), Jar::Releasing);
    // Each time is counted from the moment the state before it was reached, so the rows must stay
    // in order. The whole round takes 1 + 8 + 30 + 1 = 40 s.
    const struct
    {
        int next;
        float seconds;
    } steps[] = {{Jar::Away, 1.0f}, {Jar::Charging, 8.0f}, {Jar::Opening, 30.0f}, {Jar::Ready, 1.0f}};
    for (const auto& step : steps)
        EXPECT_NEAR(jarUntil(step.next), step.seconds, 0.02f) << "until state " << step.next;
    EXPECT_EQ(jar->butterfly.GetState(), VevezButterfly::Fluttering) << "a new butterfly waits inside";
    EXPECT_TRUE(click()) << "ready for the next click";
}

TEST_F(VevezJarTest, OnlyAClickOnTheReadyJarLetsTheButterflyGoWhereTheShopSays)
{
    enum Shop { NoShop, NotEmptyAt, NotEmptyNoPoint, Empty };
    // In "vevez_ispy" mode the shop can refuse: "Empty" stops the click, and so does "NotEmpty"
    // without a point. With no shop to ask the click is taken, and the butterfly keeps the home it
    // had.
    const struct
    {
        const char* what;
        const char* mode;
        int state;
        Shop shop;
        bool taken;
    } cases[] = {
        {"ready, ispy", "ispy", Jar::Ready, NoShop, true},
        {"charging", "ispy", Jar::Charging, NoShop, false},
        {"vevez, the shop points", "vevez_ispy", Jar::Ready, NotEmptyAt, true},
        {"vevez, no point", "vevez_ispy", Jar::Ready, NotEmptyNoPoint, false},
        {"vevez, nothing left", "vevez_ispy", Jar::Ready, Empty, false},
        {"vevez, no shop", "vevez_ispy", Jar::Ready, NoShop, true},
        {"ispy, the shop is not asked", "ispy", Jar::Ready, NotEmptyAt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Core::guiManager.clear();
        shop = nullptr;
        if (c.shop != NoShop) {
            AnsweringShop& answering = addShop();
            answering.answer = Message(c.shop == Empty ? "Empty" : "NotEmpty");
            if (c.shop == NotEmptyAt)
                answering.answer.getVariables().setFPoint("point", FPoint(600.0f, 300.0f));
        }
        // The hint is cleared for each case, or the first click that is taken would make the later
        // checks true.
        gameInfo->HintClear("TrainQuestDialog20");
        // One jar serves all the cases, so this call is relied on to bring it back to Ready after
        // a click or a recharge in the case before.
        jar->SetMode(c.mode);
        // A home no shop answer leads to, so that an untouched home can be told from a new one.
        jar->butterfly.SetHome(-50.0f, 40.0f);
        if (c.state == Jar::Charging)
            jar->Recharge();

        EXPECT_EQ(click(), c.taken);
        EXPECT_EQ(jar->GetState(), c.taken ? Jar::Releasing : c.state);
        EXPECT_EQ(gameInfo->HintWasShowed("TrainQuestDialog20"), c.taken) << "the jar's tutorial is spent";
        if (!c.taken)
            continue;
        // The butterfly's home is in its own frame: the jar stands at 799
        // of the panel and the butterfly at (143, 25) of the jar.
        const bool pointed = c.shop == NotEmptyAt && std::string(c.mode) == "vevez_ispy";
        // The shop's point (600, 300) becomes (600 - 799 - 143, 300 - 25) = (-342, 275).
        EXPECT_FLOAT_EQ(jar->butterfly.home.x, pointed ? 600.0f - 942.0f : -50.0f);
        EXPECT_FLOAT_EQ(jar->butterfly.home.y, pointed ? 300.0f - 25.0f : 40.0f);
        EXPECT_EQ(jar->butterfly.GetState(), VevezButterfly::LeavingJar);
        EXPECT_EQ(jar->lid.GetState(), Lid::Lifting);
        if (shop && std::string(c.mode) == "ispy") {
            EXPECT_EQ(shop->asked, 0);
        }
    }
}

TEST_F(VevezJarTest, TheMouseReachesTheJarWithinFiftyPixelsOfItsMiddle)
{
    CursorApplication app;
    MyCursor cursor;
    // The reach is a circle and its edge is outside: exactly 50 away misses. On the diagonal, (35,
    // 35) is about 49.5 away and hits, while (36, 36) is about 50.9 away and misses.
    const struct
    {
        IPoint point;
        bool over;
    } cases[] = {{kOnJar, true},
                 {IPoint(937 + 49, 57), true},
                 {IPoint(937 + 50, 57), false},
                 {IPoint(937, 57 - 49), true},
                 {IPoint(937, 57 + 50), false},
                 {IPoint(937 + 35, 57 + 35), true},
                 {IPoint(937 + 36, 57 + 36), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        // Leaving the jar first makes each case a fresh entry, so a hover left from the last point
        // cannot pass for a hit.
        jar->MouseMove(IPoint(0, 0));
        jar->MouseMove(c.point);
        EXPECT_EQ(jar->IsHovered(), c.over);
        EXPECT_EQ(cursor.GetCursorType(), c.over ? 2 : 0) << "the finger over the jar";
    }
}

TEST_F(VevezJarTest, TheHammerCursorComesOnceAndGoesQuietlyWhenTimed)
{
    CursorApplication app;
    MyCursor cursor;
    const auto run = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.01f) {
            cursor.Update(0.01f);
            jar->Update(0.01f);
        }
    };
    const auto hammerEffects = [&] {
        int n = 0;
        // Finished effects are not counted, so this has to be read while the sparks still run; the
        // last reading comes about 0.7 s after the first message.
        for (const auto& proxy : cursor.GetEffects().proxies())
            n += proxy->name == "HammerAppear" && !proxy->IsFinished();
        return n;
    };

    Message hammer("SetCursorType", "hammer");
    jar->AcceptMessage(hammer);
    run(0.6f);
    EXPECT_EQ(cursor.GetCursorType(), 5);
    EXPECT_EQ(jar->cursorMode, Jar::CursorHammer);
    jar->AcceptMessage(hammer);
    EXPECT_EQ(jar->cursorMode, Jar::CursorHammer) << "a second hammer changes nothing";
    EXPECT_EQ(hammerEffects(), 1);

    // Over the jar the finger shows; away from it the hammer again.
    jar->MouseMove(kOnJar);
    EXPECT_EQ(cursor.GetCursorType(), 2);
    // The mouse stays off the jar from here on, so the finger does not hide the change back to
    // normal.
    jar->MouseMove(IPoint(100, 400));
    EXPECT_EQ(cursor.GetCursorType(), 5);

    Message normal("SetCursorType", "normal");
    normal.getVariables().setFloat("time", 0.1f);
    jar->AcceptMessage(normal);
    run(0.1f);
    EXPECT_EQ(cursor.GetCursorType(), 0);
    EXPECT_EQ(hammerEffects(), 1) << "no new sparks for a timed change";
    // The normal picture shows after the 0.1 s asked for, but the mode is checked only after a
    // further half second.
    run(0.5f);
    EXPECT_EQ(jar->cursorMode, Jar::CursorNormal);
    jar->AcceptMessage(normal);
    EXPECT_EQ(jar->cursorMode, Jar::CursorNormal) << "already normal";
}

class VevezLidTest : public VevezTest
{
protected:
    float until(int state)
    {
        return SecondsUntil([&] { return lid.GetState() == state; }, [&](float dt) { lid.Update(dt); });
    }
    // Gauge pixels on the screen with the lid drawn at (300, 300).
    int gaugePixels()
    {
        // The screen is cleared first so that pixels of an earlier drawing are not counted again.
        // The matrix is pushed and popped, so repeated calls draw the lid at the same place,
        // inside the box scanned below.
        clear();
        Render::device->PushMatrix();
        Render::device->Translate(math::Vector3(300.0f, 300.0f, 0.0f));
        lid.Draw();
        Render::device->PopMatrix();
        int n = 0;
        for (int y = 150; y < 500; ++y)
            for (int x = 150; x < 550; ++x)
                n += near(pixel(x, y), kGaugeColour, 40) ? 1 : 0;
        return n;
    }

    Lid lid;
};

TEST_F(VevezLidTest, TheLidLiftsHangsComesBackAndSettlesThenTheGaugeEmpties)
{
    // The gauge starts full and must still be full when Emptying begins, so the drop to 0 belongs
    // to that last state alone.
    lid.SetFull();
    lid.Start();
    const struct
    {
        int next;
        float seconds;
    } stages[] = {{Lid::Hanging, 0.7f}, {Lid::Returning, 3.0f}, {Lid::Settling, 1.2f}, {Lid::Emptying, 0.5f}};
    float highest = 0.0f;
    for (const auto& stage : stages) {
        const float t = SecondsUntil(
            [&] { return lid.GetState() == stage.next; },
            [&](float dt) {
                lid.Update(dt);
                // The peak is gathered over all stages, since the lid is back near (0, 0) by the
                // end. A larger y is higher up.
                highest = std::max(highest, lid.pos.y);
            });
        EXPECT_NEAR(t, stage.seconds, 0.02f) << "until state " << stage.next;
    }
    EXPECT_GT(highest, 30.0f) << "it went up off the jar";
    EXPECT_NEAR(lid.pos.x, 0.0f, 0.5f);
    EXPECT_NEAR(lid.pos.y, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(lid.fill, 1.0f);
    for (int i = 0; i < 60; ++i)
        lid.Update(0.01f);
    EXPECT_EQ(lid.GetState(), Lid::Emptying) << "it waits empty for the jar";
    EXPECT_FLOAT_EQ(lid.fill, 0.0f);
}

TEST_F(VevezLidTest, TheGaugeFillsOverThirtySecondsAndShowsHowFull)
{
    lid.Reset();
    const int empty = gaugePixels();
    EXPECT_EQ(empty, 0);
    // 1500 steps of 0.01 s are 15 s, half of the 30 s fill. The pixels are counted here because
    // the waits below move the lid on.
    for (int i = 0; i < 1500; ++i)
        lid.Update(0.01f);
    EXPECT_NEAR(lid.fill, 0.5f, 0.01f);
    const int half = gaugePixels();
    EXPECT_NEAR(until(Lid::Flashing), 15.0f, 0.02f);
    EXPECT_NEAR(until(Lid::Full), 1.5f, 0.02f);
    const int full = gaugePixels();
    // The gauge picture has 40 x 66 = 2640 pixels. This check also keeps the ratio below from
    // dividing by zero or by a few stray pixels.
    ASSERT_GT(full, 1000) << "the 40 x 66 gauge shows";
    EXPECT_NEAR(double(half) / full, 0.5, 0.08);
}

} // namespace
