// The picture with listed effects: where and when each effect starts, the
// back effects that must survive, what it skips, and what it saves.
#include "SceneTestSupport.h"

#include "Support/HeadlessDevice.h"

namespace {

// Builds a GardenObjectWithEffect from XML and follows its listed effects through the three
// containers it starts them in. Loading starts each complete effect in startEffects and keeps an
// entry for it; StartBuying arms the entries, and later Update calls start each one in
// frontEffects or backEffects once its pause has passed. The tests count proxies to see what was
// started and what is still kept. An EffectScope is opened and the picture registered with
// FileMask before the object is built.
const char* const kTwoEffects = "<Effect name='Glow' pause='0.5' back='false'><Pos x='10' y='20'/></Effect>"
                                "<Effect name='Puff' pause='0' back='True'><Pos x='-5'/></Effect>";

// Pastes the attributes into the object's tag and the effects text between its tags, so the text
// can also carry other children, such as a Children element, or be empty for an object without
// effects.
struct Bonfire
{
    explicit Bonfire(const std::string& effects = kTwoEffects, const std::string& attributes = "")
        : xml("<Object type='GardenObjectWithEffect' texID='we-fire' x='300' y='100' yBound='0' " + attributes +
              ">" + effects + "</Object>"),
          object(xml.root(), "Bonfire")
    {
    }
    // Must stay declared before object: members are built in declaration order, and object's
    // constructor reads xml.root().
    XmlText xml;
    GardenObjectWithEffect object;
};

TEST(ObjectWithEffect, EveryListedEffectRunsFromTheStartAtItsPlace)
{
    EffectScope effects;
    FileMask("we-fire", 16, 16);
    Bonfire b;
    ASSERT_EQ(b.object.entries.size(), 2u);
    EXPECT_EQ(b.object.entries[0].timer, -1.0f);
    EXPECT_TRUE(b.object.frontEffects.proxies().empty());
    const auto& started = b.object.startEffects.proxies();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started.front()->name, "Glow");
    // An effect stands at the object's place plus its own Pos: 300 + 10 and 100 + 20 here. Puff's
    // Pos has no y, which counts as 0, giving 300 - 5 and 100.
    EXPECT_EQ(started.front()->effect->getPosition(), FPoint(310, 120));
    EXPECT_EQ(started.back()->effect->getPosition(), FPoint(295, 100));
}

// How many effects each container has started after each update of dt.
std::vector<std::pair<size_t, size_t>> StartsPerUpdate(Bonfire& b, int updates, float dt)
{
    std::vector<std::pair<size_t, size_t>> out;
    for (int i = 0; i < updates; ++i) {
        b.object.Update(dt);
        // Nothing moves the EffectScope on between these updates, so no effect leaves its
        // container and each rise in a count is a new start.
        out.emplace_back(b.object.frontEffects.proxies().size(), b.object.backEffects.proxies().size());
    }
    return out;
}

TEST(ObjectWithEffect, AfterABuyEachEffectStartsOncePastItsPause)
{
    EffectScope effects;
    FileMask("we-fire", 16, 16);
    Bonfire b;
    using Counts = std::vector<std::pair<size_t, size_t>>;
    EXPECT_EQ(StartsPerUpdate(b, 2, 0.25f), (Counts{{0, 0}, {0, 0}})); // not armed before a buy

    b.object.StartBuying(true, -1000.0f);
    // "Puff" (pause 0, "True" is not "true") starts at the next update, in
    // front; "Glow" at the first update past 0.5 s; neither again.
    EXPECT_EQ(StartsPerUpdate(b, 5, 0.25f), (Counts{{1, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 0}}));
    // A second buy arms the entries again, on top of the two effects already there. Puff makes
    // three at the first update; Glow makes four at the third, at 0.75 s, because 0.5 s only
    // equals its pause and is not past it.
    b.object.StartBuying(true, -1000.0f);
    EXPECT_EQ(StartsPerUpdate(b, 3, 0.25f), (Counts{{3, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(b.object.frontEffects.proxies().back()->effect->getPosition(), FPoint(310, 120));
}

TEST(ObjectWithEffect, ThePictureStaysWhileBoughtAndBuyingEndsPastFullProgress)
{
    EffectScope effects;
    FileMask("we-fire", 16, 16);
    Bonfire b("", "buyPause='0.5' buyTimeScale='2'");
    b.object.StartBuying(true, 0.0f);
    EXPECT_EQ(b.object.appearAlpha, 1.0f);
    // These two updates use up the 0.5 s pause from the XML without progress, although 0 was
    // passed to StartBuying. Each later one adds 0.25 x 2 = 0.5, so two more bring the progress to
    // 1.
    for (int i = 0; i < 2; ++i)
        b.object.Update(0.25f);
    EXPECT_EQ(b.object.buyProgress, 0.0f);
    b.object.Update(0.25f);
    b.object.Update(0.25f);
    EXPECT_EQ(b.object.buyProgress, 1.0f);
    // Reaching exactly 1 does not end the buying; it takes one more update to go past it.
    EXPECT_TRUE(b.object.buying);
    b.object.Update(0.25f);
    EXPECT_FALSE(b.object.buying);
}

TEST(ObjectWithEffect, AnEffectMissingAKeyIsSkippedAndLogged)
{
    EffectScope effects;
    GlobalLogCapture log;
    FileMask("we-fire", 16, 16);
    // The first four lack one key each, in turn Pos, pause, name and back, so one missing key is
    // enough for a skip. An empty Pos counts as present.
    Bonfire b("<Effect name='Glow' pause='1' back='false'/>"
              "<Effect name='Glow' back='false'><Pos/></Effect>"
              "<Effect pause='1' back='true'><Pos/></Effect>"
              "<Effect name='Glow' pause='1'><Pos/></Effect>"
              "<Effect name='Puff' pause='2' back='true'><Pos x='1' y='2'/></Effect>");
    ASSERT_EQ(b.object.entries.size(), 1u);
    EXPECT_EQ(b.object.entries[0].name, "Puff");
    EXPECT_TRUE(b.object.entries[0].back);
    // A skipped effect is not started at loading either.
    EXPECT_EQ(b.object.startEffects.proxies().size(), 1u);
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "effect skipped"), 4u);
}

TEST(ObjectWithEffect, SavesItsEffectsInOrderBeforeTheAura)
{
    EffectScope effects;
    FileMask("we-fire", 16, 16);
    FileMask("we-aura", 16, 16);
    Bonfire b(kTwoEffects, "texAuraID='we-aura' alphaAura='0.25'");
    const std::string saved = Saved(b.object);
    // Puff was given as True and is written as false, since only the exact lower-case word counts;
    // its missing y is written as 0.
    EXPECT_EQ(saved, "<Object name=\"Bonfire\" x=\"300\" y=\"100\" yBound=\"0\" type=\"GardenObjectWithEffect\" "
                     "texID=\"we-fire\" alphaAura=\"0.25\" texAuraID=\"we-aura\">"
                     "<Effect name=\"Glow\" pause=\"0.5\" back=\"false\"><Pos x=\"10\" y=\"20\" /></Effect>"
                     "<Effect name=\"Puff\" pause=\"0\" back=\"false\"><Pos x=\"-5\" y=\"0\" /></Effect>"
                     "<posAura x=\"0\" y=\"0\" /></Object>");
    // The first save has filled in those values, so loading and saving its text again must change
    // nothing.
    EXPECT_EQ(SavedAgain<GardenObjectWithEffect>(saved, "Bonfire"), saved);
}

TEST(ObjectWithEffect, AnInactiveObjectKeepsItsHighlightWhateverItsChildren)
{
    EffectScope effects;
    CreatorScope creator;
    FileMask("we-fire", 16, 16);
    FileMask("we-aura", 16, 16);
    Bonfire b("<Children><Child name='Spark' type='Plain' x='0' y='0' yBound='0'/></Children>",
              "texAuraID='we-aura'");
    b.object.GetChildren().at(0)->highlighted = true;
    // The point lies inside the 16 x 16 picture at (300, 100). Being under the mouse is tracked
    // even while activeObject is false; the highlight follows only once it is true.
    b.object.MouseMove(IPoint(305, 105));
    EXPECT_TRUE(b.object.IsUnderMouse());
    EXPECT_FALSE(b.object.IsHighlighted());
    b.object.activeObject = true;
    b.object.MouseMove(IPoint(305, 105));
    EXPECT_TRUE(b.object.IsHighlighted());
}

using ObjectWithEffectDrawing = DeviceTest;

TEST_F(ObjectWithEffectDrawing, BackEffectsAreDrawnAndSoKeptWhileTheObjectIs)
{
    EffectScope effects;
    clear();
    FileMask("we-fire", 16, 16);
    // The exact word true sends the effect to backEffects, and with a pause of 0 the first update
    // after the buy starts it.
    Bonfire b("<Effect name='Puff' pause='0' back='true'><Pos/></Effect>");
    b.object.StartBuying(true, -1000.0f);
    b.object.Update(0.1f);
    ASSERT_EQ(b.object.backEffects.proxies().size(), 1u);
    for (int frame = 0; frame < 5; ++frame) {
        // Drawing in every frame is what keeps the effect: without this call the observer's
        // updates would drop it, as the two undrawn updates below do.
        b.object.Draw();
        effects.update(0.1f);
    }
    EXPECT_EQ(b.object.backEffects.proxies().size(), 1u);

    // Undrawn, a self-ending effect goes; an endless one would wait.
    effects.update(0.1f);
    effects.update(0.1f);
    EXPECT_TRUE(b.object.backEffects.proxies().empty());
}

} // namespace
