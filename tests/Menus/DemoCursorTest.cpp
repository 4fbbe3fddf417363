// The demo's cursor settings, read from the data folder: all seven pictures
// load without a word in the log, and the pointer animates on its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameCursorFixture.h"
#include "Render/Animation.h"

namespace {

class DemoCursorTest : public GameCursorTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameCursorTest::SetUp());
        std::filesystem::current_path(std::filesystem::path(ORCHAVEL_SOURCE_DIR) / "data");
        restartLog();
        cursor = std::make_unique<MyCursor>();
        cursor->Load();
    }
};

TEST_F(DemoCursorTest, AllSevenPicturesLoadAndThePointerAnimates)
{
    for (const CursorPicture& p : CursorPictures()) {
        SCOPED_TRACE(p.id);
        CursorInfo* info = cursor->GetCursorInfo(p.id);
        ASSERT_NE(info, nullptr);
        EXPECT_GT(info->GetAnimation()->frameCount, 1);
        EXPECT_GT(info->GetScale(), 0.0f);
    }
    EXPECT_EQ(log().find("CursorSettings.xml"), std::string::npos) << log();

    const IPoint mouse(500, 400);
    drawAlone(mouse);
    // The arrow's tip is on the mouse and the arrow hangs below it.
    EXPECT_GT(litIn(mouse.x, mouse.y - 24, 12, 24), 100);
    EXPECT_EQ(litIn(mouse.x - 20, mouse.y + 2, 60, 20), 0);
    auto pointer = cursor->GetCursorInfo("cursor_pointer")->GetAnimation();
    const int frame = pointer->currentFrame;
    for (int i = 0; i < 3; ++i)
        cursor->Update(0.1f);
    EXPECT_NE(pointer->currentFrame, frame);
}

} // namespace
