// The hall's own rows for the flow messages the shop sends: which of them
// the hall takes for itself, which go on to every object as well, and what
// they do to the hall's mode and its update.
#include "HallSceneSupport.h"

namespace {

class HallFlowRows : public HallScene
{
protected:
    void SetUp() override
    {
        HallScene::SetUp();
        for (const char* name : {"Dog", "Grammophone", "Lamp", "LittlePeople", "Phone"})
            add(name);
        HallCalls().clear();
    }
    // What every object hears of a message passed on, in name order.
    std::vector<std::string> everyObject(const std::string& message) const
    {
        std::vector<std::string> out;
        for (const auto& entry : hall->GetObjects())
            out.push_back("msg " + entry.first + " " + message);
        return out;
    }
    static std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

TEST_F(HallFlowRows, TheShopsFlowMessagesAreTheHallsOwnRowsOrReachEveryObject)
{
    struct Case
    {
        const char* message;
        int modeBefore;
        int modeAfter;
        std::vector<std::string> told;
    };
    const std::vector<std::string> none;
    const Case cases[] = {
        {"StartMainMenuMode", Hall::kNormalMode, Hall::kMainMenuMode,
         joined({"msg Grammophone FadeMusic"}, everyObject("StartMainMenuMode"))},
        // The vevez game keeps its mode under the menu, and the music still fades.
        {"StartMainMenuMode", Hall::kVevezMode, Hall::kVevezMode,
         joined({"msg Grammophone FadeMusic"}, everyObject("StartMainMenuMode"))},
        {"EndMainMenuMode", Hall::kMainMenuMode, Hall::kNormalMode, everyObject("EndMainMenuMode")},
        {"EndMainMenuMode", Hall::kDesignMode, Hall::kNormalMode, everyObject("EndMainMenuMode")},
        {"EndMainMenuMode", Hall::kVevezMode, Hall::kVevezMode, none},
        {"HelpMode", Hall::kNormalMode, Hall::kNormalMode, none},
        {"EndHelpMode", Hall::kNormalMode, Hall::kNormalMode, none},
        {"EndHistory", Hall::kNormalMode, Hall::kNormalMode, none},
        {"OnStartPressed", Hall::kNormalMode, Hall::kNormalMode, none},
        {"ToAllClearAction", Hall::kNormalMode, Hall::kNormalMode,
         {"msg Dog ClearAction", "msg LittlePeople ClearAction"}},
        {"StopPhoneCall", Hall::kNormalMode, Hall::kNormalMode,
         joined({"msg Phone EndDzin"}, everyObject("StopPhoneCall"))},
        {"HideRewardTimer", Hall::kNormalMode, Hall::kNormalMode, everyObject("HideRewardTimer")},
        // Not a row of the hall: the purchases' animations are the objects' own.
        {"StartAnimationPurchase", Hall::kNormalMode, Hall::kNormalMode, everyObject("StartAnimationPurchase")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " in mode " + std::to_string(c.modeBefore));
        hall->SetMode(c.modeBefore);
        HallCalls().clear();
        send(c.message);
        EXPECT_EQ(hall->GetMode(), c.modeAfter);
        EXPECT_EQ(messages(), c.told);
    }
}

TEST_F(HallFlowRows, TheHelpPageStopsTheHallsUpdateUntilItCloses)
{
    addPlainPurchases(1);
    HallCalls().clear();
    hall->Update(0.1f);
    ASSERT_FALSE(calls("update").empty());

    send("HelpMode");
    HallCalls().clear();
    hall->Update(0.1f);
    EXPECT_TRUE(calls("update").empty()) << "nothing moves under the help page";

    send("EndHelpMode");
    hall->Update(0.1f);
    EXPECT_FALSE(calls("update").empty());
}

// A person who passes what he hears back to the hall, as Tom passes the
// gate's and the ice window's messages, for the hall to hand on.
class PassingBack : public RecordingObject
{
public:
    PassingBack(const std::string& name, Hall& owner) : RecordingObject(name), hall(owner) {}
    void AcceptMessage(const Message& message) override
    {
        RecordingObject::AcceptMessage(message);
        if (message.is("Wobble") && ++passed < 1000)
            hall.AcceptMessage(message);
    }
    Hall& hall;
    int passed = 0;
};

TEST_F(HallFlowRows, AMessageAnObjectSendsBackWhileTheHallHandsItOnIsNotHandedOnAgain)
{
    auto* tom = new PassingBack("Tom", *hall);
    hall->Objects()["Tom"] = tom;
    HallCalls().clear();
    send("Wobble");
    EXPECT_EQ(tom->passed, 1);
    EXPECT_EQ(told("Grammophone"), std::vector<std::string>{"msg Grammophone Wobble"});
    EXPECT_EQ(told("Tom"), std::vector<std::string>{"msg Tom Wobble"});
    // The next one goes round again.
    send("Wobble");
    EXPECT_EQ(tom->passed, 2);
    EXPECT_EQ(told("Grammophone").size(), 2u);
}

TEST_F(HallFlowRows, TheGramophonesMessagesAreItsOwnRowAndDoNotGoRound)
{
    auto* tom = new PassingBack("Tom", *hall);
    hall->Objects()["Tom"] = tom;
    HallCalls().clear();
    send("BuyGramm");
    EXPECT_EQ(messages(), std::vector<std::string>{"msg Grammophone BuyGramm"});
}

} // namespace
