// The board's messages: the next customer on "OnFreeCustomer" up to the
// level's count, a find's limiter reset, nudge and effect, the hints and
// their counts, the shadows, the effects the items ask for, what goes on to
// the desk, the developer key, names it does not know, and the level's
// loose textures with the folder of the last one.
#include <string>
#include <vector>

#include "App/GameInfo.h"
#include "Core/EffectsContainer.h"
#include "CustomerTestSupport.h"
#include "ISpy/ClickModerator.h"
#include "ISpy/ISpyBonusText.h"
#include "ISpy/ISpyMoneyCounter.h"
#include "ISpy/ISpyWidget.h"
#include "SceneGraph/EffectLibrary.h"
#include "SceneGraph/ParticleEffect.h"
#include "Support/ToneSamples.h"

namespace {

// The tests below post messages to the board and read the outcome from its public state: the
// request list, the desk's places, the timers, the effects, the hint count, the money and the log.
// The fixture adds what the messages depend on: an effect library with two known effects, a click
// limiter with small limits, and a level the board points at. It also swaps the global effect
// observer for its own, so set-up and tear-down have to stay paired and in opposite order.
class BoardMessages : public CustomerTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the steps below write files and use the board.
        CustomerTest::SetUp();
        savedObserver_ = Core::effectObserver;
        // The fixture owns this observer through a raw pointer. It is set before anything below
        // can fail, so TearDown has a valid object to delete.
        observer_ = new Core::EffectObserver();
        Core::effectObserver = observer_;
        EffectLibrary::Instance().clear();
        write("effects.xml", "<Effects version='2'>"
                             "<Effect name='FoundPredmet'><ParticleSystem name='f' numOfParticles='2' "
                             "lifeInitial='1' startTime='1'/></Effect>"
                             "<Effect name='glitter'><ParticleSystem name='g' numOfParticles='2' lifeInitial='1'"
                             " startTime='1'/></Effect></Effects>");
        // A fatal failure here skips the test body, but googletest still runs TearDown, so the
        // observer and the library are put back either way.
        ASSERT_TRUE(EffectLibrary::Instance().loadXml("effects.xml", "BoardMessages"));
        // The settings document is a member, so the element handed to the limiter stays alive for
        // the whole test.
        settings_ = std::make_unique<PictureXml>("<ISpySettings><ClickModerator><ControlPeriod value='2'/>"
                                                 "<MaxClicks value='3'/><Penalty value='1'/></ClickModerator>"
                                                 "</ISpySettings>");
        board.clickModerator = std::make_unique<ClickModerator>(settings_->root());
        board.desk.board = &board;
        // The board gets the address of the fixture's level, so a test that changes level.count or
        // level.path later changes what the board sees.
        board.currentLevel = &level;
    }
    void TearDown() override
    {
        // Effects are ended and the level is cleared while the fixture's observer is still
        // installed; it is deleted after that and the saved one returns.
        board.effects.MarkAllFinished();
        board.ClearLevel();
        delete observer_;
        Core::effectObserver = savedObserver_;
        EffectLibrary::Instance().clear();
        CustomerTest::TearDown();
    }

    // The board's effects by name with their places.
    std::vector<std::pair<std::string, FPoint>> effects() const
    {
        std::vector<std::pair<std::string, FPoint>> found;
        // A proxy can exist without an effect behind it. Such proxies are left out, so the list
        // holds what could really be shown.
        for (const EffectProxyPtr& proxy : board.effects.proxies())
            if (proxy->effect)
                found.push_back({proxy->name, proxy->effect->getPosition()});
        return found;
    }
    // Builds a message about the item "cup" with its point in "effPos". "effName" is set when an
    // effect is given and is otherwise missing altogether, as for a find.
    static Message at(const std::string& name, const IPoint& pos, const std::string& effect = "")
    {
        Message message(name, "cup");
        message.getVariables().setPoint("effPos", pos);
        if (!effect.empty())
            message.getVariables().setString("effName", effect);
        return message;
    }
    // The default of -1 keeps a player who has no count yet apart from one who has run out at 0.
    int hints() const { return gameInfo->getLocalInt("HintsCount", -1); }

    LevelInfo level;

private:
    Core::EffectObserver* savedObserver_ = nullptr;
    Core::EffectObserver* observer_ = nullptr;
    std::unique_ptr<PictureXml> settings_;
};

TEST_F(BoardMessages, AFreedPlaceGetsTheNextRequestUntilTheLevelsCountIsReached)
{
    // Three places and three requests against a count of two, so that on the third message the
    // count alone can hold the request back.
    level.count = 2;
    for (int i = 0; i < 3; ++i)
        board.desk.customers.push_back(place(10, 100 * (i + 1)));
    board.requests = {single("plate"), single("hat"), single("cup")};

    board.AcceptMessage(Message("OnFreeCustomer"));
    EXPECT_EQ(board.requestsIssued, 1);
    EXPECT_EQ(board.desk.customers[0]->state, CustomerArriving);
    EXPECT_EQ(board.desk.customers[0]->request.name, "cup") << "the last request first";
    board.AcceptMessage(Message("OnFreeCustomer"));
    EXPECT_EQ(board.requestsIssued, 2);
    EXPECT_EQ(board.desk.customers[1]->request.name, "hat");

    // "cup" and "hat" have been taken from the back of the list, so "plate" is the one request
    // that remains.
    board.AcceptMessage(Message("OnFreeCustomer"));
    EXPECT_EQ(board.requestsIssued, 2) << "the level's count is reached";
    EXPECT_EQ(board.requests.size(), 1u);
    EXPECT_TRUE(board.desk.customers[2]->IsFree()) << "the place stays free";

    // With the count raised to 5, the empty list is the one thing left to stop a new request.
    level.count = 5;
    board.requests.clear();
    board.AcceptMessage(Message("OnFreeCustomer"));
    EXPECT_EQ(board.requestsIssued, 2) << "no request left";
    // Now a request is waiting again and the level is missing, which must be enough to leave the
    // counter at 2.
    board.currentLevel = nullptr;
    board.requests = {single("cup")};
    board.AcceptMessage(Message("OnFreeCustomer"));
    EXPECT_EQ(board.requestsIssued, 2) << "no level";
}

TEST_F(BoardMessages, AFindResetsTheLimiterNudgesTheDeskPlaysItsEffectAndTellsEveryItem)
{
    // The shadow's parentID matches the "cup" that the helper puts into the message; that link is
    // what makes it fade.
    PictureXml element("<picture textureId='p' x='0' y='0' objectId='cup_shade'><attributes type='Shade' "
                       "parentID='cup'/></picture>");
    board.objects.push_back(ISpyItemPtr(new ISpyItem(element.root(), &board)));
    // One click short of a block.
    for (int i = 0; i < 3; ++i)
        board.clickModerator->OnClick(IPoint(300, 300));
    // Any value other than 30 would do: it shows that the find sets the timer and does not merely
    // leave it.
    board.deskNudgeTimer = 4.0f;

    board.AcceptMessage(at("OnFindISpyItem", IPoint(120, 340)));
    EXPECT_TRUE(board.clickModerator->clickTimes.empty()) << "the player counts afresh";
    // This would be the fourth click and over the limit of three, had the find not emptied the
    // list.
    EXPECT_FALSE(board.clickModerator->OnClick(IPoint(300, 300)));
    EXPECT_FLOAT_EQ(board.deskNudgeTimer, 30.0f);
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects().front().first, "FoundPredmet");
    EXPECT_EQ(effects().front().second, FPoint(120.0f, 340.0f));
    EXPECT_EQ(board.objects.front()->fadeState, ISpyItem::Fading) << "the found item's shadow fades";

    // Without "effPos" the find is still a find; only its effect is missing.
    board.deskNudgeTimer = 4.0f;
    // The same find built without the helper, so it carries no point. The effect count stays at 1
    // from the first find, as nothing has updated the board in between.
    board.AcceptMessage(Message("OnFindISpyItem", "cup"));
    EXPECT_FLOAT_EQ(board.deskNudgeTimer, 30.0f);
    EXPECT_EQ(effects().size(), 1u);
    EXPECT_TRUE(logHas("without \"effPos\"")) << logged();
}

TEST_F(BoardMessages, HintShadowsNudgeTheDeskLessAndPlainShadowsNotAtAll)
{
    const struct
    {
        const char* message;
        float nudge;
    } cases[] = {{"OnFindISpyHint", 15.0f}, {"HideHintShadow", 15.0f}, {"HideShadow", 4.0f}};
    // Starting from 4, a result of 15 means the message set the timer and a result of 4 means it
    // left it alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PictureXml element("<picture textureId='p' x='0' y='0' objectId='eye_shade'><attributes type='Shade' "
                           "parentID='eye'/></picture>");
        // Assigning the list drops the item of the previous turn, so each message meets a shadow
        // that has not begun to fade.
        board.objects = {ISpyItemPtr(new ISpyItem(element.root(), &board))};
        board.deskNudgeTimer = 4.0f;
        board.AcceptMessage(Message(c.message, "eye"));
        EXPECT_FLOAT_EQ(board.deskNudgeTimer, c.nudge);
        EXPECT_EQ(board.objects.front()->fadeState, ISpyItem::Fading) << "every item hears it";
    }
}

TEST_F(BoardMessages, AnItemsEffectPlaysWhereItAsks)
{
    board.AcceptMessage(at("RunEffect", IPoint(33, 44), "glitter"));
    ASSERT_EQ(effects().size(), 1u);
    EXPECT_EQ(effects().front().first, "glitter");
    EXPECT_EQ(effects().front().second, FPoint(33.0f, 44.0f));
    // The count of 1 is the "glitter" from above. The helper skips proxies without an effect, so
    // the check holds whether or not a proxy was made for the unknown name.
    board.AcceptMessage(at("RunEffect", IPoint(1, 1), "NoSuchEffect"));
    EXPECT_EQ(effects().size(), 1u) << "an effect the library lacks shows nothing";
}

TEST_F(BoardMessages, AHintCostsOneOfThePlayersHintsAndNothingWithoutOne)
{
    const struct
    {
        const char* what;
        int held; // -1: the player has no count yet
        int left;
        bool used;
    } cases[] = {
        {"two hints", 2, 1, true},
        {"the last hint", 1, 0, true},
        {"none left", 0, 0, false},
        {"fewer than none", -3, -3, false},
    };
    // The hint's sound, a long tone, so that every play of the table is
    // still heard at its end.
    ASSERT_TRUE(RegisterTone("ISpyShowHint", 5.0));
    MM::Manager& sound = MM::Manager::Instance();
    const auto hintVoices = [&sound] {
        // The lock is held for the whole walk, so a voice cannot end on the sound thread between
        // reading its id and looking it up. The mutex is recursive, so calls inside may lock it
        // again.
        std::lock_guard<std::recursive_mutex> guard(sound.lock());
        std::vector<int> ids;
        for (int id : VoiceIds())
            if (sound.voiceOf(id)->sampleName == "ISpyShowHint")
                ids.push_back(id);
        return ids;
    };
    const auto playing = [&] { return int(hintVoices().size()); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Shown hints and received messages are cleared each turn, or the first successful case
        // would make the later refusals look used.
        state.info.ClearShowedHints();
        widget->received.clear();
        gameInfo->setLocalInt("HintsCount", c.held);
        // Tones from earlier turns are still sounding, so the difference is compared and not the
        // total: the voices go 0 to 1, 1 to 2, then stay at 2 for both refusals.
        const int before = playing();
        board.AcceptMessage(Message("Hint"));
        EXPECT_EQ(hints(), c.left);
        EXPECT_EQ(gameInfo->HintWasShowed("TrainISpyHint3"), c.used);
        EXPECT_EQ(CountNamed(widget->received, "ResetTutorialTime"), c.used ? 1 : 0);
        EXPECT_EQ(playing(), before + (c.used ? 1 : 0)) << "the hint is heard";
    }
    // The ids are a copy, so stopping voices does not disturb the loop. Without this the long
    // tones would sound on into later tests.
    for (int id : hintVoices())
        sound.StopSample(id);
}

TEST_F(BoardMessages, AShowHintItemAddsAHintAndAPlayerWithoutACountGetsSix)
{
    // No count is set beforehand. The first message therefore ends at 6 and not at 1, and the
    // second adds one to that.
    board.AcceptMessage(Message("ShowHint"));
    EXPECT_EQ(hints(), 6);
    board.AcceptMessage(Message("ShowHint"));
    EXPECT_EQ(hints(), 7);
}

TEST_F(BoardMessages, ASecondPhotoHintRestartsTheFlashAndThePause)
{
    board.desk.customers.push_back(place());
    arrive(*board.desk.customers.back(), asking({"cup"}));
    // The streak and the time since the last find start away from zero, so that their reset can be
    // seen.
    board.findStreak = 2;
    board.timeSinceFind = 0.7f;
    board.AcceptMessage(Message("PhotoHint"));
    EXPECT_FLOAT_EQ(board.photoFlash, 1.0f);
    EXPECT_FLOAT_EQ(board.photoTimeLeft, 7.0f);
    EXPECT_FLOAT_EQ(board.timeSinceFind, 0.0f);
    EXPECT_EQ(board.findStreak, 0);
    EXPECT_TRUE(board.desk.customers.back()->photoHint) << "the desk hears it";

    // Ten steps of 0.2 make two seconds, well within the pause of 7. The assertion after the loop
    // proves that the flash has faded, so the second 1.0 is a restart and not a leftover.
    for (int i = 0; i < 10; ++i)
        board.Update(0.2f);
    ASSERT_LT(board.photoFlash, 1.0f);
    board.AcceptMessage(Message("PhotoHint"));
    EXPECT_FLOAT_EQ(board.photoFlash, 1.0f);
    EXPECT_FLOAT_EQ(board.photoTimeLeft, 7.0f);
}

TEST_F(BoardMessages, TheDesksMessagesGoOnToTheDesk)
{
    board.desk.customers.push_back(place(10, 100));
    board.desk.customers.push_back(place(10, 200));
    Customer& first = *board.desk.customers[0];
    arrive(first, asking({"cup"}));

    board.findStreak = 2;
    board.AcceptMessage(Message("TermoHint"));
    EXPECT_TRUE(board.IsMagnetActive());
    EXPECT_TRUE(first.magnetOn);
    EXPECT_EQ(board.findStreak, 0) << "a magnet ends the streak";
    board.AcceptMessage(Message("EndTermoHint"));
    EXPECT_FALSE(first.magnetOn);

    // The number in the message is the first place to start. With 1, the second place is freed and
    // the first keeps its waiting customer; "StartDesk" with 0 then frees the first too.
    board.desk.customers[1]->state = CustomerGone;
    board.AcceptMessage(Message("StartCustomers", 1));
    EXPECT_TRUE(board.desk.customers[1]->IsFree()) << "the places from the given one on";
    EXPECT_EQ(first.state, CustomerWaiting);

    board.AcceptMessage(Message("StartDesk", 0));
    EXPECT_TRUE(first.IsFree());
}

TEST_F(BoardMessages, TheDevelopersFindKeyReachesTheDeskOnlyInDeveloperMode)
{
    board.desk.customers.push_back(place());
    Customer& customer = *board.desk.customers.back();
    arrive(customer, asking({"cup"}));
    // Holds its own pointer to the item, so the check does not depend on the request still listing
    // it after the find.
    const ISpyItemPtr cup = customer.request.items.front();

    board.AcceptMessage(Message("KeyPress", "43"));
    EXPECT_FALSE(cup->IsTaken());
    // The same key is sent before and after, so the mode is the one difference between the two
    // results.
    state.info.setBool("DevMode", true);
    board.AcceptMessage(Message("KeyPress", "43"));
    EXPECT_TRUE(cup->IsTaken());
}

TEST_F(BoardMessages, NamesTheBoardDoesNotKnowChangeNothing)
{
    board.requests = {single("cup")};
    board.deskNudgeTimer = 4.0f;
    gameInfo->setLocalInt("HintsCount", 2);
    const std::string before = logged();
    // The lower-case "hint" shows that names are matched by case: "Hint" would have brought the
    // count from 2 down to 1.
    for (const char* name : {"ClickOnHint", "hint", ""})
        board.AcceptMessage(Message(name, "cup"));
    EXPECT_EQ(board.requests.size(), 1u);
    EXPECT_FLOAT_EQ(board.deskNudgeTimer, 4.0f);
    EXPECT_EQ(hints(), 2);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(logged(), before) << "no log entry either";
}

// Quick finds and streaks raise a popup where the item was; too many clicks
// raise the penalty's popup and cost money, except on a collector level; a
// message without its point is logged and shows no popup.
TEST_F(BoardMessages, BonusesAndPenaltiesRaisePopupsAndOnlyOrdinaryLevelsPay)
{
    ISpyMoneyCounter& money = board.GetMoneyCounter();
    money.Add(30);
    // The amount travels under "penalty" for a penalty and under "bonus" for the other two, while
    // the point is called "pos" for all three.
    const auto popup = [](const char* name, int value) {
        Message message(name);
        message.getVariables().setPoint("pos", IPoint(400, 300));
        message.getVariables().setInt(std::string(name) == "Penalty" ? "penalty" : "bonus", value);
        return message;
    };

    board.AcceptMessage(popup("CreateBonus", 0));
    board.AcceptMessage(popup("CreatePhotoBonus", 4));
    EXPECT_EQ(board.bonusPopups.size(), 2u);
    EXPECT_EQ(money.GetMoney(), 30) << "a bonus's money is paid by the customer, not the popup";

    board.AcceptMessage(popup("Penalty", -5));
    EXPECT_EQ(board.bonusPopups.size(), 3u);
    EXPECT_EQ(money.GetMoney(), 25);

    // The collector level is a global, so it is set for this one message and put back at once;
    // otherwise the penalty further down would cost nothing.
    ISpyCollectorLevel = 1;
    board.AcceptMessage(popup("Penalty", -5));
    ISpyCollectorLevel = 0;
    EXPECT_EQ(board.bonusPopups.size(), 3u);
    EXPECT_EQ(money.GetMoney(), 25);

    const std::string before = logged();
    // These carry neither point nor amount, so there is no popup, no charge, and an addition to
    // the log.
    for (const char* name : {"CreateBonus", "CreatePhotoBonus", "Penalty"})
        board.AcceptMessage(Message(name));
    EXPECT_EQ(board.bonusPopups.size(), 3u);
    EXPECT_EQ(money.GetMoney(), 25);
    EXPECT_NE(logged(), before);

    // The amount is present and the point is not. The two are handled separately: 25 - 5 leaves
    // 20, with the popups still at three.
    Message pointless("Penalty");
    pointless.getVariables().setInt("penalty", -5);
    board.AcceptMessage(pointless);
    EXPECT_EQ(board.bonusPopups.size(), 3u);
    EXPECT_EQ(money.GetMoney(), 20) << "the penalty is paid without its popup";

    board.Update(0.1f);
    board.ClearLevel();
    EXPECT_TRUE(board.bonusPopups.empty());
}

// The level's own pictures: "texture2D" elements under "Resources", loaded
// once and reloaded in place, and the folder of the last one for the item
// pictures the level's folder holds.
TEST_F(BoardMessages, TheLevelsTexturesLoadInPlaceAndTheLastOnesFolderIsKept)
{
    std::filesystem::create_directories("Den/inner");
    // The files are written with forward slashes, while most paths in the table use backslashes,
    // so loading has to accept both forms.
    for (const char* path : {"Den/wall.png", "Den/inner/rug.png", "lamp.png"})
        WritePicture(*dev, path, 2, 2, [](int, int) { return ~0u; });
    // The folder is cut just after the last backslash, and forward slashes do not count. So
    // Den\inner\rug.png keeps both folders, Den\inner/rug.png keeps Den alone, and
    // Den/inner/rug.png gives an empty folder.
    const struct
    {
        const char* what;
        const char* lastPath;
        const char* folder;
    } cases[] = {
        {"a folder", "Den\\wall.png", "Den\\"},
        {"two folders", "Den\\inner\\rug.png", "Den\\inner\\"},
        {"forward slashes only", "Den/inner/rug.png", ""},
        {"a backslash before a slash", "Den\\inner/rug.png", "Den\\"},
        {"no folder", "lamp.png", ""},
    };
    level.path = "levels/Den.xml";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is rewritten for each case under the same path. "wall" comes first, so a folder
        // taken from the first element would fail in every case but the first.
        write("levels/Den.xml", std::string("<level><Resources><texture2D id='wall' path='Den\\wall.png'/>"
                                            "<texture2D id='last' path='") +
                                    c.lastPath + "'/></Resources></level>");
        // A stale folder is planted first, so the cases that expect an empty one prove that
        // loading overwrites it.
        levelTextureFolder = "Old\\";
        board.AcceptMessage(Message("LoadLevelTextures"));
        ASSERT_EQ(board.looseTextures.size(), 2u);
        // The raw pointer is kept for comparison: the second load must leave the same texture
        // object in the map, so pointers held elsewhere stay good.
        const Render::Texture* wall = board.looseTextures.at("wall").get();
        EXPECT_EQ(levelTextureFolder, c.folder);
        board.AcceptMessage(Message("LoadLevelTextures"));
        EXPECT_EQ(board.looseTextures.size(), 2u);
        EXPECT_EQ(board.looseTextures.at("wall").get(), wall) << "reloaded in place";
        // Releasing here makes the next case load its textures afresh and not into the objects of
        // this one.
        board.ReleaseLevelTextures();
    }
    // The folder is a global too, so it is emptied to keep the last case out of later tests.
    levelTextureFolder.clear();
}

} // namespace
