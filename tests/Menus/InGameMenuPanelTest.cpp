// The in-game menu's panel: its own messages still reach the engine panel,
// and only the developer's key k in developer mode reads the fifteen logic
// scripts again, in their order, each one whatever the one before did.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/GameFixture.h"
#include "Core/GlobalLogCapture.h"
#include "Menus/MenuInGamePanel.h"
#include "Support/ScopedGameInfo.h"
#include "Support/WorkingFolder.h"
#include "WidgetKinds/KindsTestSupport.h"

namespace {

// Each test writes small Lua scripts into a working folder, sends messages to a panel built from
// XML and reads back which scripts ran. The scripts append their own names to a global Lua table,
// so the table holds both the set and the order of the runs. This list names the files SetUp
// writes and also gives the expected order. The table is shared Lua state: SetUp creates it, the
// reload cases empty it between messages, and TearDown removes it.
const std::vector<std::string> kReloadOrder = {
    "LP_Logic.lua",         "Person_Logic.lua",     "SomeMult.lua",   "LongAction.lua",   "gui.lua",
    "history.lua",          "Radur.lua",            "Tom.lua",        "Linda.lua",        "Tom_ActiveTalk.lua",
    "Radur_ActiveTalk.lua", "Linda_ActiveTalk.lua", "TalkGood.lua",   "Dialog_Logic.lua", "VevezISpy_Logic.lua",
};

// Every script writes its name down when it runs; "SomeMult.lua" fails
// after that and "TalkGood.lua" does not even compile.
class InGameMenuPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureGameScripting();
        for (const std::string& script : kReloadOrder)
            working.write(script, "table.insert(reloaded, '" + script + "')\n");
        // These two writes replace files the loop has just made, so they must come after it. The
        // first inserts its name before it fails and so still counts as run; the second never
        // inserts anything.
        working.write("SomeMult.lua", "table.insert(reloaded, 'SomeMult.lua')\nerror('broken on purpose')\n");
        working.write("TalkGood.lua", "this is not lua\n");
        Core::DoString("reloaded = {}");
        XmlText element("<MenuInGamePanel name='Board'><position x='10' y='20'/></MenuInGamePanel>");
        panel = std::make_unique<MenuInGamePanel>("Board", element.root());
    }
    void TearDown() override { Core::DoString("reloaded = nil"); }

    void press(const std::string& key) { panel->AcceptMessage(Message("KeyPress", key)); }
    std::vector<std::string> reloaded()
    {
        // The table comes back as one string joined with spaces, which works because no script
        // name contains a space. An empty table gives an empty string and so an empty list.
        Core::DoString("reloadedText = table.concat(reloaded, ' ')");
        const std::string text = LuaGlobal<std::string>("reloadedText");
        std::vector<std::string> names;
        std::size_t from = 0;
        while (from < text.size()) {
            // The last name has no space after it, so the minimum turns "not found" into the
            // text's length. For "gui.lua Tom.lua", 15 characters, the ends are 7 and 15, and the
            // next start, 16, stops the loop.
            const std::size_t end = std::min(text.find(' ', from), text.size());
            names.push_back(text.substr(from, end - from));
            from = end + 1;
        }
        return names;
    }
    // Fourteen names for each reload, so 28 for two; the script that does not compile cannot write
    // its name down.
    static std::vector<std::string> withoutUncompiled(int times)
    {
        std::vector<std::string> out;
        for (int i = 0; i < times; ++i)
            for (const std::string& script : kReloadOrder)
                if (script != "TalkGood.lua")
                    out.push_back(script);
        return out;
    }

    WorkingFolder working;
    ScopedGameInfo state;
    GlobalLogCapture log;
    std::unique_ptr<MenuInGamePanel> panel;
};

TEST_F(InGameMenuPanel, OnlyTheKeyKInDeveloperModeReloadsTheScripts)
{
    struct Case
    {
        bool devMode;
        const char* message;
        const char* data;
        bool reloads;
    };
    // The data is a character code in decimal: 107 is "k", 108 is "l" and 75 is "K", so the
    // capital letter does not count. The "Reset" row carries the right code under the wrong
    // message name.
    const Case cases[] = {
        {false, "KeyPress", "107", false}, {true, "KeyPress", "108", false}, {true, "KeyPress", "75", false},
        {true, "KeyPress", "-107", false}, {true, "Reset", "107", false},    {true, "KeyPress", "107", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.devMode << " " << c.message << " " << c.data);
        // Emptied for each case, so a reload in one row cannot be counted in the next.
        Core::DoString("reloaded = {}");
        state.info.setBool("DevMode", c.devMode);
        panel->AcceptMessage(Message(c.message, c.data));
        EXPECT_EQ(reloaded(), c.reloads ? withoutUncompiled(1) : std::vector<std::string>{});
    }
}

TEST_F(InGameMenuPanel, TwoReloadsRunEveryScriptTwiceInOrderPastTheFailingOnes)
{
    state.info.setBool("DevMode", true);
    press("107");
    press("107");
    EXPECT_EQ(reloaded(), withoutUncompiled(2));
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "SomeMult.lua:2: broken on purpose</Font>"), 2u) << log.logged();
    EXPECT_EQ(GlobalLogCapture::count(log.logged(), "Compile error. File: TalkGood.lua"), 2u)
        << "the compile error, each time";
}

TEST_F(InGameMenuPanel, ThePanelsOwnMessagesStillChangeItsPicture)
{
    Render::Texture* picture = FilePicture("InGameMenuTestBoard", 120, 80);
    panel->AcceptMessage(Message("SetTexture", "InGameMenuTestBoard"));
    EXPECT_EQ(panel->texture, picture);
    // The corner comes from the element's position and the size from the 120 x 80 picture.
    EXPECT_EQ(panel->rectangle, IRect(10, 20, 120, 80));
    panel->AcceptMessage(Message("SetTextureFlippedHor", 1));
    EXPECT_TRUE(panel->flippedHor);
}

} // namespace
