// A hidden-object board in play: 150 items (100 findable, 50 plain pictures
// of the scene) and a desk of three waiting customers, updated and drawn
// through every draw step of the board each frame, headless; reported as
// the time of one frame.
#include "App/GameInfo.h"
#include "App/GameScriptInterface.h"
#include "BenchDevice.h"
#include "Core/LuaHost.h"
#include "ISpy/ISpyField.h"
#include "ISpy/ISpyPurchase.h"
#include "ISpy/ISpyWidget.h"
#include "math/Random.h"

#include <benchmark/benchmark.h>
#include <rapidxml.hpp>

#include <memory>
#include <string>

namespace {

const int kItems = 150;
const int kFindable = 100;

// A picture element of the bench's item picture at (x, y).
std::string PictureAt(int i, int x, int y, bool findable)
{
    return "<picture textureId='benchItem' x='" + std::to_string(x) + "' y='" + std::to_string(y) +
           "' objectId='item" + std::to_string(i) + "'>" +
           (findable ? "<text1 value='Item " + std::to_string(i) + "'/>" : std::string()) + "</picture>";
}

void BoardUpdatedAndDrawn(benchmark::State& state)
{
    bench::BenchDevice bench(state);
    if (!bench.ready())
        return;
    GameInfo* const previousInfo = gameInfo;
    {
        GameInfo info;
        gameInfo = &info;
        info.AddNewPlayer("Bench");
        // Past the first level's greeting, so any face may come.
        info.ShowHint("TrainISpyHello1");
        // The state stays for the benchmarks after this one in the process:
        // it gets the game's script interface, as in the game, since their
        // objects call scripts with the game's classes.
        static const bool scripting = [] {
            Core::LuaInit();
            RegisterGameScripts(Core::MainLuaState);
            return true;
        }();
        (void)scripting;
        // Customers who never lose a heart within the run.
        Core::DoString("function GetISpyParameters(level) return { Time_1_Heart = 1000, Time_2_Heart = 1000, "
                       "Time_3_Heart = 1000, Money_Base = 20, Money_1_Heart = 5, Money_2_Heart = 10, "
                       "Money_3_Heart = 15, Money_Base_Excess = 5 } end");
        info.UpdateISpyParameters();
        math::SeedRandom(1);
        bench::FilePicture(bench, "benchCard", 170, 110);

        ISpyField board;
        auto picture = std::make_unique<bench::WhitePicture>(48, 48);
        bench.dev.Upload(*picture);
        board.looseTextures["benchItem"] = std::move(picture);

        std::string settings = "<ISpySettings><ClickModerator><ControlPeriod value='2'/><MaxClicks value='6'/>"
                               "<Penalty value='3'/></ClickModerator><Desk><Customers texID='benchCard'>"
                               "<Customer x='10' y='40'><Text x='100' y='70'/></Customer>"
                               "<Customer x='10' y='200'><Text x='100' y='70'/></Customer>"
                               "<Customer x='10' y='360'><Text x='100' y='70'/></Customer>"
                               "</Customers></Desk></ISpySettings>";
        rapidxml::xml_document<> settingsDocument;
        settingsDocument.parse<0>(settings.data());
        board.LoadSettings(settingsDocument.first_node());

        for (int i = 0; i < kItems; ++i) {
            const int x = (i % 15) * 54, y = (i / 15) * 74;
            std::string text = PictureAt(i, x, y, i < kFindable);
            rapidxml::xml_document<> document;
            document.parse<0>(text.data());
            if (i < kFindable)
                board.objects.push_back(ISpyItemPtr(new ISpyPurchase(document.first_node(), &board)));
            else
                board.objects.push_back(ISpyItemPtr(new ISpyItem(document.first_node(), &board)));
        }
        // Each customer asks for two items; they arrive before the timing.
        LevelState = LevelState::Idle;
        for (int c = 0; c < 3; ++c) {
            ItemRequest request;
            request.items = {board.objects[std::size_t(2 * c)], board.objects[std::size_t(2 * c + 1)]};
            request.texts = {"1 left", "2 left"};
            request.name = "Two items";
            board.desk.StartCustomer(request);
        }
        LevelState = LevelState::Playing;
        for (int i = 0; i < 120; ++i)
            board.Update(1.0f / 60.0f);

        bench.timeAgainstFloor(state, [&] {
            board.Update(1.0f / 60.0f);
            board.DrawItems();
            board.DrawShadowsAndFlash();
            board.DrawDesk();
            board.DrawCoins();
            board.DrawTop();
            board.DrawMagnet();
            board.DrawEditor();
        });
        state.counters["items"] = kItems;
        LevelState = LevelState::Idle;
    }
    gameInfo = previousInfo;
}

} // namespace

BENCHMARK(BoardUpdatedAndDrawn)->Unit(benchmark::kMillisecond);
