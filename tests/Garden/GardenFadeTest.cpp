// The green cover of the garden's loading: its phase shared by every cover
// and moved only by its four messages, the load times it reads again, and
// what it draws by its alpha in each phase once it has its full-screen
// picture (and without it, nothing).
#include "GardenFrameSupport.h"

#include "Garden/GardenFade.h"

namespace {

GardenFade MakeFade(const std::string& name = "GardenFade")
{
    return GardenFade(name, static_cast<const Core::XmlNode*>(nullptr));
}

class GardenFadePhases : public ::testing::Test
{
protected:
    void TearDown() override { GardenFade::phase = GardenFade::kIdle; }
    GardenFolder folder;
    GlobalLogCapture log;
    ScopedGameInfo game;
};

TEST_F(GardenFadePhases, TheFourMessagesMoveThePhaseEveryCoverShares)
{
    GardenFade first = MakeFade();
    EXPECT_EQ(GardenFade::phase, GardenFade::kIdle);
    GardenFade::uploadCount = 7;
    const struct
    {
        const char* name;
        int phase;
    } steps[] = {{"Init", GardenFade::kInit},
                 {"UPLOADING", GardenFade::kUploading},
                 {"Finishing", GardenFade::kFinishing},
                 {"Uploading", GardenFade::kFinishing},
                 {"Init", GardenFade::kInit},
                 {"ReleaseResource", GardenFade::kIdle},
                 {"Finishing", GardenFade::kFinishing}};
    for (const auto& step : steps) {
        first.AcceptMessage(Message(step.name));
        EXPECT_EQ(GardenFade::phase, step.phase) << step.name;
    }
    EXPECT_EQ(GardenFade::uploadCount, 0) << "\"Init\" starts the count again";

    // A second cover sees the phase, and a new one makes every cover idle.
    first.AcceptMessage(Message("UPLOADING"));
    GardenFade second = MakeFade("Other");
    EXPECT_EQ(GardenFade::phase, GardenFade::kIdle);
    second.AcceptMessage(Message("Finishing"));
    second.Update(1.0f);
    EXPECT_EQ(GardenFade::phase, GardenFade::kFinishing);
}

TEST_F(GardenFadePhases, EachUploadingReadsTheLoadTimesOfTheSaveAgain)
{
    GardenFade fade = MakeFade();
    folder.write("GameInfo.xml", "<root><GameInfo version='1' LoadGarden_1='40'/></root>");
    fade.AcceptMessage(Message("UPLOADING"));
    EXPECT_EQ(game.info.gardenLoadExpected, (std::vector<int>{40, 120, 120, 120, 120}));
    game.info.gardenLoadMeasured[0] = 9;
    folder.write("GameInfo.xml", "<root><GameInfo version='1' LoadGarden_1='70' LoadGarden_5='3'/></root>");
    fade.AcceptMessage(Message("UPLOADING"));
    EXPECT_EQ(game.info.gardenLoadExpected, (std::vector<int>{70, 120, 120, 120, 3}));
    EXPECT_EQ(game.info.gardenLoadMeasured, (std::vector<int>{0, 0, 0, 0, 0}));
}

class GardenFadeFrame : public GardenFrameTest
{
protected:
    void SetUp() override
    {
        GardenFrameTest::SetUp();
        Solid("GreenLoadPanel", 400, 40, 0xFF646464u);
        Solid("GreenLoad", 380, 20, 0xFFFFFFFFu);
        game.info.gardenLoadExpected = {10};
        game.info.gardenLoadMeasured = {0};
    }
    void TearDown() override
    {
        GardenFade::phase = GardenFade::kIdle;
        GardenFrameTest::TearDown();
    }
    // Filed for the rest of the process: the tests without it come first.
    void withScreenPicture() { Solid("GreenLoadScreen", 64, 48, 0xFF323232u); }
    // One frame of the cover at the alpha on a black screen.
    void drawAt(GardenFade& fade, int alpha)
    {
        clear();
        fade.setColor(Color(255, 255, 255, alpha));
        fade.DrawTree();
    }
    void enter(GardenFade& fade, const char* phase)
    {
        // "UPLOADING" would read the load times of a save this test has not.
        if (std::string(phase) == "UPLOADING")
            GardenFade::phase = GardenFade::kUploading;
        else
            fade.AcceptMessage(Message(phase));
    }
};

TEST_F(GardenFadeFrame, WithoutItsFullScreenPictureItDrawsNothingInAnyPhase)
{
    ASSERT_FALSE(Core::ResourceManagerImpl::Instance().HasTexture("GreenLoadScreen"));
    GardenFade fade = MakeFade();
    for (const char* phase : {"Init", "UPLOADING", "Finishing", "ReleaseResource"}) {
        enter(fade, phase);
        drawAt(fade, 255);
        for (const IPoint p : {IPoint(10, 10), IPoint(512, 320), IPoint(1000, 700)})
            EXPECT_EQ(grey(p.x, p.y), 0) << phase;
    }
    EXPECT_EQ(game.info.gardenLoadMeasured, std::vector<int>{0}) << "no frame was shown";
}

TEST_F(GardenFadeFrame, ItWipesInFromTheTopLeftShowsItsBarAndOpensInFourPieces)
{
    withScreenPicture();
    GardenFade fade = MakeFade();

    enter(fade, "Init");
    drawAt(fade, 255);
    EXPECT_EQ(grey(1000, 10), 50) << "the whole screen at the wipe's end";
    drawAt(fade, 128);
    EXPECT_GT(grey(100, 700), 0) << "the top left";
    EXPECT_EQ(grey(1000, 10), 0) << "not yet the bottom right";

    // The bar fills by the frames counted against the ten expected.
    enter(fade, "UPLOADING");
    for (int frame = 1; frame <= 5; ++frame)
        drawAt(fade, 255);
    EXPECT_EQ(GardenFade::uploadCount, 5);
    EXPECT_EQ(game.info.gardenLoadMeasured, std::vector<int>{5}) << "each frame counts for the next load";
    EXPECT_EQ(grey(40, 40), 50) << "the picture";
    EXPECT_EQ(grey(512 - 195, 320), 100) << "the panel, centred across";
    EXPECT_EQ(grey(512 - 150, 320), 255) << "the bar's filled half";
    EXPECT_EQ(grey(512 + 150, 320), 100) << "the bar's empty half";
    for (int frame = 6; frame <= 12; ++frame)
        drawAt(fade, 255);
    EXPECT_EQ(grey(512 + 185, 320), 255) << "full, and no further";

    enter(fade, "Finishing");
    drawAt(fade, 255);
    EXPECT_EQ(grey(512, 384), 50) << "whole before it opens";
    drawAt(fade, 128);
    EXPECT_EQ(grey(512, 384), 0) << "the middle shows through";
    EXPECT_GT(grey(5, 5), 0) << "a piece near its corner";
    EXPECT_GT(grey(1018, 762), 0);

    fade.AcceptMessage(Message("ReleaseResource"));
    drawAt(fade, 255);
    EXPECT_EQ(grey(40, 40), 0);
}

} // namespace
