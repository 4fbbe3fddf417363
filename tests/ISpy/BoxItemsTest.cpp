// The opening boxes on a step clock: the sounds their offsets choose, how
// far a half-gone box has moved and faded on the device, the click lock and
// the still click that brings a box back, partners that alternate, the
// rest place as the only target, the box with its one effect a level, and
// the children that hide and show with their box.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ISpy/ISpyBoxAnim.h"
#include "ISpy/ISpyBoxAnim2.h"
#include "ISpy/ISpyBoxAnimChild.h"
#include "ItemTestSupport.h"
#include "SceneGraph/ParticleEffect.h"

namespace {

// A box of the kind that keeps the samples it plays.
template <class Box>
class Heard : public Box
{
public:
    using Box::Box;
    std::vector<std::string> played;

protected:
    // The name is recorded and not handed on to the box's own method, so tests can check the order
    // and number of samples.
    void playSample(const std::string& name) override { played.push_back(name); }
};
using HeardBox = Heard<ISpyBoxAnim>;
using HeardBox2 = Heard<ISpyBoxAnim2>;

// A parent that is no box: it keeps the state messages it is sent.
class Listener : public ISpyItem
{
public:
    using ISpyItem::ISpyItem;
    // Only the data is kept, such as "BOX_OUT", and the base class does not see the message.
    void OnMessage(const Message& message) override { got.push_back(message.getData()); }
    std::vector<std::string> got;
};

// Counts the effects that are running now. A proxy may hold no effect, so the pointer is tested
// before it is asked whether it has finished.
int Playing(const EffectsContainer& effects)
{
    return int(std::count_if(effects.proxies().begin(), effects.proxies().end(),
                             [](const EffectProxyPtr& p) { return p->effect && !p->effect->isFinished(); }));
}

// A 40 x 40 white door at (100, 100) and a ring of the same size whose
// middle is clear.
class BoxItems : public ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        picture("door", 40, 40);
        // The hole has a radius of 10 around (20, 20). With the picture at (100, 100) the point
        // (120, 120) falls into it, while (103, 103) is on the opaque part.
        picture("ring", 40, 40, [](int x, int y) { return std::hypot(x - 20, y - 20) < 10 ? 0u : 0xFFFFFFFFu; });
    }

    // The attributes are pasted into the XML as they are, so they must be complete name='value'
    // pairs. The item is only returned, not put into the board's object list, so tests that need a
    // parent set it by hand.
    template <class Item = HeardBox>
    boost::shared_ptr<Item> item(const std::string& id, const std::string& type, const std::string& attributes,
                                 const std::string& texture = "door")
    {
        PictureXml element("<picture textureId='" + texture + "' x='100' y='100' objectId='" + id +
                           "' name='Thing'><attributes type='" + type + "' " + attributes + "/></picture>");
        return boost::shared_ptr<Item>(new Item(element.root(), &board));
    }
    boost::shared_ptr<HeardBox> box(const std::string& attributes, const std::string& id = "box")
    {
        return item<HeardBox>(id, "BoxAnim", attributes);
    }

    static void run(ISpyItem& item, float seconds, float dt = 0.05f)
    {
        // Stopping half a step early keeps rounding in the sum from adding a step: 0.2 s in steps
        // of 0.05 gives exactly four updates.
        for (float t = 0.0f; t < seconds - dt / 2; t += dt)
            item.Update(dt);
    }
    // Moves the mouse onto the box and clicks.
    static bool click(ISpyItem& box, const IPoint& at = IPoint(120, 120))
    {
        // The move sets the hover that a box needs before it takes a click; MouseDown alone on a
        // fresh box is refused.
        box.MouseMove(at);
        return box.MouseDown(at);
    }
    int openBoxes(const std::string& id) const
    {
        // The board keeps the messages it receives; only "OpenBox" messages carrying this id
        // count, so two boxes can be told apart.
        return int(std::count_if(board.received.begin(), board.received.end(),
                                 [&](const Message& m) { return m.is("OpenBox", id); }));
    }

    const IPoint over{120, 120};
};

TEST_F(BoxItems, TheOffsetsChooseTheSounds)
{
    const struct
    {
        const char* offsets;
        const char* in;
        const char* out;
    } cases[] = {
        {"", "BoxRotateIn", "BoxRotateOut"},
        {"offset_x='0' offset_y='0'", "BoxRotateIn", "BoxRotateOut"},
        {"offset_x='-30' offset_y='-5'", "BoxRotateIn", "BoxRotateOut"},
        {"offset_x='30'", "BoxIn", "BoxOut"},
        {"offset_x='-30' offset_y='5'", "BoxIn", "BoxOut"},
    };
    // In these cases a positive offset on either axis gives the plain sounds, while offsets that
    // are zero, negative or left out give the rotating ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offsets);
        auto plain = box(c.offsets);
        EXPECT_EQ(plain->soundIn, c.in);
        EXPECT_EQ(plain->soundOut, c.out);
        EXPECT_TRUE(click(*plain));
        EXPECT_EQ(plain->played, std::vector<std::string>{c.out}) << "a box that starts home";
    }
}

TEST_F(BoxItems, ASwitchedOffBoxOpensInSilence)
{
    const struct
    {
        const char* attribute;
        bool sound;
    } cases[] = {{"", true}, {"disable_sound='true'", false}, {"disable_sound='false'", true},
                 {"disable_sound=''", true}};
    // Only the value 'true' silences the box; an empty value counts as not set.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        auto quiet = box(c.attribute);
        EXPECT_TRUE(click(*quiet));
        EXPECT_EQ(quiet->played.size(), c.sound ? 1u : 0u);
        EXPECT_EQ(openBoxes("box"), 1) << "it opens all the same";
        // All cases share one board and the id "box", so without this the second case would count
        // two openings.
        board.received.clear();
    }
}

TEST_F(BoxItems, HalfWayABoxHasMovedHalfItsOffsetAndFadedByTheCosine)
{
    const struct
    {
        int dx, dy;
    } cases[] = {{0, 0}, {-20, 0}, {20, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        auto door = box("offset_x='" + std::to_string(c.dx) + "' offset_y='" + std::to_string(c.dy) + "'");
        // Setting the distance directly skips the clock, so the picture is drawn at exactly half
        // way.
        door->away = 0.5f;
        clear();
        door->Draw();
        // For the offset (20, 10) the corner at half way is (110, 105).
        const int left = 100 + c.dx / 2, bottom = 100 + c.dy / 2;
        const Rgba inside = pixel(left + 2, bottom + 2);
        // White is 255, and 255 times 0.707 is about 180.
        EXPECT_NEAR(inside.r, 180, 3) << "cos(pi / 4) of white";
        EXPECT_NEAR(pixel(left + 37, bottom + 37).r, 180, 3);
        // Just outside both side edges the screen stays black, so the picture has moved as a whole
        // and has not been stretched.
        EXPECT_EQ(pixel(left - 2, bottom + 2).r, 0);
        EXPECT_EQ(pixel(left + 42, bottom + 2).r, 0);
        door->away = 1.0f;
        clear();
        door->Draw();
        // The probe is the middle of the picture at its full offset. The cosine of a right angle
        // is 0, and the 1 leaves room for rounding.
        EXPECT_LE(pixel(left + c.dx / 2 + 20, bottom + c.dy / 2 + 20).r, 1) << "fully away it is gone";
    }
}

TEST_F(BoxItems, AFirstBoxStaysHiddenAndUnclickableUntilSentHomeThenOpensWithSoundIn)
{
    auto hidden = box("first='true' offset_x='30'");
    EXPECT_EQ(hidden->state, ISpyBoxAnim::Away);
    EXPECT_FLOAT_EQ(hidden->away, 1.0f);
    clear();
    hidden->Draw();
    // With the offset of 30 the middle of the moved picture is at x 150.
    EXPECT_LE(pixel(150, 120).r, 1);
    // Time alone does not bring the box back; only the message further down does.
    run(*hidden, 1.0f);
    EXPECT_FALSE(click(*hidden));
    EXPECT_FALSE(hidden->hover);

    // The text tells what the sender did, not what the receiver should do: a partner has gone out,
    // so this box comes home.
    hidden->OnMessage(Message("ChangeState", "BOX_OUT"));
    EXPECT_TRUE(hidden->played.empty()) << "a state message plays nothing";
    // The distance changes by 6 a second, so a full way takes about 0.17 s and four steps of 0.05
    // are enough.
    run(*hidden, 0.2f);
    EXPECT_FLOAT_EQ(hidden->away, 0.0f);
    EXPECT_TRUE(click(*hidden));
    EXPECT_EQ(hidden->played, std::vector<std::string>{"BoxIn"});
    EXPECT_EQ(openBoxes("box"), 1);
}

TEST_F(BoxItems, QuickClicksChangeTheBoxOnceAndAStillClickAfterTheLockBringsItHome)
{
    auto door = box("");
    auto parent = item<Listener>("lid", "Plain", "");
    door->parent = parent;

    door->MouseMove(over);
    EXPECT_TRUE(door->MouseDown(over));
    // One step of 0.1 leaves the lock running; a second one ends it.
    run(*door, 0.1f, 0.1f);
    EXPECT_TRUE(door->MouseDown(over)) << "inside the lock: taken, nothing changes";
    EXPECT_EQ(door->state, ISpyBoxAnim::Away);
    EXPECT_EQ(door->played.size(), 1u);
    EXPECT_EQ(openBoxes("box"), 1);
    EXPECT_EQ(parent->got, std::vector<std::string>{"BOX_OUT"});

    // Gone from under the mouse, the box keeps the hover of the last move;
    // with steps of 0.1 the lock ends at exactly 0 and still runs out.
    run(*door, 0.1f, 0.1f);
    EXPECT_FLOAT_EQ(door->away, 1.0f);
    // There is no mouse move before this click on purpose. A move would test the box again, find
    // it gone and drop the hover that lets the click through.
    EXPECT_TRUE(door->MouseDown(over));
    EXPECT_EQ(door->state, ISpyBoxAnim::Home);
    EXPECT_EQ(parent->got, (std::vector<std::string>{"BOX_OUT", "BOX_IN"}));
    EXPECT_EQ(door->played.size(), 1u) << "coming home is silent";
    EXPECT_EQ(openBoxes("box"), 1) << "and opens nothing";

    // The state is already Home, but no update has run, so the distance is still 1. The hit test
    // goes by the distance, not by the state.
    door->MouseMove(over);
    EXPECT_FALSE(door->hover) << "away, it is no longer under the mouse";
    EXPECT_FALSE(door->MouseDown(over));
}

TEST_F(BoxItems, TwoBoxesThatNameEachOtherTakeTurns)
{
    auto closed = box("parentID='open'", "closed");
    auto open = box("parentID='closed' first='true'", "open");
    // The boxes are linked by hand, so that a click on one sends its state message to the other.
    closed->parent = open;
    open->parent = closed;

    EXPECT_TRUE(click(*closed));
    // 0.3 s covers both the way of about 0.17 s and the click lock, so the next click meets boxes
    // at rest.
    run(*closed, 0.3f);
    run(*open, 0.3f);
    EXPECT_EQ(closed->state, ISpyBoxAnim::Away);
    EXPECT_EQ(open->state, ISpyBoxAnim::Home);
    EXPECT_FLOAT_EQ(open->away, 0.0f);

    // Both boxes lie at the same place, but the one that is away no longer counts as under the
    // mouse, so the click is left for its partner.
    EXPECT_FALSE(click(*closed)) << "gone";
    EXPECT_TRUE(click(*open));
    run(*closed, 0.3f);
    run(*open, 0.3f);
    EXPECT_EQ(closed->state, ISpyBoxAnim::Home);
    EXPECT_EQ(open->state, ISpyBoxAnim::Away);
    EXPECT_EQ(openBoxes("closed"), 1);
    EXPECT_EQ(openBoxes("open"), 1);
    EXPECT_EQ(open->played, std::vector<std::string>{"BoxRotateIn"}) << "the box that started away";
    EXPECT_EQ(closed->played, std::vector<std::string>{"BoxRotateOut"});

    // A state message from anyone moves the box, and only that.
    const float lock = closed->timer;
    // "BOX_IN" sends the receiver away, the reverse of "BOX_OUT". The next two messages, one with
    // unknown data and one of another kind, must change nothing.
    closed->OnMessage(Message("ChangeState", "BOX_IN"));
    closed->OnMessage(Message("ChangeState", "OTHER"));
    closed->OnMessage(Message("FindPurchase"));
    EXPECT_EQ(closed->state, ISpyBoxAnim::Away);
    // Had the box told its partner that it went out, the partner would have come home.
    EXPECT_EQ(open->state, ISpyBoxAnim::Away) << "not passed on";
    // The click lock belongs to clicks: a state message neither starts nor resets it.
    EXPECT_FLOAT_EQ(closed->timer, lock);
}

TEST_F(BoxItems, OnlyTheRestPlaceIsHitAndOnlyWhileTheBoxIsLessThanHalfGone)
{
    auto door = box("offset_x='100'");
    // At a distance of 0.4 the offset of 100 puts the picture at x 140 to 180, so the second point
    // is on the drawn picture and the first only on the rest place.
    const IPoint rest(110, 110), moved(170, 110);
    EXPECT_TRUE(door->IsPointInside(rest));
    // Setting the state directly starts the move without a click, its lock or its sound.
    door->state = ISpyBoxAnim::Away;
    door->Update(0.4f / 6.0f);
    EXPECT_NEAR(door->away, 0.4f, 1e-5f);
    EXPECT_TRUE(door->IsPointInside(rest));
    EXPECT_FALSE(door->IsPointInside(moved)) << "the moved picture is drawn there";
    // This brings the distance to 0.55, just past the half at which the box stops being hit.
    door->Update(0.15f / 6.0f);
    EXPECT_FALSE(door->IsPointInside(rest));
    run(*door, 0.5f);
    // Fully away the picture covers x 200 to 240, yet a point on it still does not hit.
    EXPECT_FALSE(door->IsPointInside(IPoint(210, 110)));

    // The box has an opaque door picture, so a miss in the middle shows that the aura's pixels
    // decide the hit.
    auto ringed = box("aura='ring'");
    EXPECT_FALSE(ringed->IsPointInside(over)) << "the aura's clear middle";
    EXPECT_TRUE(ringed->IsPointInside(IPoint(103, 103)));
    // The third component is 0 for this box at home and 1 for the door that is fully away. The
    // first two stay 0, even though the door has an offset of 100.
    EXPECT_EQ(ringed->GetChildTransform(FPoint(5.0f, 5.0f), false), math::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(door->GetChildTransform(FPoint(), true), math::Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(BoxItems, TheSecondKindPlaysItsEffectOnceALevelOnTheFirstClickOnThePicture)
{
    // Despite its name this effect can be loaded here; the missing one is "Nowhere" below.
    auto drawer = item<HeardBox2>("drawer", "BoxAnim2", "eff_name='NotFound' posX='5' posY='6'");
    EXPECT_EQ(Playing(drawer->boxEffects.effects), 0) << "the preloaded copy does not play";
    EXPECT_FALSE(drawer->MouseDown(IPoint(300, 300)));
    EXPECT_TRUE(drawer->effectPending) << "a click beside the picture";

    // The effect starts on a press on the picture even without hover, so it can play although the
    // box itself refuses the click.
    EXPECT_FALSE(drawer->MouseDown(over)) << "no mouse move yet: the box does not take it";
    ASSERT_TRUE(drawer->effect);
    EXPECT_EQ(drawer->effect->getPosition(), FPoint(5.0f, 6.0f));
    EXPECT_FALSE(drawer->effectPending);
    EXPECT_EQ(Playing(drawer->boxEffects.effects), 1);

    EXPECT_TRUE(click(*drawer));
    run(*drawer, 0.5f);
    // The mouse has not moved since the opening click, so the old hover still holds.
    EXPECT_TRUE(drawer->MouseDown(over)) << "the still click brings it home";
    run(*drawer, 0.5f);
    EXPECT_TRUE(click(*drawer));
    // The box has now opened twice. A second start would show here as two running effects.
    EXPECT_EQ(Playing(drawer->boxEffects.effects), 1) << "once a level";
    EXPECT_EQ(drawer->state, ISpyBoxAnim::Away);

    auto unknown = item<HeardBox2>("odd", "BoxAnim2", "eff_name='Nowhere'");
    // A missing effect does not stop the box from opening. The one attempt is used up all the
    // same, so the report comes only once.
    EXPECT_TRUE(click(*unknown));
    EXPECT_EQ(unknown->effect, nullptr);
    EXPECT_FALSE(unknown->effectPending);
    EXPECT_EQ(GlobalLogCapture::count(logged(), "the effect \"Nowhere\" of the picture \"odd\" is not loaded"), 1u);
    auto unnamed = item<HeardBox2>("bare", "BoxAnim2", "");
    EXPECT_TRUE(click(*unnamed));
    EXPECT_TRUE(logHas("the box \"bare\" has no \"eff_name\"")) << logged();
}

class BoxChildren : public BoxItems
{
protected:
    // A child of the 40 x 40 picture at (100, 100) hanging on `owner`.
    boost::shared_ptr<ISpyBoxAnimChild> child(const boost::shared_ptr<ISpyBoxAnim>& owner,
                                              const std::string& attributes = "")
    {
        // The parentID matches the default id of the box helper, and the pointer is set by hand to
        // the given owner.
        auto made = item<ISpyBoxAnimChild>("jar", "BoxAnimChild", "parentID='box' " + attributes);
        made->parent = owner;
        return made;
    }
};

TEST_F(BoxChildren, AChildOfABoxThatStartsAwayCannotBeFoundUntilTheBoxIsHome)
{
    for (const char* invisible : {"", "invisible='false'"}) {
        SCOPED_TRACE(invisible);
        boost::shared_ptr<ISpyBoxAnim> owner = box("first='true'");
        auto jar = child(owner, invisible);
        // The hit test has to ask the box itself here, because no draw has yet brought the child's
        // alpha up to date.
        EXPECT_FALSE(jar->IsPointInside(over)) << "before it is ever drawn";
        clear();
        jar->DrawTexture();
        EXPECT_EQ(pixel(20, 20).r, jar->invisible ? 0 : 255) << "drawn at its corner of the current frame";

        owner->OnMessage(Message("ChangeState", "BOX_OUT"));
        owner->Update(0.05f);
        // One step of 0.05 at 6 a second takes 0.3 off the distance.
        EXPECT_NEAR(owner->away, 0.7f, 1e-5f);
        EXPECT_FALSE(jar->IsPointInside(over));
        owner->Update(0.05f);
        EXPECT_NEAR(owner->away, 0.4f, 1e-5f);
        EXPECT_TRUE(jar->IsPointInside(over)) << "kindAlpha " << jar->kindAlpha;
        // The alpha is the cosine of 0.4 times a quarter turn, about 0.81. At a distance of 0.7 it
        // was about 0.45, too faint to be found.
        EXPECT_GT(jar->kindAlpha, 0.8f);
    }
}

TEST_F(BoxChildren, AChildMovesAndFadesWithItsBoxUntilItIsTaken)
{
    boost::shared_ptr<ISpyBoxAnim> owner = box("");
    // The offset is the child's own and the box has none: the child multiplies its offset by the
    // distance of the box.
    auto jar = child(owner, "offset_x='60' invisible='false'");
    owner->away = 1.0f;
    clear();
    jar->DrawTexture();
    // The pixel is fully white although the alpha is 0: DrawTexture applies the shift but leaves
    // the fading to kindAlpha.
    EXPECT_EQ(pixel(80, 20).r, 255) << "moved with the box";
    EXPECT_EQ(pixel(20, 20).r, 0);
    EXPECT_NEAR(jar->kindAlpha, 0.0f, 1e-6f);

    Message find("FindPurchase");
    find.getVariables().setPoint("pos", IPoint(100, 600));
    jar->OnMessage(find);
    ASSERT_TRUE(jar->IsTaken());
    // The box is still fully away, so only the taken state can explain the child's return to its
    // own corner and to full alpha.
    clear();
    jar->DrawTexture();
    EXPECT_EQ(pixel(20, 20).r, 255) << "taken, it no longer follows";
    EXPECT_EQ(pixel(80, 20).r, 0);
    EXPECT_FLOAT_EQ(jar->kindAlpha, 1.0f);
}

TEST_F(BoxChildren, AChildWithoutABoxIsReportedAndMakesNoItem)
{
    std::size_t reports = 0;
    // A child that names no parent and one that names itself are refused alike.
    for (const char* parent : {"", "parentID='jar'"}) {
        SCOPED_TRACE(parent);
        PictureXml element(std::string("<picture textureId='door' x='1' y='1' objectId='jar' name='Jar'>"
                                       "<attributes type='BoxAnimChild' ") +
                           parent + "/></picture>");
        bool findable = true;
        EXPECT_FALSE(board.CreateItem(element.root(), findable));
        // The log is not emptied between the two cases, so the expected number grows from 1 to 2.
        EXPECT_EQ(GlobalLogCapture::count(logged(), "ISpyBox must have parentId!: Assertion failed"), ++reports)
            << logged();
    }
    // Each refused child also adds one to the counter kept in the player's state.
    EXPECT_EQ(state.info.getLocalInt("NumOfAssert", 0), 2);

    // Named but missing from the board: it is not drawn, so not found.
    auto orphan = item<ISpyBoxAnimChild>("jar", "BoxAnimChild", "parentID='gone'");
    EXPECT_FALSE(orphan->IsPointInside(over));
}

} // namespace
