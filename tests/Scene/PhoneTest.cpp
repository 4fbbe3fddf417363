// The phone: the state it takes from the player's store, the ring cycle,
// the handset's fades, the repair, the fixed hover box, the fade-in after
// ResetAlpha and what it saves.
#include "FittingsTestSupport.h"

#include "Scene/GardenPhone.h"

namespace {

// Drives a GardenPhone with messages, mouse points and timed updates, then checks its fields and
// the StatePhone value in the player's store. The phone takes its state from the store in its
// constructor, so make() has to write the value before it builds the phone. Messages then start
// the ringing, the fades and the repair, Update carries them on, and the repair and the Disappear
// message write the new state back. The ring and repair tests open their effect and sound scopes
// before they make the phone.
const char* const kPhone = "<Object type='Phone' texID='ph-handset' x='100' y='200' yBound='0'/>";

class Phone : public testing::Test
{
protected:
    void SetUp() override
    {
        FileMask("ph-handset", 30, 20);
        FileMask("HallPhoneBody", 40, 40);
        FileMask("HallPhoneBroken", 40, 40);
    }
    std::unique_ptr<GardenPhone> make(int stored)
    {
        game.info.setLocalInt("StatePhone", stored);
        return std::make_unique<GardenPhone>(xml.root(), "Phone");
    }
    void run(GardenPhone& phone, float seconds, float dt = 0.05f)
    {
        // The small margin keeps rounding from adding an update: six steps of 0.05 may sum to
        // slightly less than 0.3, and a plain comparison would then run a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            phone.Update(dt);
    }

    // Declared first, so it is built before the game scope and destroyed after it, and also
    // catches what is logged in between.
    GlobalLogCapture log;
    GameScope game;
    XmlText xml{kPhone};
};

TEST_F(Phone, TheStoredStateGivesThePhonesState)
{
    const struct
    {
        int stored;
        int state;
    } cases[] = {{0, GardenPhone::kNoPhone}, {1, GardenPhone::kBroken}, {2, GardenPhone::kWorking}};
    for (const auto& c : cases) {
        auto phone = make(c.stored);
        EXPECT_EQ(phone->state, c.state) << "stored " << c.stored;
        EXPECT_TRUE(phone->activeObject);
    }
    // The three known values must pass without a log entry; the next test shows that another value
    // leaves one.
    EXPECT_EQ(log.logged().find("StatePhone"), std::string::npos);
}

TEST_F(Phone, AStoredStateOutsideTheKnownOnesIsLoggedAndGivesNoPhone)
{
    auto phone = make(7);
    EXPECT_EQ(phone->state, GardenPhone::kNoPhone);
    EXPECT_NE(log.logged().find("\"StatePhone\" 7"), std::string::npos);
}

TEST_F(Phone, ARingIsASecondOfSoundAndDialogBetweenSecondsOfSilence)
{
    FittingEffects effects({"PhoneDialog"});
    FittingSounds sounds({"PhoneDzin"});
    auto phone = make(2);
    phone->AcceptMessage(Message("StartDzin"));

    // The times at which a ring began, and where its dialog effect stood.
    std::vector<float> rings;
    const float dt = 0.05f;
    float t = 0.0f;
    bool wasRinging = false;
    // Sixty updates of 0.05 s cover 3 s: room for the rings at about 0.5 s and 2.5 s, while a
    // third would not be due before 4.5 s.
    for (int i = 0; i < 60; ++i) {
        phone->Update(dt);
        t += dt;
        if (phone->ringStarted && !wasRinging) {
            rings.push_back(t);
            EXPECT_EQ(sounds.voices("PhoneDzin"), 1);
            ASSERT_FALSE(phone->effects.proxies().empty());
            EXPECT_EQ(EffectNames(phone->effects).back(), "PhoneDialog");
            const FPoint at = phone->effects.proxies().back()->effect->getPosition();
            // The dialog stands 22 to the right of and 38 below the phone's place at (100, 200).
            EXPECT_FLOAT_EQ(at.x, 122.0f);
            EXPECT_FLOAT_EQ(at.y, 238.0f);
        } else {
            EXPECT_EQ(sounds.voices("PhoneDzin"), 0) << "at " << t;
        }
        wasRinging = phone->ringStarted;
        // Stopping the sound after each update means that voices() counts only what the next
        // update starts: 1 when a ring begins, 0 through the rest of it and through the silence.
        MM::Manager::Instance().Stop();
    }
    // 0.5 s of silence, a ring of 1 s, 1 s of silence, a new ring.
    ASSERT_EQ(rings.size(), 2u);
    const float slack = 1e-3f;
    EXPECT_GT(rings[0], 0.5f - slack);
    EXPECT_LE(rings[0], 0.5f + dt + slack);
    EXPECT_GT(rings[1] - rings[0], 2.0f - slack);
    // A change can come up to one update late. Two changes lie between the starts of two rings,
    // the end of the ring and the end of the silence, hence twice dt here and once for the first
    // ring.
    EXPECT_LE(rings[1] - rings[0], 2.0f + 2 * dt + slack);

    // "StartAppear" while ringing only stops the ringing.
    phone->AcceptMessage(Message("StartAppear"));
    EXPECT_FALSE(phone->ringing);
    EXPECT_FALSE(phone->handsetAway);
    EXPECT_FLOAT_EQ(phone->handsetAlpha, 1.0f);
}

TEST_F(Phone, TheHandsetFadesAwayAndBackAfterThePauseOrAtOnceWithoutOne)
{
    auto phone = make(2);
    Message away("StartDisappear");
    away.getVariables().setFloat("pause", 0.3f);
    phone->AcceptMessage(away);
    // Six updates use up the pause and leave the handset whole. The next two lower its alpha and
    // two more bring it to 0, so the fade itself takes at most 0.2 s.
    run(*phone, 0.3f);
    EXPECT_FLOAT_EQ(phone->handsetAlpha, 1.0f);
    run(*phone, 0.1f);
    EXPECT_LT(phone->handsetAlpha, 1.0f);
    run(*phone, 0.1f);
    EXPECT_FLOAT_EQ(phone->handsetAlpha, 0.0f);

    // Without "pause" the fade begins with the next update.
    phone->AcceptMessage(Message("StartAppear"));
    EXPECT_FLOAT_EQ(phone->pause, 0.0f);
    // The message itself clears handsetAway; no update has run yet.
    EXPECT_FALSE(phone->handsetAway);
    run(*phone, 0.15f);
    EXPECT_FLOAT_EQ(phone->handsetAlpha, 1.0f);

    // Back in place, a second "StartAppear" changes nothing.
    phone->AcceptMessage(Message("StartAppear"));
    EXPECT_FLOAT_EQ(phone->handsetAlpha, 1.0f);
}

TEST_F(Phone, ARepairPlaysItsSampleAndEndsWithAWorkingPhoneInTheStore)
{
    FittingEffects effects({"phone"});
    FittingSounds sounds({"PhoneFix"});
    auto phone = make(1);
    phone->AcceptMessage(Message("PhoneFix"));
    EXPECT_EQ(sounds.voices("PhoneFix"), 1);
    EXPECT_EQ(phone->state, GardenPhone::kUnderRepair);
    EXPECT_EQ(EffectNames(phone->phoneEffects), std::vector<std::string>{"phone"});
    // The store already says working while the phone is still under repair, so a game left in
    // mid-repair comes back with a working phone.
    EXPECT_EQ(game.info.getLocalInt("StatePhone", -1), 2);

    // "PhoneAppear" and "PhoneActive" wait for the repair.
    phone->AcceptMessage(Message("PhoneAppear"));
    phone->AcceptMessage(Message("PhoneActive"));
    EXPECT_EQ(phone->state, GardenPhone::kUnderRepair);

    // Working once the effect has left the container (unwatched, it goes
    // after two frames of the observer), not before.
    phone->Update(0.1f);
    EXPECT_EQ(phone->state, GardenPhone::kUnderRepair);
    int frames = 0;
    // The frame limit ends the loop if the effect never leaves its container; the state check
    // below then fails instead of the test hanging.
    while (phone->state == GardenPhone::kUnderRepair && frames++ < 100) {
        // The observer moves on first, so the phone's update can notice in the same frame that its
        // container has emptied.
        effects.update(0.1f);
        phone->Update(0.1f);
    }
    EXPECT_EQ(phone->state, GardenPhone::kWorking);
    EXPECT_TRUE(phone->phoneEffects.proxies().empty());

    phone->AcceptMessage(Message("Disappear"));
    EXPECT_EQ(phone->state, GardenPhone::kNoPhone);
    EXPECT_EQ(game.info.getLocalInt("StatePhone", -1), 0);
}

TEST_F(Phone, APhoneDeletedDuringItsRepairIsStoredAsWorking)
{
    auto phone = make(1);
    phone->AcceptMessage(Message("PhoneFix"));
    // Overwrites the 2 that PhoneFix has already stored, so the 2 read after the reset can only
    // come from the phone's destruction.
    game.info.setLocalInt("StatePhone", 1);
    phone.reset();
    EXPECT_EQ(game.info.getLocalInt("StatePhone", -1), 2);
}

TEST_F(Phone, OnlyTheWorkingPhoneHoversInItsFixedBox)
{
    // The points pin the box to x from 99 to 134 and a last y of 239. That is larger than the 30 x
    // 20 handset picture at (100, 200), which would not reach (134, 239).
    const struct
    {
        IPoint point;
        bool under;
    } cases[] = {{{99, 200}, true},  {{98, 200}, false}, {{135, 200}, false}, {{134, 239}, true},
                 {{134, 240}, false}, {{120, 198}, false}};
    auto phone = make(2);
    for (const auto& c : cases) {
        phone->MouseMove(c.point);
        EXPECT_EQ(phone->underMouse, c.under) << c.point.x << "," << c.point.y;
        EXPECT_EQ(phone->highlighted, c.under);
        EXPECT_EQ(phone->MouseDown(c.point), c.under);
    }

    auto broken = make(1);
    broken->MouseMove(IPoint(110, 210));
    EXPECT_FALSE(broken->underMouse);
    // Set by hand to show that a broken phone does not touch the flag at all: a move to a far
    // point does not clear it either.
    broken->underMouse = true;
    broken->MouseMove(IPoint(0, 0));
    EXPECT_TRUE(broken->underMouse);
}

TEST_F(Phone, AfterResetAlphaThePhoneIsHiddenThenFadesInDuringTheLastHalfSecond)
{
    auto phone = make(2);
    phone->ResetAlpha(2.0f);
    EXPECT_FLOAT_EQ(phone->phoneAlpha, 0.0f);
    // Of the 2 s, the first 1.5 pass hidden. Each further update of 0.25 s is half of the last
    // half second and so adds 0.5 to the alpha.
    run(*phone, 1.5f, 0.25f);
    EXPECT_FLOAT_EQ(phone->phoneAlpha, 0.0f);
    run(*phone, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(phone->phoneAlpha, 0.5f);
    run(*phone, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(phone->phoneAlpha, 1.0f);
}

TEST_F(Phone, ItSavesItsTypeAndHandsetWithoutTheAura)
{
    // The aura keys are given on loading, so their absence from the saved text shows that the
    // phone leaves them out.
    XmlText withAura("<Object type='Phone' texID='ph-handset' x='100' y='200' yBound='0' texAuraID='ph-handset'"
                     " alphaAura='0.5'/>");
    GardenPhone phone(withAura.root(), "Phone");
    const std::string saved = Saved(phone);
    EXPECT_NE(saved.find("type=\"Phone\""), std::string::npos);
    EXPECT_NE(saved.find("texID=\"ph-handset\""), std::string::npos);
    EXPECT_EQ(saved.find("Aura"), std::string::npos);
}

} // namespace
