// The random talk of a person: phrase lists read from their element, chosen
// by weight without saying one phrase twice in a row, their weights dropping
// when chosen and recovering, among those the hall's purchases allow; and
// the comments on purchases, chosen by the
// kind of event, the purchase and the purchases' states, with their weights.
#include <array>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Hall/Hall.h"
#include "People/HallPurchaseIndex.h"
#include "PeopleTestSupport.h"
#include "math/Random.h"

namespace {

class Phrases : public PersonTest
{
};

// Builds a phrase whose current and base weights are equal, so it starts fully recovered. The
// default factor of 0.1 is the one Load gives a phrase that names none, so lists built here drop
// as loaded ones do.
Phrase Weighted(const std::string& id, float weight, float onSelectMul = 0.1f)
{
    Phrase phrase;
    phrase.textId = id;
    phrase.probability = phrase.baseProbability = weight;
    phrase.onSelectMul = onSelectMul;
    return phrase;
}

// A seed whose next draws r = total x rand / 32768, for the totals given,
// fall into the given ranges: so a test knows which phrase is chosen.
unsigned SeedFor(const std::vector<std::array<float, 3>>& draws)
{
    // Seeds are tried from 1 upwards, so the same draws give the same seed in each run. The search
    // leaves the generator advanced, so a caller has to seed it again with the result before it
    // calls the code under test.
    for (unsigned seed = 1; seed < 100000; ++seed) {
        math::SeedRandom(seed);
        bool fits = true;
        for (const auto& d : draws) {
            const float r = d[0] * float(math::Rand()) / 32768.0f;
            // The range is half-open, like the slice a weight takes in the running sum: with
            // weights 4, 1, 1 the first phrase owns [0, 4) and the second [4, 5).
            fits = fits && d[1] <= r && r < d[2];
        }
        if (fits)
            return seed;
    }
    // Zero is outside the seeds tried and so can stand for "none fits"; the callers assert on it
    // before they go on.
    return 0;
}

TEST_F(Phrases, LoadReadsEveryPhraseWithItsDefaultsAndConditions)
{
    Probe probe;
    XmlText xml("<Pack name='p'>"
                "<Phrase textId='A' probability='4' timeOnScreen='3' onSelectMul='0.5' pause='2'>"
                "<Purchase id='Kamin' iteration='2' sign='=='/><Purchase id='Table' iteration='1' sign='!='/>"
                "</Phrase><Phrase textId='B' probability='1'/></Pack>");
    PhraseList list;
    // The list starts with an old phrase and an old choice, so the test fails if Load adds to a
    // list instead of replacing it.
    list.lastPhrase = "old";
    list.phrases.push_back(Weighted("stale", 1.0f));
    list.Load(xml.root(), probe);
    EXPECT_EQ(list.lastPhrase, "");
    ASSERT_EQ(list.phrases.size(), 2u);
    const Phrase& a = list.phrases[0];
    EXPECT_EQ(a.textId, "A");
    EXPECT_FLOAT_EQ(a.probability, 4.0f);
    EXPECT_FLOAT_EQ(a.baseProbability, 4.0f);
    EXPECT_FLOAT_EQ(a.timeOnScreen, 3.0f);
    EXPECT_FLOAT_EQ(a.onSelectMul, 0.5f);
    EXPECT_FLOAT_EQ(a.pause, 2.0f);
    ASSERT_EQ(a.conditions.size(), 2u);
    // Load turns the purchase's name into the same index HallPurchaseIndex gives, so a condition
    // can be compared with the hall's purchases by number.
    EXPECT_EQ(a.conditions[0].purchaseIndex, HallPurchaseIndex("Kamin", false));
    EXPECT_EQ(a.conditions[0].iteration, 2);
    EXPECT_TRUE(a.conditions[0].equal);
    EXPECT_FALSE(a.conditions[1].equal);
    const Phrase& b = list.phrases[1];
    // Phrase B names just its text and weight, so these are the defaults: 8 on screen, a factor of
    // 0.1 and no pause.
    EXPECT_FLOAT_EQ(b.timeOnScreen, 8.0f);
    EXPECT_FLOAT_EQ(b.onSelectMul, 0.1f);
    EXPECT_FLOAT_EQ(b.pause, 0.0f);
}

TEST_F(Phrases, AHeavyPhraseDropsWhenChosenAndRegainsWhileOthersAre)
{
    PhraseList list;
    list.phrases = {Weighted("A", 4.0f), Weighted("B", 1.0f), Weighted("C", 1.0f)};
    // A (r < 4 of 6), then B five times in a row (r in [0.4, 1.4) of 2.4,
    // 2.8, 3.2, 3.6, 4.0 as A recovers), the same B again is refused.
    const unsigned seed = SeedFor({{6.0f, 0.0f, 4.0f},
                                   {2.4f, 0.4f, 1.4f},
                                   {2.8f, 0.8f, 1.8f},
                                   {3.2f, 1.2f, 2.2f},
                                   {3.6f, 1.6f, 2.6f},
                                   {4.0f, 2.0f, 3.0f}});
    ASSERT_NE(seed, 0u);
    math::SeedRandom(seed);
    std::string id;
    float pause = -1.0f;
    ASSERT_TRUE(list.Choose(id, pause));
    EXPECT_EQ(id, "A");
    EXPECT_FLOAT_EQ(pause, 0.0f);
    EXPECT_FLOAT_EQ(list.phrases[0].probability, 0.4f);

    ASSERT_TRUE(list.Choose(id, pause));
    EXPECT_EQ(id, "B");
    EXPECT_FLOAT_EQ(list.phrases[0].probability, 0.8f);
    EXPECT_FLOAT_EQ(list.phrases[1].probability, 1.0f) << "a weight of 1 stays when chosen";
    // A refused repeat still counts as a draw: Choose returns false and empties the text, yet A
    // regains its 0.4. Without that the sums given to SeedFor would no longer match.
    for (float regained : {1.2f, 1.6f, 2.0f}) {
        EXPECT_FALSE(list.Choose(id, pause)) << "never the same phrase twice in a row";
        EXPECT_EQ(id, "");
        EXPECT_NEAR(list.phrases[0].probability, regained, 1e-5f);
    }
    // One step of 0.4 from 3.9 would reach 4.3, so this shows the cap at the base weight of 4.
    list.phrases[0].probability = 3.9f;
    // The slice [3.9, 5.9) covers both B and C. Either will do, even a refused B, because the
    // check is about A regaining while it isn't the one drawn. That is why the result of Choose is
    // ignored below.
    const unsigned other = SeedFor({{5.9f, 3.9f, 5.9f}});
    ASSERT_NE(other, 0u);
    math::SeedRandom(other);
    list.Choose(id, pause);
    EXPECT_FLOAT_EQ(list.phrases[0].probability, 4.0f) << "up to its weight from the file";
}

TEST_F(Phrases, NothingToChooseGivesNoText)
{
    PurchaseCondition unmet;
    unmet.equal = false; // nothing in the hall is bought: its state is 0
    Phrase closed = Weighted("A", 2.0f);
    closed.conditions.push_back(unmet);
    // Three ways to end with a weight sum of nothing: no phrases, a phrase ruled out by its
    // condition, and a phrase that is allowed but weighs 0.
    const struct
    {
        const char* what;
        std::vector<Phrase> phrases;
    } cases[] = {{"empty", {}}, {"none enabled", {closed}}, {"all of weight 0", {Weighted("B", 0.0f)}}};
    for (const auto& c : cases) {
        PhraseList list;
        list.phrases = c.phrases;
        // A text left from before must be cleared when nothing is chosen, so the test starts with
        // one.
        std::string id = "x";
        float pause = 0.0f;
        EXPECT_FALSE(list.Choose(id, pause)) << c.what;
        EXPECT_EQ(id, "") << c.what;
        EXPECT_EQ(list.lastPhrase, "") << c.what;
    }
}

// A phrase said only when the table shows (or does not show) the look.
Phrase AboutTable(const std::string& id, int look, bool equal)
{
    // A weight of 1 does not drop when chosen, so all phrases of the pack keep equal chances over
    // the many draws below.
    Phrase phrase = Weighted(id, 1.0f);
    PurchaseCondition condition;
    condition.purchaseIndex = HallPurchaseIndex("Table", false);
    condition.iteration = look;
    condition.equal = equal;
    phrase.conditions.push_back(condition);
    return phrase;
}

TEST_F(Phrases, OnlyThePhrasesTheHallsTableAllowsAreSaid)
{
    maps->write("Hall_Purchases.xml", "<Hall><Objects/><Purchases/></Hall>");
    const std::vector<Phrase> pack = {AboutTable("new table", 1, true), AboutTable("old table", 0, true),
                                      AboutTable("not the old table", 0, false), Weighted("weather", 1.0f)};
    // Collects the texts heard in 200 draws from a fresh list, so neither the last phrase nor
    // lowered weights carry over from one call to the next. With at most three allowed phrases of
    // equal weight, the chance of missing one is negligible.
    const auto said = [&pack]() {
        PhraseList list;
        list.phrases = pack;
        std::set<std::string> ids;
        std::string id;
        float pause = 0.0f;
        for (int i = 0; i < 200; ++i)
            if (list.Choose(id, pause))
                ids.insert(id);
        return ids;
    };
    // This has to run before the Hall below exists. Each table condition is then compared with
    // state 0: "== 0" holds, while "== 1" and "!= 0" fail.
    const std::set<std::string> withoutHall = said();
    EXPECT_EQ(withoutHall, (std::set<std::string>{"old table", "weather"})) << "no hall: nothing is bought";

    // The phrases are not handed this hall; once it is constructed their conditions read its
    // purchases. The cast gives the null argument a pointer type, which selects the constructor
    // taking an XML node.
    Hall hall("Hall", static_cast<const Core::XmlNode*>(nullptr));
    // The purchases are looked up by index, so the vector must reach one past the table's index
    // before that entry can be used. The new entry is in its default state, which counts as not
    // bought.
    hall.Purchases().resize(std::size_t(HallPurchaseIndex("Table", false)) + 1);
    EXPECT_EQ(said(), withoutHall) << "a hall with the table not bought";
    // The chosen variant is the state the conditions compare: at 1, "== 1" and "!= 0" hold and "==
    // 0" fails, so the table phrases swap over.
    hall.Purchases()[std::size_t(HallPurchaseIndex("Table", false))].chosenVariant = 1;
    EXPECT_EQ(said(), (std::set<std::string>{"new table", "not the old table", "weather"}));
}

// Builds a comment on a purchase with a single nodding action and a text that starts half a second
// in. The purchase index matters for the kind that speaks of a purchase appearing; the other tests
// leave it at 0.
PurchaseTalk Talking(int type, float weight, const std::string& text, int about = 0)
{
    PurchaseTalk talk;
    talk.type = type;
    talk.weight = talk.baseWeight = weight;
    talk.aboutPurchase = about;
    ActiveTalkAction say;
    say.kind = ActiveTalkAction::kPlayAnim;
    say.name = "Nod";
    say.text = text;
    say.textStartTime = 0.5f;
    talk.actions.push_back(say);
    return talk;
}

TEST_F(Phrases, PurchaseTalksLoseWeightWhenSaidAndShareItBack)
{
    Probe probe;
    probe._purchaseTalks = {Talking(3, 3.0f, "one"), Talking(3, 3.0f, "two"), Talking(3, 3.0f, "three"),
                            Talking(4, 3.0f, "other kind")};
    // Three talks of kind 3 weigh 9 together and the first owns [0, 3). Once said it weighs 0.6,
    // so the next sum is 0.6 + 3 + 3 = 6.6 and the second talk owns [0.6, 3.6).
    const unsigned seed = SeedFor({{9.0f, 0.0f, 3.0f}, {6.6f, 0.6f, 3.6f}});
    ASSERT_NE(seed, 0u);
    math::SeedRandom(seed);
    ASSERT_TRUE(probe.RunTalkingAboutPurchase("goodPurchase"));
    EXPECT_NEAR(probe._purchaseTalks[0].weight, 0.6f, 1e-5f);
    EXPECT_NEAR(probe._purchaseTalks[1].weight, 3.0f, 1e-5f);
    EXPECT_NEAR(probe._purchaseTalks[2].weight, 3.0f, 1e-5f);
    ASSERT_TRUE(probe.RunTalkingAboutPurchase("goodPurchase"));
    // The first talk was not said this time and regains 1.0, from 0.6 to 1.6. The third is already
    // at its base weight and stays at 3.
    EXPECT_NEAR(probe._purchaseTalks[0].weight, 1.6f, 1e-5f);
    EXPECT_NEAR(probe._purchaseTalks[1].weight, 0.6f, 1e-5f);
    EXPECT_NEAR(probe._purchaseTalks[2].weight, 3.0f, 1e-5f);
    // A talk of another kind is switched off for the draw, and its weight neither counts in the
    // sum nor changes.
    EXPECT_FALSE(probe._purchaseTalks[3].enabled);
    EXPECT_FLOAT_EQ(probe._purchaseTalks[3].weight, 3.0f);

    // Each call: a half-second wait that says "Talk", then the talk's
    // animation with its text after the text's delay.
    const std::vector<PersonAction>& queued = probe.GetActions();
    // Two calls queue two actions each, so the talks' own animations stand at the odd places, 1
    // and 3.
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_FLOAT_EQ(queued[0].time, 0.5f);
    ASSERT_EQ(queued[0].startMessages.size(), 1u);
    EXPECT_TRUE(queued[0].startMessages[0].message.is("SetBehaviour", "Talk"));
    EXPECT_EQ(queued[1].animationName, "Nod");
    ASSERT_EQ(queued[1].timedMessages.size(), 1u);
    EXPECT_TRUE(queued[1].timedMessages[0].message.is("TalkText", "one"));
    EXPECT_FLOAT_EQ(queued[1].timedMessages[0].delay, 0.5f);
    EXPECT_TRUE(queued[3].timedMessages[0].message.is("TalkText", "two"));
}

TEST_F(Phrases, APurchaseAppearingIsTalkedAboutOnlyWhileItIsTheOldestNew)
{
    const int kamin = HallPurchaseIndex("Kamin", false);
    const int table = HallPurchaseIndex("Table", false);
    Probe probe;
    // The table's talk is put first so that a choice by list order would pick the wrong one; what
    // decides is the front entry of the recent purchases, the Kamin.
    probe._purchaseTalks = {Talking(1, 1.0f, "table", table), Talking(1, 1.0f, "kamin", kamin)};
    probe._recentPurchases = {{kamin, false}, {table, false}};
    // Five runs show that talking does not use up the front entry, and that the one enabled talk
    // may be said again and again, unlike a phrase.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(probe.RunTalkingAboutPurchase("purchaseAppear"));
    EXPECT_FALSE(probe._purchaseTalks[0].enabled);
    for (const PersonAction& action : probe.GetActions())
        for (const TimedMessage& m : action.timedMessages)
            EXPECT_EQ(m.message.getData(), "kamin");
}

TEST_F(Phrases, AnUnknownKindIsReportedAndTakenAsStrange)
{
    Probe probe;
    // Kind 6 is where an unknown name ends, so this talk can be said for "weird".
    probe._purchaseTalks = {Talking(6, 1.0f, "odd")};
    EXPECT_TRUE(probe.RunTalkingAboutPurchase("weird"));
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "No such type talking: weird"), 1u);
    EXPECT_EQ(PeopleParent::ParseTalkType("heartPurchase"), 4);
    EXPECT_EQ(PeopleParent::ParseTalkType("nonsense"), 6);
    EXPECT_EQ(GlobalLogCapture::count(log->logged(), "No such talk type as: nonsense"), 1u);

    Probe silent;
    // Both talks are of the right kind but the sum of their weights is 0, so no draw can pick one.
    silent._purchaseTalks = {Talking(3, 0.0f, "zero"), Talking(3, 0.0f, "nil")};
    EXPECT_FALSE(silent.RunTalkingAboutPurchase("goodPurchase")) << "all of weight 0 say nothing";
    // The wait is queued before a talk is picked, so a failed pick leaves it behind; a caller
    // can't take false to mean an unchanged queue.
    ASSERT_EQ(silent.GetActions().size(), 1u) << "the wait stays queued";
    EXPECT_FALSE(silent.RunTalkingAboutPurchase("designPurchase"));
}

} // namespace
