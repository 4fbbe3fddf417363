// The demo's tutorial data: the settings, both tutorial files with their
// skip question, the pictures, texts and samples they name, read from the
// data folder and played through step by step without a complaint; the
// shop's layer script hears of each step of the shop's tutorial.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Core/GlobalLogCapture.h"
#include "Core/LuaHost.h"
#include "Core/ResourceManagerImpl.h"
#include "Interface/HandButtonSimple.h"
#include "Render/TextTable.h"
#include "App/GameFixture.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"
#include "TutorialTestSupport.h"

namespace {

using S = TaskTutorial::DialogState;

// A file that can't be opened gives an empty string and no error; the samples test then fails
// because it finds no ids in it.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs inside the data folder, so the descriptions, texts and samples are named by paths relative
// to it.
class TutorialDemoData : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // The current folder belongs to the whole process, so it is kept here and put back in
        // TearDown, or later tests would look for their files in the wrong place.
        saved = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        state = std::make_unique<ScopedGameInfo>();
        // The capture starts before the descriptions are loaded, so complaints about loading count
        // in the check at the end as well.
        log = std::make_unique<GlobalLogCapture>();
        auto& resources = Core::ResourceManagerImpl::Instance();
        for (const char* description : {"Fonts.xml", "DialogResources.xml", "TutorialResources.xml", "PortraitResources.xml"})
            resources.LoadDescription(description);
        // As the screens that own the tutorials hold their groups.
        resources.UploadGroup("Dialog");
        resources.UploadGroup("Tutorial");
        Render::TheTextTable().LoadTextTableAnyForm("text/Tutorial.xml", true);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the log, the game state, the folder and last the device.
        log.reset();
        state.reset();
        std::filesystem::current_path(saved);
        DeviceTest::TearDown();
    }

    std::filesystem::path saved;
    // Pointers let SetUp build these two after the device and the folder are ready, and let
    // TearDown release them before either goes.
    std::unique_ptr<ScopedGameInfo> state;
    std::unique_ptr<GlobalLogCapture> log;
};

TEST_F(TutorialDemoData, BothTutorialsPlayThroughWithTheirPicturesTextsAndSkipQuestion)
{
    auto& resources = Core::ResourceManagerImpl::Instance();
    TutorialOwner owner;
    // The farm screen's panel button the shop's tutorial leads to.
    Render::Texture* picture = resources.GetTexture("Ok_Normal");
    HandButtonSimple start("StartGame", &owner, IPoint(900, 60), picture, picture, picture);
    owner.buttons["StartGame"] = &start;
    // The tutorial is given pointers to the owner and its button map, so it is declared after them
    // and destroyed before them. The same object plays both files in turn.
    TaskTutorial tutorial(&owner, &owner.buttons);
    ASSERT_TRUE(TutorialSettings::Shared().IsLoaded());
    ASSERT_NE(tutorial.GetSkipButton(), nullptr);
    // EXPECT rather than ASSERT, so one run names all the missing pictures.
    for (const char* id : {"HintWindow", "HintWindowShade", "circle_frame", "NextClick", "NextClickButton", "ARROW",
                           "CancelPanel", "SkipTutorialNormal", "SkipTutorialActive", "SkipTutorialPressed",
                           "Ok_Normal", "Ok_Active", "Ok_Pressed"})
        EXPECT_TRUE(resources.HasTexture(id)) << id;

    struct File
    {
        // The steps in the order they are queued, which is also the order in which they have to
        // appear.
        std::vector<std::string> steps;
        // Steps that never offer the skip.
        std::set<std::string> withoutSkip;
        // The skip question's button that ends the tutorial.
        const char* yes;
        // The script's record of the step shown ("" for none).
        const char* stepShown;
    };
    // The shop's layer script hears of each step of the shop's tutorial.
    EnsureGameScripting();
    // Scripting has to be up before the script is included, and the script before the shop's steps
    // are played, or there would be no record to read.
    Core::Include("shop.lua");
    const std::map<std::string, File> files = {
        // The single prompts of the level screen offer no skip: only the
        // tutorials of several steps do.
        {"Tutorial_HO.xml",
         {{"TrainISpyHello1", "TrainISpyHelloTime", "TrainISpyHello2", "TrainISpyHello3", "TrainISpyPhoto1",
           "TrainISpyPhoto2", "TrainISpyTermo1", "TrainISpyTermo2", "TrainISpyHint1", "TrainISpyHint2",
           "TrainISpyHint3", "TrainISpyCoins", "TrainISpyWrong"},
          {"TrainISpyPhoto2", "TrainISpyTermo2", "TrainISpyHint1", "TrainISpyHint2", "TrainISpyHint3", "TrainISpyCoins",
           "TrainISpyWrong"},
          "SkipTrainYes", ""}},
        {"Tutorial_Shop.xml",
         {{"TrainHello1", "TrainHello2", "TrainHello3", "TrainAfterFirstLevel1", "TrainAfterFirstLevel2",
           "TrainAfterFirstLevel3", "TrainDesignButton", "TrainDesignEmpty", "TrainDesignFirst", "TrainScreenSaver",
           "TrainMoreGames", "TrainLetter", "TrainLetterTom"},
          {"TrainScreenSaver", "TrainMoreGames", "TrainLetter", "TrainLetterTom"},
          "SkipHelloTrainYes", "shopTutorialStep"}},
    };
    for (const auto& [file, steps] : files) {
        SCOPED_TRACE(file);
        tutorial.LoadTutorials(file);
        const TutorialStep* question = tutorial.FindStep("Tutorial-Skip");
        // The question and its button are only looked up; the test doesn't press it, so each step
        // gets its turn.
        ASSERT_NE(question, nullptr);
        ASSERT_NE(question->buttons.Find(steps.yes), nullptr);
        const std::vector<std::string>& names = steps.steps;
        for (const std::string& name : names) {
            const TutorialStep* step = tutorial.FindStep(name);
            ASSERT_NE(step, nullptr) << name;
            EXPECT_EQ(step->skip, !steps.withoutSkip.count(name)) << name << " offers the skip";
            // All steps are queued before Start, so the play loop below only has to close one to
            // get the next.
            ASSERT_TRUE(tutorial.AddTutorial(name, true));
        }
        tutorial.Start();
        for (const std::string& name : names) {
            // At most 80 steps of 1/8 s, which is 10 s: a step that never appears fails the
            // assertion below instead of hanging the test.
            for (int i = 0; i < 80 && tutorial.GetState() != S::kShown; ++i)
                tutorial.Update(0.125f);
            ASSERT_EQ(tutorial.GetState(), S::kShown) << name;
            EXPECT_EQ(tutorial.CurrentStepName(), name);
            EXPECT_GT(tutorial.GetTextRect().width, 100) << name << ": its text is there";
            // Looks at the first character, which is the closing zero for "", so files without a
            // script record skip the check.
            if (*steps.stepShown) {
                // Runs "demoStepShown = shopTutorialStep or ''", so a missing record is read as an
                // empty string and not as nil.
                Core::DoString(std::string("demoStepShown = ") + steps.stepShown + " or ''");
                EXPECT_EQ(LuaGlobal<std::string>("demoStepShown"), name);
            }
            tutorial.Update(4.0f);
            clear();
            tutorial.Draw();
            // Closing has to leave the shown state at once. Otherwise the next turn would skip its
            // updates and still find the old step's name.
            tutorial.CloseDialog();
        }
        // The last close is given up to 5 s to end the tutorial.
        for (int i = 0; i < 40 && !tutorial.IsFinished(); ++i)
            tutorial.Update(0.125f);
        EXPECT_TRUE(tutorial.IsFinished());
        if (*steps.stepShown) {
            // The record must be nil again once the tutorial is over, or the script would still
            // believe a step is showing.
            Core::DoString(std::string("demoStepGone = ") + steps.stepShown + " == nil");
            EXPECT_TRUE(LuaGlobal<bool>("demoStepGone")) << "told of the end";
        }
    }
    const std::string logged = log->logged();
    // The search minds upper and lower case, hence the two spellings of some words.
    for (const char* complaint : {"ERROR", "Error", "not found", "Not found", "cannot"}) {
        const std::size_t at = logged.find(complaint);
        // substr throws when started at npos, hence the 0. A failure prints up to 300 characters
        // from the complaint on.
        EXPECT_EQ(at, std::string::npos) << logged.substr(at == std::string::npos ? 0 : at, 300);
    }
}

TEST_F(TutorialDemoData, TheSamplesItPlaysAreDescribedAndAreFiles)
{
    // The match needs the id first, then the path, one space apart and in double quotes; a sample
    // written any other way counts as not described.
    const std::regex sample("<sample id=\"(\\w+)\" path=\"([^\"]+)\"");
    std::map<std::string, std::string> described;
    for (const char* description : {"DialogResources.xml", "TutorialResources.xml"}) {
        // The text needs a name of its own, because the regex iterator and its matches point into
        // the string.
        const std::string text = ReadText(description);
        for (std::sregex_iterator m(text.begin(), text.end(), sample), end; m != end; ++m)
            described[(*m)[1]] = (*m)[2];
    }
    for (const char* id : {"TrainIn", "TrainOut"}) {
        // Stops before described[id] is used, since the index operator would add an empty path for
        // a missing id.
        ASSERT_TRUE(described.count(id)) << id;
        EXPECT_TRUE(std::filesystem::is_regular_file(described[id])) << described[id];
    }
}

} // namespace
