// Sliding panels: the moves by state name and the messages that report
// their ends, the instant panel, the path and its ease, the mouse on the
// panel's buttons and opaque background, and elements that are wrong.
#include <gtest/gtest.h>

#include "App/GameFixture.h"
#include "Core/GlobalLogCapture.h"
#include "Interface/HandButtonSimple.h"
#include "Interface/HandButtonWithBlick.h"
#include "ShopTestSupport.h"
#include "Shop/EyeButton.h"
#include "Shop/IgnoreMousePanel.h"
#include "Shop/SlidingPanel.h"

namespace {

// Moves a single panel by state name and checks where it stands, what Move returns and which
// messages arrive. SetUp files a half-opaque picture and empties the shared message manager,
// panel() builds a panel from XML, Move starts a slide and Update carries it to its end. There the
// message goes to the target if one was given and otherwise to the manager. The owner and the
// target are separate recording widgets, so what is in target.accepted was sent to the target
// itself.
class SlidingPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Core::messageManager.ClearAll();
        // 100 x 50, opaque in its left half.
        FileShape("panelBack", 100, 50, [](int x, int) { return x < 50; }, "ShopTest");
    }
    void TearDown() override { Core::messageManager.ClearAll(); }

    std::unique_ptr<SlidingPanel> panel(const std::string& xml)
    {
        // The XML text lives just for this call, so the panel has to take all it needs from the
        // element in its constructor. The owner is a fixture member and outlives the panel.
        XmlText text(xml);
        return std::make_unique<SlidingPanel>(&owner, text.root());
    }
    static void run(SlidingPanel& p, float seconds, float dt = 0.01f)
    {
        // Adding up dt in floats drifts, so the tests ask for more time than the move still needs,
        // not for the exact rest.
        for (float t = 0.0f; t < seconds; t += dt)
            p.Update(dt);
    }

    RecordingWidget owner{"Shop", ""};
    RecordingWidget target{"Target", ""};
};

TEST_F(SlidingPanelTest, TheElementSetsTheStartStatePlaceAndNames)
{
    auto in = panel(PanelXml("0.5", "in"));
    EXPECT_EQ(in->GetStateName(), "in");
    EXPECT_EQ(in->GetPosition(), FPoint(200, 300));
    EXPECT_EQ(in->GetStatePosition("out"), FPoint(200, -200)) << "the keys are sorted by time";
    EXPECT_EQ(in->GetStatePosition(""), FPoint(200, 300));
    EXPECT_EQ(in->GetStatePosition("sideways"), FPoint(200, 300));

    // An unknown start state counts as out, with the clock at the full time of 0.5 rather than at
    // 0.
    auto out = panel(PanelXml("0.5", "shut"));
    EXPECT_EQ(out->GetStateName(), "out");
    EXPECT_EQ(out->GetPosition(), FPoint(200, -200));
    EXPECT_FLOAT_EQ(out->GetClock(), 0.5f);

    out->Move("in", nullptr, nullptr);
    EXPECT_EQ(out->GetStateName(), "go in");
    out->Move("out", nullptr, nullptr);
    EXPECT_EQ(out->GetStateName(), "go out");
}

TEST_F(SlidingPanelTest, AnInstantPanelDeliversAtOnceAndTellsWhetherTheStateChanged)
{
    auto p = panel(PanelXml("0", "out"));
    const Message done("PanelIn");
    // The rows run on one panel, each from the state the row before it left: the second "in"
    // changes nothing and returns false, as does "out" after the third row. The message must come
    // in all five, without an Update.
    const struct { const char* move; bool changed; const char* state; } moves[] = {
        {"in", true, "in"}, {"in", false, "in"}, {"inIfNeed", true, "out"}, {"out", false, "out"}, {"in", true, "in"},
    };
    for (const auto& m : moves) {
        target.accepted.clear();
        EXPECT_EQ(p->Move(m.move, &done, &target), m.changed) << m.move;
        EXPECT_EQ(p->GetStateName(), m.state) << m.move;
        EXPECT_EQ(target.accepted, std::vector<std::string>{"PanelIn"}) << m.move;
    }
    p->Move("out", &done, nullptr);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"PanelIn/"}) << "without a target: the message manager";
    EXPECT_EQ(p->GetPosition(), FPoint(200, -200));
}

TEST_F(SlidingPanelTest, AMoveReportsItsEndOnceAndEasesAlongThePath)
{
    auto p = panel(PanelXml("1", "out"));
    const Message done("ShopIn", "data");
    ASSERT_TRUE(p->Move("in", &done, &target));
    p->Update(0.5f);
    EXPECT_TRUE(target.accepted.empty());
    // The keys lie at y 300 and -200, so the middle is 50.
    EXPECT_NEAR(p->GetPosition().y, 50.0f, 0.5f) << "half-way in time is half-way on a two-key path";
    p->Update(0.1f);
    // In step with time the panel would be at -200 + 0.6 x 500 = 100 by now.
    const float eased = p->GetPosition().y;
    p->Update(0.3f);
    EXPECT_TRUE(target.accepted.empty());
    p->Update(0.3f);
    EXPECT_EQ(target.accepted, std::vector<std::string>{"ShopIn/data"});
    EXPECT_EQ(p->GetStateName(), "in");
    EXPECT_EQ(p->GetPosition(), FPoint(200, 300));
    run(*p, 2.0f);
    EXPECT_EQ(target.accepted.size(), 1u) << "delivered once";
    // The ease slows the end: 0.4 s before arriving the panel has gone more
    // than the linear share.
    EXPECT_GT(eased, 100.0f);
}

TEST_F(SlidingPanelTest, OutWhenOutStartsNothingAndItsMessageWaitsForTheEndOfAMoveUnderWay)
{
    auto p = panel(PanelXml("1", "out"));
    const Message early("Early");
    EXPECT_FALSE(p->Move("out", &early, &target));
    run(*p, 2.0f);
    EXPECT_TRUE(target.accepted.empty()) << "a panel at rest sends nothing";

    const Message in("In");
    ASSERT_TRUE(p->Move("in", &in, &target));
    p->Update(0.2f);
    // Takes the place of "In", so that one message and not two arrives at the end.
    const Message later("Later");
    // "inIfNeed" while going in goes on going in and keeps the target.
    EXPECT_TRUE(p->Move("inIfNeed", &later, nullptr));
    EXPECT_EQ(p->GetStateName(), "go in");
    run(*p, 1.0f);
    EXPECT_EQ(target.accepted, std::vector<std::string>{"Later"});

    // Though refused, the move leaves its message waiting, and the move out below, given none, has
    // to drop it.
    EXPECT_FALSE(p->Move("inIfNeed", &early, &target)) << "in already";
    EXPECT_FALSE(p->Move("upward", &early, &target));
    EXPECT_EQ(p->GetStateName(), "in");
    ASSERT_TRUE(p->Move("out", nullptr, nullptr));
    run(*p, 1.5f);
    EXPECT_EQ(target.accepted.size(), 1u) << "a move without a message drops the waiting one";
}

TEST_F(SlidingPanelTest, InSlidesInAgainFromOutWhileInIfNeedTurnsAPanelGoingOutBackWithoutAJump)
{
    auto p = panel(PanelXml("1", "in"));
    // "in" from in is a full slide again: the panel starts at y -200, and 0.01 s brings it to
    // about -195.
    ASSERT_TRUE(p->Move("in", nullptr, nullptr));
    p->Update(0.01f);
    EXPECT_LT(p->GetPosition().y, -190.0f) << "from the out place";
    run(*p, 1.2f);
    ASSERT_EQ(p->GetStateName(), "in");

    ASSERT_TRUE(p->Move("out", nullptr, nullptr));
    p->Update(0.4f);
    const float there = p->GetPosition().y;
    // 500 pixels in one second make about 5 in a frame of 0.01, so a tolerance of 10 still catches
    // a jump to either end. The way back needs just the 0.4 s spent going out, which is why 0.5 s
    // is enough below.
    ASSERT_TRUE(p->Move("inIfNeed", nullptr, nullptr));
    p->Update(0.01f);
    EXPECT_NEAR(p->GetPosition().y, there, 10.0f);
    EXPECT_GT(p->GetPosition().y, there) << "on its way back in";
    run(*p, 0.5f);
    EXPECT_EQ(p->GetStateName(), "in");

    p->SetStateNow("out");
    EXPECT_EQ(p->GetPosition(), FPoint(200, -200));
    p->SetStateNow("half");
    EXPECT_EQ(p->GetStateName(), "out");
    EXPECT_TRUE(TakeReports().empty()) << "SetStateNow sends nothing";
}

TEST_F(SlidingPanelTest, APressOnAnOpaquePictureIsTakenWhileInAndNeverWhileOut)
{
    auto p = panel(PanelXml("0.5", "in", "<Textures><Texture texture=\"panelBack\" x=\"10\" y=\"20\"/></Textures>"));
    // The picture's corner is at (210, 320); its left half is opaque.
    bool flag = false;
    // Less the corner this is pixel (10, 10), in the opaque half; (290, 330) is pixel (80, 10), in
    // the transparent one.
    p->MouseMove(IPoint(220, 330), &flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(p->MouseDown(IPoint(220, 330)));
    p->MouseMove(IPoint(290, 330), nullptr);
    EXPECT_FALSE(p->MouseDown(IPoint(290, 330))) << "a transparent pixel lets the press through";

    p->MouseMove(IPoint(220, 330), nullptr);
    // No frame runs after this, so the picture has not slid away from the mouse: the state alone
    // must refuse the press.
    p->Move("out", nullptr, nullptr);
    flag = false;
    p->MouseMove(IPoint(220, 330), &flag);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(p->MouseDown(IPoint(220, 330)));
}

TEST_F(SlidingPanelTest, ButtonsOfTheThreeKindsAreMadeInOrderAndOtherKindsGiveNone)
{
    GlobalLogCapture log;
    auto p = panel(PanelXml("0.5", "in",
                            ButtonXml("simple", "Play", 10, 10) + ButtonXml("round", "Odd", 0, 0) +
                                ButtonXml("withblick", "Shine", 20, 10) + ButtonXml("eye", "Eye", 30, 10) +
                                "<button type=\"simple\" name=\"Broken\"/>"));
    // Five elements give three buttons: "round" is no known type, and Broken has nothing but its
    // type and name. The two leave no gap, so Eye, fourth in the file, is item 2.
    ASSERT_EQ(p->Items().size(), 3u);
    EXPECT_NE(dynamic_cast<HandButtonSimple*>(p->FindItem("Play")), nullptr);
    EXPECT_EQ(dynamic_cast<HandButtonWithBlick*>(p->FindItem("Play")), nullptr);
    EXPECT_NE(dynamic_cast<HandButtonWithBlick*>(p->FindItem("Shine")), nullptr);
    EXPECT_NE(dynamic_cast<EyeButton*>(p->FindItem("Eye")), nullptr);
    EXPECT_EQ(p->FindItem("Odd"), nullptr);
    EXPECT_EQ(p->Items()[2]->GetName(), "Eye");
    EXPECT_NE(log.logged().find("Broken"), std::string::npos);
}

TEST_F(SlidingPanelTest, APanelLackingTimeStateOrPathIsLoggedAndStaysOutPassingMessagesOn)
{
    const std::string cases[] = {PanelXml("", "in"), PanelXml("1", ""), PanelXml("1", "in", "", "")};
    for (const std::string& xml : cases) {
        GlobalLogCapture log;
        auto p = panel(xml);
        EXPECT_NE(log.logged().find("it stays out"), std::string::npos) << xml;
        EXPECT_EQ(p->GetStateName(), "out") << xml;
        const Message done("Arrived");
        target.accepted.clear();
        // The panel cannot slide, yet the message must be delivered within Move, as no Update
        // follows; whoever waits for it would otherwise wait for good.
        EXPECT_FALSE(p->Move("in", &done, &target)) << xml;
        p->SetStateNow("in");
        EXPECT_EQ(p->GetStateName(), "out") << xml;
        EXPECT_EQ(target.accepted, std::vector<std::string>{"Arrived"}) << "the owner's flow goes on: " << xml;
    }
}

TEST_F(SlidingPanelTest, AnIgnoringPanelTakesNoMouse)
{
    const std::string xml = "<Panel time=\"0.5\" state=\"in\" ignoreMouse=\"true\">"
                            "<path><key time=\"0\" x=\"0\" y=\"0\"/><key time=\"1\" x=\"0\" y=\"-100\"/></path>"
                            "<Textures><Texture texture=\"panelBack\"/></Textures></Panel>";
    XmlText text(xml);
    IgnoreMousePanel p(&owner, text.root());
    EXPECT_TRUE(p.ignoreMouse);
    bool flag = false;
    p.MouseMove(IPoint(5, 5), &flag);
    EXPECT_FALSE(flag);
    EXPECT_FALSE(p.MouseDown(IPoint(5, 5)));
    // The field still counts after construction, so the mouse can be switched on later. The
    // picture has no offset and lies at the panel's (0, 0), which puts (5, 5) in its opaque half.
    p.ignoreMouse = false;
    p.MouseMove(IPoint(5, 5), &flag);
    EXPECT_TRUE(flag);
    EXPECT_TRUE(p.MouseDown(IPoint(5, 5)));
}

} // namespace
