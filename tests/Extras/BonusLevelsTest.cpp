// The bonus levels page on the headless device: the icons' clicks through
// the input state, their edges, zoom and hover sound, the money a finished
// level banks (and saves), loading once and the developer's reload, and
// what the page draws over what.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Extras/BonusLevels.h"
#include "ExtrasTestSupport.h"
#include "MM/Manager.h"
#include "Support/ScopedGameInfo.h"
#include "Support/ToneSamples.h"
#include "Support/WorkingFolder.h"
#include "math/Random.h"

namespace {

// Each picture has its own colour, so a single pixel tells which of them lies on top.
constexpr Rgb kFrame = kPanelColour, kOverlay{200, 30, 200}, kKitchen{220, 180, 60}, kPantry{60, 180, 220},
    kLow{40, 200, 40}, kHigh{40, 40, 220};

// The kitchen covers x 100 .. 300 and y 300 .. 450, the pantry lies right
// beside it from x 300.
std::string Icons()
{
    return "<Item type='LevelIcon' textureId='BonusKitchen' x='100' y='300' levelId='Kitchen_1'/>"
           "<Item type='LevelIcon' textureId='BonusPantry' x='300' y='300' levelId='Kitchen_2'/>";
}

std::string Settings(const std::string& items) { return "<BonusLevels>" + items + "</BonusLevels>"; }

class BonusLevelsPage : public ExtrasDeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(ExtrasDeviceTest::SetUpTestSuite());
        FilePageFrame();
        SolidPicture("BonusLevelPanel", 60, 60, kOverlay);
        SolidPicture("BonusKitchen", 200, 150, kKitchen);
        SolidPicture("BonusPantry", 200, 150, kPantry);
        SolidPicture("BonusLow", 300, 200, kLow);
        SolidPicture("BonusHigh", 300, 200, kHigh);
    }
    void SetUp() override
    {
        ExtrasDeviceTest::SetUp();
        math::SeedRandom(5);
        // The settings file is written one level below the working folder, so that level has to
        // exist before the first write.
        std::filesystem::create_directories(folder.file("Premium"));
    }

    void writeSettings(const std::string& text) const { folder.write("Premium/BonusLevels_Settings.xml", text); }
    static std::unique_ptr<BonusLevels> make()
    {
        XmlText text("<BonusLevels name='BonusLevels'/>");
        return std::make_unique<BonusLevels>("BonusLevels", text.root());
    }
    // The file is written before "Init" because that message is what makes the page read it. The
    // counter loads the player's cash then too, so a test that needs a certain amount sets it
    // before calling this.
    std::unique_ptr<BonusLevels> shown(const std::string& settings)
    {
        writeSettings(settings);
        auto page = make();
        page->AcceptMessage(Message("Init"));
        return page;
    }
    static void move(BonusLevels& page, int x, int y) { page.MouseMove(MouseAt(x, y)); }
    // The queued messages as publisher/data@target.
    static std::vector<std::string> queued()
    {
        // Reading the messages also takes them out of the queue, so every call returns just what
        // was sent since the last one.
        std::vector<std::string> out;
        while (Core::messageManager.hasMessages()) {
            const Message m = Core::messageManager.popMessage();
            out.push_back(m.getPublisher() + "/" + m.getData() + "@" + m.getTargetLayer());
        }
        return out;
    }
    bool saveExists() const { return std::filesystem::exists(GameInfo::SaveFilePath()); }

    ScopedGameInfo game;
    WorkingFolder folder;
};

TEST_F(BonusLevelsPage, AClickStartsTheLevelOfTheIconUnderTheMouseAndNothingElsewhere)
{
    auto page = shown(Settings(Icons()));
    ASSERT_EQ(page->icons.size(), 2u);
    struct Case
    {
        IPoint at;
        std::vector<std::string> sent;
    };
    const std::vector<std::string> none;
    // Both icons leave out their border: the kitchen answers strictly between x 100 and 300 and
    // between y 300 and 450. So (101, 301) is its first point, (499, 449) the pantry's last, and a
    // click at x 300 starts neither.
    const Case cases[] = {
        {{200, 370}, {"StartBonusLevel/Kitchen_1@BonusLevels"}},
        {{400, 370}, {"StartBonusLevel/Kitchen_2@BonusLevels"}},
        {{600, 370}, none},
        {{200, 600}, none},
        // The edges belong to neither icon, the shared one included.
        {{100, 370}, none},
        {{300, 370}, none},
        {{200, 300}, none},
        {{200, 450}, none},
        {{101, 301}, {"StartBonusLevel/Kitchen_1@BonusLevels"}},
        {{499, 449}, {"StartBonusLevel/Kitchen_2@BonusLevels"}},
    };
    for (const Case& c : cases) {
        // The press and the release use the position held by the input state, so the move has to
        // come before them.
        move(*page, c.at.x, c.at.y);
        EXPECT_FALSE(page->MouseDown(Core::inputState.GetMousePos())) << "the click goes on to the layer";
        page->MouseUp(Core::inputState.GetMousePos());
        EXPECT_EQ(queued(), c.sent) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(BonusLevelsPage, AnIconZoomsToItsLimitInAFewHundredthsOfASecondAndBackWhenLeft)
{
    auto page = shown(Settings(Icons()));
    LevelIcon& kitchen = *page->icons.front();
    move(*page, 200, 370);
    page->Update(0.06f);
    // The whole growth of 0.03 takes 0.12 s, which is 0.25 a second, so 0.06 s brings half of it,
    // 0.015.
    EXPECT_NEAR(kitchen.scale, 1.015f, 1e-4f);
    page->Update(0.06f);
    EXPECT_NEAR(kitchen.scale, 1.03f, 1e-4f) << "0.12 s from 1 to 1.03";
    // One long frame would add 0.25 at that rate, so the scale has to be held at its limit and
    // must not shoot past it. The long frame after the mouse has left tests the lower limit of 1
    // in the same way.
    page->Update(1.0f);
    EXPECT_FLOAT_EQ(kitchen.scale, LevelIcon::kMaxScale) << "and it stays there";
    EXPECT_FLOAT_EQ(page->icons.back()->scale, 1.0f);
    move(*page, 600, 600);
    page->Update(0.06f);
    EXPECT_NEAR(kitchen.scale, 1.015f, 1e-4f);
    page->Update(1.0f);
    EXPECT_FLOAT_EQ(kitchen.scale, 1.0f);

    // It grows about its centre: its far corner stands out beyond it.
    move(*page, 200, 370);
    page->Update(1.0f);
    clear();
    page->Draw();
    EXPECT_TRUE(near(pixel(200, 301), kKitchen));
    // At scale 1.03 the 200 x 150 picture gains 3 pixels on the left and a little over 2 at the
    // top, so (98, 298) is covered although the icon's place starts at (100, 300).
    EXPECT_TRUE(near(pixel(98, 298), kKitchen)) << "2 % beyond each edge";
}

TEST_F(BonusLevelsPage, TheHoverSoundPlaysOnceForEachIconEntered)
{
    ASSERT_TRUE(RegisterTone("ButtonOnMouse", 20.0));
    MM::Manager& sound = MM::Manager::Instance();
    auto page = shown(Settings(Icons()));
    // A negative count is read as no voices, so that the differences below start from zero.
    const auto plays = [&] { return std::max(0, sound.voiceCountOf("ButtonOnMouse")); };
    const int before = plays();
    move(*page, 200, 370);
    EXPECT_EQ(plays() - before, 1);
    move(*page, 250, 400);
    move(*page, 150, 320);
    EXPECT_EQ(plays() - before, 1) << "moving within an icon plays nothing";
    // The icons touch, so the mouse passes from one to the other with no gap. The first has to
    // lose its hover as the second gains it, and only the second plays.
    move(*page, 350, 400);
    EXPECT_EQ(plays() - before, 2) << "the neighbour plays it once";
    move(*page, 360, 410);
    EXPECT_EQ(plays() - before, 2);
    EXPECT_TRUE(page->icons.back()->hover);
    EXPECT_FALSE(page->icons.front()->hover);
    sound.Stop();
}

TEST_F(BonusLevelsPage, ALevelsMoneyIsBankedOnceAndSavedOnlyWhenThereIsSome)
{
    // Set before the page is shown, because the counter takes the player's cash at "Init".
    game.info.setLocalInt("Cash", 40);
    auto page = shown(Settings(Icons()));
    ASSERT_EQ(page->money.GetMoney(), 40);

    game.info.setLocalInt("MoneyInLevel", 0);
    // A leftover value that even a level without money has to overwrite with 0.
    game.info.setLocalInt("LastLevelMoney", 99);
    page->AcceptMessage(Message("LevelComplete"));
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 0);
    EXPECT_EQ(page->money.GetMoney(), 40);
    EXPECT_EQ(page->money.GetDelay(), 0.0f) << "the counter is not touched";
    EXPECT_FALSE(saveExists());

    // 40 + 150 = 190 goes to the counter and to the saved cash alike. The level's own money is set
    // back to 0, so the next "LevelComplete" finds nothing to add.
    game.info.setLocalInt("MoneyInLevel", 150);
    page->AcceptMessage(Message("LevelComplete"));
    EXPECT_EQ(page->money.GetMoney(), 190);
    EXPECT_EQ(game.info.getLocalInt("Cash", 0), 190);
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 150);
    EXPECT_EQ(game.info.getLocalInt("MoneyInLevel", -1), 0);
    ASSERT_TRUE(saveExists());

    // With the save removed, a second one written for no money would show up as a new file.
    std::filesystem::remove(GameInfo::SaveFilePath());
    page->AcceptMessage(Message("LevelComplete"));
    EXPECT_EQ(game.info.getLocalInt("Cash", 0), 190) << "added once";
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 0);
    EXPECT_FALSE(saveExists());
}

TEST_F(BonusLevelsPage, ALevelThatLeftNoMoneyIsLoggedAndBringsNothing)
{
    game.info.setLocalInt("Cash", 10);
    auto page = shown(Settings(Icons()));
    GlobalLogCapture log;
    // "MoneyInLevel" was not set at all here, which is a different case from a level that brought
    // 0: it is logged, and the money counts as none.
    page->AcceptMessage(Message("LevelComplete"));
    EXPECT_NE(log.logged().find("MoneyInLevel"), std::string::npos);
    EXPECT_EQ(page->money.GetMoney(), 10);
    EXPECT_EQ(game.info.getLocalInt("LastLevelMoney", -1), 0);
    EXPECT_FALSE(saveExists());
}

TEST_F(BonusLevelsPage, TheFileIsReadAtTheFirstInitAndLaterOnesOnlyResetTheMoney)
{
    auto page = make();
    // The settings are written only after this check, so the page is seen as it stands before any
    // reading.
    EXPECT_TRUE(page->icons.empty()) << "nothing is read before Init";
    writeSettings(Settings(Icons()));
    page->AcceptMessage(Message("Init"));
    ASSERT_EQ(page->icons.size(), 2u);

    // The new list has a single icon, so reading the file again would change the count from 2 to
    // 1.
    writeSettings(Settings("<Item type='LevelIcon' textureId='BonusKitchen' x='0' y='0' levelId='Other'/>"));
    game.info.setLocalInt("Cash", 500);
    page->AcceptMessage(Message("Init"));
    EXPECT_EQ(page->icons.size(), 2u) << "not read again";
    EXPECT_EQ(page->money.GetMoney(), 500) << "the counter reloads the player's cash";

    struct Case
    {
        bool devMode;
        const char* key;
        std::size_t icons;
    };
    // The cases share one page and their order matters: the two that must not reload come first,
    // while there are still two icons to keep. The right key in developer mode comes last and
    // leaves the one new icon.
    for (Case c : {Case{false, "114", 2}, Case{true, "82", 2}, Case{true, "114", 1}}) {
        game.info.setBool("DevMode", c.devMode);
        page->AcceptMessage(Message("KeyPress", c.key));
        EXPECT_EQ(page->icons.size(), c.icons) << c.devMode << " " << c.key;
    }
    EXPECT_EQ(page->icons.front()->levelId, "Other");
}

TEST_F(BonusLevelsPage, AMissingFileIsTriedAgainAtTheNextInitAndAnEmptyListIsLogged)
{
    auto page = make();
    {
        // This capture ends with its block, so the one further down sees only what the second
        // "Init" logs.
        GlobalLogCapture log;
        page->AcceptMessage(Message("Init"));
        EXPECT_NE(log.logged().find("BonusLevels_Settings.xml"), std::string::npos);
        // The page stays marked as not loaded, and that is what lets the next "Init" try the file
        // again.
        EXPECT_FALSE(page->loaded);
    }
    // One item of a known kind and one of an unknown kind, but no icon. The file still counts as
    // loaded; the missing icons are only logged.
    writeSettings(Settings("<Item type='ExtrasTexture' x='0' y='0' yBound='0' textureId='BonusLow'/><Item type='X'/>"));
    GlobalLogCapture log;
    page->AcceptMessage(Message("Init"));
    EXPECT_TRUE(page->loaded);
    EXPECT_EQ(page->items.size(), 1u) << "an unknown type is skipped";
    EXPECT_NE(log.logged().find("no \"LevelIcon\""), std::string::npos);
    // This is where the kitchen would be, so the click shows that a page without icons copes with
    // the mouse.
    move(*page, 200, 370);
    page->MouseDown(Core::inputState.GetMousePos());
    EXPECT_TRUE(queued().empty());
}

TEST_F(BonusLevelsPage, ItemsLieInDepthOrderUnderTheIconsAndTheFrameLiesOverAll)
{
    // The item with the higher key comes first in the file and the lower one last, so drawing in
    // file order would put the wrong one on top.
    auto page = shown(Settings("<Item type='ExtrasTexture' x='0' y='250' yBound='7' textureId='BonusHigh'/>" +
                               Icons() + "<Item type='ExtrasTexture' x='60' y='250' yBound='2' textureId='BonusLow'/>"));
    clear();
    page->Draw();
    // At y 260 the check is still above the icons, which start at y 300. Both items cover x 200,
    // while x 330 is past the end of the higher one at 300 and shows the lower.
    EXPECT_TRUE(near(pixel(200, 260), kHigh)) << "the higher key over the lower, whatever the file order";
    EXPECT_TRUE(near(pixel(330, 260), kLow));
    EXPECT_TRUE(near(pixel(200, 350), kKitchen)) << "the icons over the items";
    // The higher item reaches here too, from x 0 and down to y 450, so the frame must have been
    // drawn after it.
    EXPECT_TRUE(near(pixel(10, 400), kFrame));
    EXPECT_TRUE(near(pixel(30, 30), kOverlay)) << "the overlay over the panels";
}

} // namespace
