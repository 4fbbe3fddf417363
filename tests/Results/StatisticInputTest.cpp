// The results screen as the game runs it: made from a layer file through the
// game's creator, clicked through the input state as window events deliver
// clicks, its button reporting to the layer's Lua handler; and the golden
// piece of a bonus level paid by the script's "getMoneyFor".
#include "StatisticTestSupport.h"

#include <luabind/luabind.hpp>

#include "App/GameTypeCreators.h"
#include "Core/LuaHost.h"
#include "Core/WidgetFactory.h"
#include "Support/GameScripting.h"

namespace {

std::string LuaText(const std::string& global)
{
    return luabind::object_cast<std::string>(luabind::globals(Core::MainLuaState)[global]);
}

const char* const kHandler = "statSeen = {}\n"
                             "function StatisticHandler(m)\n"
                             "  table.insert(statSeen, m:getPublisher() .. '/' .. m:getData())\n"
                             "end\n"
                             "function StatisticSeen()\n"
                             "  statSeenText = table.concat(statSeen, ' ')\n"
                             "  statSeen = {}\n"
                             "end\n";

class StatisticInput : public StatisticTest
{
protected:
    void SetUp() override
    {
        StatisticTest::SetUp();
        EnsureGameScripting();
        Core::DoString(kHandler);
    }
    // What the handler was given since the last call, queued messages delivered first.
    std::string handlerSaw(LiveLayer& live)
    {
        live.screen.processQueuedMessages();
        Core::DoString("StatisticSeen()");
        return LuaText("statSeenText");
    }
};

TEST_F(StatisticInput, AClickSkipsTheCountOnceAndTheNextPressesTheButtonForTheLayersHandler)
{
    ASSERT_TRUE(WidgetFactory::Register("ISpyStatistic", &CreateGameWidget<ISpyStatistic>) ||
                WidgetFactory::isRegistered("ISpyStatistic"));
    FilePicture("StatInputButton", 40, 20);
    writePlainDescription("<Button name=\"Continue\"><state normal=\"StatInputButton\" active=\"StatInputButton\" "
                          "pressed=\"StatInputButton\"/><position x=\"300\" y=\"200\"/></Button>");
    // The layer of the file takes the place of the fixture's own.
    Core::guiManager.clear();
    Layer* board = new Layer("ISpyField");
    field = new RecordingWidget("ISpyField");
    board->addWidget(field);
    Core::guiManager.addLayer(board);
    WriteAll("layers.xml", "<Layers><Layer name=\"ISpyStatistic\"><Script>StatisticHandler</Script><Controls>"
                           "<ISpyStatistic name=\"Statistic\"><position x=\"0\" y=\"0\"/></ISpyStatistic>"
                           "</Controls></Layer></Layers>");
    Core::guiManager.LoadLayers("layers.xml");
    ASSERT_TRUE(Core::guiManager.hasLayer("ISpyStatistic"));
    LiveLayer live(Core::guiManager.getLayer("ISpyStatistic"));
    auto* results = dynamic_cast<ISpyStatistic*>(live.layer->getWidget("Statistic"));
    ASSERT_NE(results, nullptr);

    results->AcceptMessage(Message("start level"));
    Message finish("FinishLevel");
    finish.getVariables().setInt("money", 80);
    finish.getVariables().setInt("coin", 0);
    finish.getVariables().setInt("hint", 0);
    results->AcceptMessage(finish);
    results->AcceptMessage(Message("show"));
    handlerSaw(live);
    live.screen.Update(0.1f);

    live.click(320, 210);
    ASSERT_EQ(field->count("Finish statistic"), 1);
    EXPECT_FLOAT_EQ(results->buttonDelay, 0.0f);
    EXPECT_EQ(handlerSaw(live).find("Continue/press"), std::string::npos) << "the skipping click is not the button's";

    // A frame drawn: the buttons take the mouse where they were last drawn.
    live.screen.Update(0.1f);
    results->Draw();
    live.click(320, 210);
    EXPECT_NE(handlerSaw(live).find("Continue/press"), std::string::npos);
    EXPECT_EQ(field->count("Finish statistic"), 1);
}

TEST_F(StatisticInput, TheGoldenPieceIsPaidByTheScriptAndKillsTheChip)
{
    makeScreen();
    Core::DoString("function getMoneyFor(kind) if kind == 'GoldenPiece' then return 40 end return 1 end");
    send("stat", "cell1");
    send("stat", "cell1");
    EXPECT_EQ(screen->money, 80);
    EXPECT_EQ(match3->count("chip dead"), 2);

    Core::DoString("function getMoneyFor(kind) error('no price for ' .. kind) end");
    send("stat", "cell1");
    EXPECT_EQ(screen->money, 80) << "a failing script pays nothing";
    EXPECT_EQ(match3->count("chip dead"), 3);
    Core::DoString("getMoneyFor = nil");
}

} // namespace
