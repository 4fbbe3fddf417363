#pragma once
// What the results screen's tests share on top of the effects' fixture: a
// working folder of the test's own where "Statistics.xml" is written, a game
// state with an active player, a "Match3" layer whose widget records, the
// chicken's fifteen animations described as short sheets that play once,
// and the elements of a description file built from a few words.
#include <filesystem>
#include <memory>
#include <string>

#include "ResultsTestSupport.h"
#include "Core/TempFolder.h"
#include "Results/ISpyStatistic.h"
#include "Support/ScopedGameInfo.h"
#include "WidgetKinds/KindsTestSupport.h"

// The chicken's animation resources, each a sheet of two 16 x 16 frames at
// 10 frames a second that plays once.
inline const char* const kChickenResources[] = {
    "ChickenPanelLong_Fall",       "ChickenPanelLong_Scratch",         "ChickenPanelLong_Go",
    "ChickenPanelLong_GoLeft",     "ChickenPanelLong_GoRight",         "ChickenPanelLong_See",
    "ChickenPanelLong_SeeRightStart", "ChickenPanelLong_SeeRightVersus1", "ChickenPanelLong_Up",
    "ChickenPanelLong_Tousle",     "ChickenPanelLong_Stroke",          "ChickenPanelLong_Stand",
    "ChickenPanelLong_Jump",       "ChickenPanelLong_Look",
};

// A "Money" effect of the section, at the pause.
inline std::string MoneyElement(const std::string& name, float pause = 0.0f)
{
    return "<Money name=\"" + name + "\" pause=\"" + std::to_string(pause) +
           "\" timeScale=\"2\" font=\"Stat_Money\"><Pos x=\"500\" y=\"100\"/></Money>";
}

// A "Total" plate whose pause tells it apart.
inline std::string TotalElement(const std::string& picture, float pause)
{
    return "<Total texId=\"" + picture + "\" pause=\"" + std::to_string(pause) +
           "\" timeScale=\"1\" pauseScalePanel=\"0.5\"><Pos x=\"10\" y=\"20\"/><PosText x=\"0\" y=\"0\"/>"
           "<PosMoney x=\"0\" y=\"0\"/><SplineSize key=\"1\" time=\"0\"/><SplineSize key=\"1\" time=\"1\"/></Total>";
}

// A layout section with the amounts the screen addresses ("cell", "coin",
// "hint"), one "Total" and the tips, and whatever else is given.
inline std::string SectionElement(const std::string& name, float timeButton, const std::string& picture,
                                  const std::string& more = "")
{
    return "<" + name + " timeButton=\"" + std::to_string(timeButton) + "\">" + MoneyElement("cell") +
           MoneyElement("coin") + MoneyElement("hint") + TotalElement(picture, 0.0f) +
           "<Tips pause=\"0\" timeScale=\"3\"><Pos x=\"400\" y=\"300\"/></Tips>" + more + "</" + name + ">";
}

// The file around the two sections, with the time fly-in and what else the root holds.
inline std::string StatisticsFile(const std::string& relaxed, const std::string& timed, const std::string& more = "")
{
    return "<Statistics>" + relaxed + timed +
           "<TrainTime pause=\"0\" timeScale=\"1\" eff_time=\"0.5\"><SplineX key=\"100\" time=\"0\"/>"
           "<SplineX key=\"700\" time=\"1\"/><SplineY key=\"500\" time=\"0\"/><SplineY key=\"200\" time=\"1\"/>"
           "</TrainTime>" +
           more + "</Statistics>";
}

class StatisticTest : public ResultsTest
{
protected:
    void SetUp() override
    {
        ResultsTest::SetUp();
        saved = std::filesystem::current_path();
        work = std::make_unique<TempFolder>();
        std::filesystem::current_path(work->file(""));
        game = std::make_unique<ScopedGameInfo>();
        Layer* layer = new Layer("Match3");
        match3 = new RecordingWidget("Match3");
        layer->addWidget(match3);
        Core::guiManager.addLayer(layer);
    }
    void TearDown() override
    {
        screen.reset();
        game.reset();
        std::filesystem::current_path(saved);
        work.reset();
        ResultsTest::TearDown();
    }

    // The file in the working folder, where the screen reads it.
    void writeDescription(const std::string& text) const { WriteAll(work->file("Statistics.xml"), text); }
    // Both sections plain, told apart by their button delays 3 and 5.
    void writePlainDescription(const std::string& rootMore = "") const
    {
        writeDescription(StatisticsFile(SectionElement("normal_relaxed", 3.0f, cellPicture()),
                                        SectionElement("collector_timed", 5.0f, cellPicture()), rootMore));
    }

    // A screen as a layer file makes it, at the origin; not in a layer.
    ISpyStatistic& makeScreen()
    {
        XmlText element("<ISpyStatistic name=\"Statistic\"><position x=\"0\" y=\"0\"/></ISpyStatistic>");
        screen = std::make_unique<ISpyStatistic>("Statistic", element.root());
        return *screen;
    }
    void send(const std::string& name, const std::string& data = "") { screen->AcceptMessage(Message(name, data)); }
    // "FinishLevel" as the board sends it.
    void finishLevel(int money, int coin, int hint)
    {
        Message finish("FinishLevel");
        finish.getVariables().setInt("money", money);
        finish.getVariables().setInt("coin", coin);
        finish.getVariables().setInt("hint", hint);
        screen->AcceptMessage(finish);
    }
    // The amount an effect of the screen was last given.
    int amountOf(const std::string& key) const;

    // The chicken's sheets described once for the program.
    static void describeChicken();

    GameInfo& info() { return game->info; }

    std::unique_ptr<ISpyStatistic> screen;
    RecordingWidget* match3 = nullptr;

private:
    std::filesystem::path saved;
    std::unique_ptr<TempFolder> work;
    std::unique_ptr<ScopedGameInfo> game;
};

// Hides one described animation resource while it lives, as if the
// descriptions lacked it.
class HiddenAnimation
{
public:
    explicit HiddenAnimation(const std::string& id);
    ~HiddenAnimation();

private:
    std::string id;
    Render::StreamingAnimation* kept = nullptr;
};
