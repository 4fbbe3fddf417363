// The demo's credits as the game runs them: the layer file with its own
// script pushed on the real device, the round played on a step clock, the
// first plate read back where its path ends, and a click through the input
// state reaching the script once, which leaves for the main menu; at the
// game's end for the barn. Nothing of the demo's data is missing in the log.
#include "CreditsTestSupport.h"

#include <luabind/luabind.hpp>

#include "App/GameTypeCreators.h"
#include "Core/GUIManager.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetFactory.h"
#include "Screens/CreditsPerson.h"
#include "Support/GameScripting.h"

namespace {

// The demo's screen changes are recorded, not made; the way to the main
// menu (transitions.lua) is recorded as "main menu".
const char* const kRecorder = "creditsChanges = {}\n"
                              "sceneUnder = {}\n"
                              "function ChangeScreen(name) table.insert(creditsChanges, name) end\n"
                              "function ToMainMenu() table.insert(creditsChanges, 'main menu') end\n"
                              "function CreditsChanges()\n"
                              "  creditsChangesText = table.concat(creditsChanges, ' ')\n"
                              "  creditsChanges = {}\n"
                              "end\n";

// The plate's cream, inside its rim.
constexpr Rgb kPlateCream{251, 244, 226};

class DemoCredits : public CreditsTest
{
protected:
    void SetUp() override
    {
        CreditsTest::SetUp();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        EnsureGameScripting();
        ASSERT_TRUE(WidgetFactory::Register("Credits", &CreateGameWidget<Credits>) ||
                    WidgetFactory::isRegistered("Credits"));
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        for (const char* description : {"Fonts.xml", "PeopleResources.xml", "LoadScreenResources.xml"})
            resources.LoadDescription(description);
        // Another demo test of this program may have read the bank already.
        if (!EffectLibrary::Instance().find("Smoke")) {
            ASSERT_TRUE(EffectLibrary::Instance().loadXml("effects/Demo.xml", "Common"));
        }
        resources.UploadGroup("Common");
        Core::guiManager.LoadLayers("layers/Credits.xml");
        ASSERT_TRUE(Core::guiManager.hasLayer("Credits"));
        Core::DoString(kRecorder);
    }
    std::string changes(LiveLayer& live)
    {
        live.screen.processQueuedMessages();
        Core::DoString("CreditsChanges()");
        return luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["creditsChangesText"]);
    }
    static void play(LiveLayer& live, float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 32.0f)
            live.screen.Update(1.0f / 32.0f);
    }
    static Credits* widget(LiveLayer& live) { return dynamic_cast<Credits*>(live.layer->getWidget("Credits")); }
};

TEST_F(DemoCredits, TheRoundPlaysItsPlatesAndAClickLeavesOnceForTheMainMenu)
{
    LiveLayer live(Core::guiManager.getLayer("Credits"));
    live.screen.processQueuedMessages();
    Credits* credits = widget(live);
    ASSERT_NE(credits, nullptr);
    ASSERT_EQ(credits->scenes.size(), 3u);
    ASSERT_NE(credits->logo, nullptr) << "the script brought the credits up";
    EXPECT_EQ(credits->logo->state, VelmoraLogo::Appearing);
    EXPECT_EQ(credits->objects.size(), 4u);
    EXPECT_EQ(credits->backLayers.size(), 2u);
    EXPECT_EQ(credits->leaves.size(), 2u);
    for (const auto& [name, object] : credits->objects) {
        if (auto* person = dynamic_cast<CreditsPerson*>(object)) {
            EXPECT_FALSE(person->animations.empty()) << name;
        }
    }

    const auto plateAt = [&](FPoint end) {
        clear();
        live.screen.Draw();
        return pixel(int(end.x) - 150, int(end.y));
    };
    const FPoint end = credits->scenes[0].textBlocks.at(0).points.back();
    play(live, 0.25f);
    EXPECT_FALSE(near(plateAt(end), kPlateCream, 12)) << "not there yet";

    // The logo's letters arrive, the first plate flies in and holds at the
    // end of its path.
    play(live, 4.25f);
    ASSERT_EQ(credits->currentScene, 0u);
    const Credits::TextBlock& title = credits->scenes[0].textBlocks.at(0);
    ASSERT_EQ(title.state, Credits::TextBlock::Holding);
    const Rgb inside = plateAt(end);
    EXPECT_TRUE(near(inside, kPlateCream, 12)) << inside;

    live.click(500, 400);
    live.click(600, 300);
    EXPECT_EQ(changes(live), "main menu") << "one message for two clicks";
    // Only what the credits' own files and pictures could complain about.
    for (const char* complaint : {"Credits_", "Not found text", "not found"})
        EXPECT_EQ(count(logged(), complaint), 0u) << complaint;
}

TEST_F(DemoCredits, AtTheGamesEndAClickReturnsToTheBarnWithTheShop)
{
    info().setLocalInt("ShowMinigameNow", 19);
    LiveLayer live(Core::guiManager.getLayer("Credits"));
    live.screen.processQueuedMessages();
    play(live, 1.0f);
    live.click(500, 400);
    EXPECT_EQ(changes(live), "Shop");
    EXPECT_EQ(luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)["sceneUnder"]["Shop"]), "Hall");
    EXPECT_EQ(info().getLocalInt("ShowMinigameNow", -1), 0);
}

} // namespace
