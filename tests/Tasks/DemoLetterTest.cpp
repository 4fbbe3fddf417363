// The demo's letter as the farm screen shows it, on the real device with
// the demo's own animation, pictures, texts and fonts: clicked in the post,
// it opens on its page, which lies flat where the letter's buttons are
// placed, with the letter's words in ink on the paper; nothing it needs is
// missing in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "GUI/Widget.h"
#include "Render/TextTable.h"
#include "Support/HeadlessDevice.h"
#include "Support/ScopedGameInfo.h"
#include "Tasks/LetterReader.h"

namespace {

namespace fs = std::filesystem;

// Where the open page lies on the screen: its lower-left corner at the
// letter settings' "offsetForMouse", 480 x 360.
constexpr int kPageLeft = 272;
constexpr int kPageBottom = 200;
constexpr int kPageWidth = 480;
constexpr int kPageHeight = 360;

bool Bright(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 180; }
bool Ink(Rgb c) { return c.r + c.g + c.b < 360; }

class DemoLetter : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        saved = fs::current_path();
        fs::current_path(fs::path(ORCHAVEL_SOURCE_DIR) / "data");
        Core::ResourceManagerImpl& resources = Core::ResourceManagerImpl::Instance();
        for (const char* description : {"Fonts.xml", "LetterResources.xml"})
            resources.LoadDescription(description);
        ASSERT_TRUE(Render::TheTextTable().LoadTextTableXml("text/Shop.xml", true));
        resources.UploadGroup("Shop");
        // The farm screen and the barn the letter tells.
        for (const char* name : {"Shop", "Hall"}) {
            Layer* layer = new Layer(name);
            layer->addWidget(new GUI::Widget(name));
            Core::guiManager.addLayer(layer);
        }
    }
    void TearDown() override
    {
        reader.reset();
        Core::guiManager.clear();
        fs::current_path(saved);
        DeviceTest::TearDown();
    }
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.125f)
            reader->Update(0.125f);
    }

    fs::path saved;
    GlobalLogCapture log;
    ScopedGameInfo state;
    std::unique_ptr<LetterReader> reader;
};

TEST_F(DemoLetter, ClickedInThePostTheAuntsLetterOpensOnItsPageWithHerWords)
{
    reader = std::make_unique<LetterReader>();
    ASSERT_NE(reader->Canvas(), nullptr) << log.logged();
    reader->Show("LetterFromAunt", 0.0f, 100);
    run(1.25f);
    ASSERT_EQ(reader->GetState(), LetterReader::WaitingForClick);
    const IRect icon = reader->Icon().RestRect();
    const IPoint onIcon(icon.x + icon.width / 2, icon.y + icon.height / 2);
    reader->MouseMove(onIcon, nullptr);
    ASSERT_TRUE(reader->MouseDown(onIcon, nullptr));
    run(3.0f);
    ASSERT_EQ(reader->GetState(), LetterReader::Open);

    clear();
    reader->Draw();
    // The paper fills the page's rectangle, the screen stays dark around it.
    for (const IPoint p : {IPoint(kPageLeft + 20, kPageBottom + 20), IPoint(kPageLeft + 240, kPageBottom + 60),
                           IPoint(kPageLeft + kPageWidth - 20, kPageBottom + kPageHeight - 20),
                           IPoint(kPageLeft + 20, kPageBottom + kPageHeight - 120)})
        EXPECT_TRUE(Bright(pixel(p.x, p.y))) << "paper at " << p.x << ", " << p.y << ": " << Rgb(pixel(p.x, p.y));
    for (const IPoint p : {IPoint(kPageLeft - 20, 380), IPoint(kPageLeft + kPageWidth + 20, 380),
                           IPoint(512, kPageBottom - 20), IPoint(512, kPageBottom + kPageHeight + 20)})
        EXPECT_EQ(Rgb(pixel(p.x, p.y)), (Rgb{0, 0, 0})) << "outside the page at " << p.x << ", " << p.y;

    // Her words stand in ink at the upper right, where the page holds no
    // picture: the greeting hangs from (330, 330) of the page.
    int ink = 0;
    for (int y = kPageBottom + 290; y < kPageBottom + 330; ++y)
        for (int x = kPageLeft + 260; x < kPageLeft + 400; x += 2)
            ink += Ink(pixel(x, y)) ? 1 : 0;
    EXPECT_GT(ink, 40) << "the greeting's line";

    const std::string logged = log.logged();
    EXPECT_EQ(logged.find("cannot be read"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("no picture"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("not found"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Not found"), std::string::npos) << logged;
}

} // namespace
