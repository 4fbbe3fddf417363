// The bone test screen of the demo: its widget made from the demo's layer
// file over the demo's customers, pushed on the screen headless and worked
// through the engine's input state as the window hands clicks on, with the
// figure read back from the device; and the edits its messages make to the
// figure's skeleton file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <rapidxml.hpp>

#include "Core/GUIManager.h"
#include "Core/GlobalLogCapture.h"
#include "Core/InputState.h"
#include "Core/Layer.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Core/TempFolder.h"
#include "Render/FileAccess.h"
#include "Results/BoneTestWidget.h"
#include "Support/HeadlessDevice.h"
#include "Support/TestTexts.h"

namespace {

namespace fs = std::filesystem;

const Rgb kBlack{0, 0, 0};
constexpr float kFrame = 0.05f;
const char* const kGroups[] = {"ISpyDesk", "Statistic", "Editor"};

class BoneTestScreen : public DeviceTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        // Only the demo's pictures the screen shows, so that the other tests'
        // own pictures of the results screen keep their ids: the faces as
        // the demo describes them, the splash's star and the button's key.
        const fs::path data = fs::path(ORCHAVEL_SOURCE_DIR) / "data";
        const std::string described = ReadAll((data / "ISpyResources.xml").string());
        const std::size_t faces = described.rfind("<Textures2D", described.find("textures/ISpy/faces/"));
        ASSERT_NE(faces, std::string::npos);
        const std::size_t end = described.find("</Textures2D>", faces);
        ASSERT_NE(end, std::string::npos);
        std::string description = "<Resources>" + described.substr(faces, end + 13 - faces) +
                                  "<Textures group='Statistic' upload='false' basePath='pics/'>"
                                  "<texture id='StatStar' path='stat_star.png'/></Textures>"
                                  "<Textures group='Editor' upload='false' basePath='art/'>"
                                  "<texture id='cell_button_type' path='editor_cell_button.png'/></Textures>"
                                  "</Resources>";
        const fs::path saved = fs::current_path();
        fs::current_path(data);
        Core::ResourceManagerImpl::Instance().LoadDescriptionText(&description[0]);
        fs::current_path(saved);
    }
    void SetUp() override
    {
        DeviceTest::SetUp();
        saved = fs::current_path();
        fs::current_path(fs::path(ORCHAVEL_SOURCE_DIR) / "data");
        // Where the lists' entries stand is measured in the font at hand.
        RegisterBlockFont("arial", 200);
        RegisterBlockFont("arial_green", 100);

        // The widget as the demo's layer file describes it.
        std::size_t size = 0;
        layerFile = Render::ReadWholeFile("layers/BoneTestWidget.xml", size, 1);
        ASSERT_TRUE(layerFile);
        document.parse<0>(reinterpret_cast<char*>(layerFile.get()));
        const Core::XmlNode* element =
            document.first_node("Layers")->first_node("Layer")->first_node("Controls")->first_node("BoneTestWidget");
        ASSERT_NE(element, nullptr);
        // The groups the layer file names, as the layer holds them on the screen.
        for (const char* group : kGroups)
            Core::ResourceManagerImpl::Instance().UploadGroup(group);
        widget = new BoneTestWidget("BoneTestWidget", element);
        auto* layer = new Layer("BoneTestWidget");
        layer->addWidget(widget);
        Core::guiManager.addLayer(layer);
        Core::inputState.reset();
        Core::inputState.setClientSize(1024, 768);
        Core::inputState.setListener(&Core::screen);
        Core::screen.pushLayer("BoneTestWidget");
    }
    void TearDown() override
    {
        Core::inputState.setListener(nullptr);
        Core::inputState.reset();
        Core::screen.reset();
        Core::guiManager.clear();
        for (const char* group : kGroups)
            Core::ResourceManagerImpl::Instance().ReleaseGroup(group);
        fs::current_path(saved);
        DeviceTest::TearDown();
    }

    void frame()
    {
        Core::screen.Update(kFrame);
        clear();
        Core::screen.Draw();
    }
    // x and y in virtual-screen units, y upward.
    void click(IPoint p)
    {
        Core::inputState.OnMouse(p.x, 767 - p.y);
        Core::inputState.OnLeftButtonDown();
        Core::inputState.OnLeftButtonUp();
        frame();
    }
    // The left end of entry i in the column starting at x, whatever the
    // font's letters measure.
    static IPoint Entry(int columnX, const std::string& text, int i)
    {
        const IRect r = BoneNameList::EntryRect(text, i);
        return IPoint(columnX + 6 + r.x, r.y + r.height / 2);
    }
    static int IndexOf(const std::vector<std::string>& names, const std::string& name)
    {
        return int(std::find(names.begin(), names.end(), name) - names.begin());
    }
    // The middles of the figure's cheeks, where the calm animation's sway
    // keeps them: the figure stands at (640, 300) three times its size, the
    // head's 60 x 72 picture 36 right of and 102 above the bust's lower-left
    // corner, which is 126 left of and 48 below that point.
    static std::vector<Rgb> Cheeks() { return {pixel(600, 414), pixel(680, 414)}; }

    fs::path saved;
    std::unique_ptr<unsigned char[]> layerFile;
    rapidxml::xml_document<char> document;
    BoneTestWidget* widget = nullptr; // owned by its layer
};

TEST_F(BoneTestScreen, ClicksChooseACustomerAndABoneAndTheDrawnListTakesTheBoneOutOfTheFigure)
{
    ASSERT_GE(widget->customers.size(), 4u) << "the demo's ten faces";
    EXPECT_EQ(widget->customer, "Face0");
    widget->AcceptMessage(Message("Select Animation", "Neitr"));
    frame();
    for (const Rgb& cheek : Cheeks())
        EXPECT_TRUE(near(cheek, {228, 167, 137}, 6)) << "her blush: " << cheek;

    click(Entry(BoneTestWidget::kCustomersX, "Face6", IndexOf(widget->customers, "Face6")));
    EXPECT_EQ(widget->customer, "Face6");
    EXPECT_EQ(widget->customerList->selected, IndexOf(widget->customers, "Face6"));
    for (const Rgb& cheek : Cheeks())
        EXPECT_TRUE(near(cheek, {130, 85, 54}, 6)) << "Face6's own skin: " << cheek;

    // The bust comes first, the head on it second.
    click(Entry(BoneTestWidget::kBonesX, "Head", 1));
    EXPECT_EQ(widget->bone, "Head");
    EXPECT_EQ(widget->boneList->selected, 1);
    ASSERT_NE(widget->timeline, nullptr);
    ASSERT_FALSE(widget->timeline->steps.empty());
    EXPECT_EQ(widget->timeline->steps[0].time, 0.0f);

    click(Entry(BoneTestWidget::kDrawnX, "+ Head", 1));
    ASSERT_NE(widget->DrawnEntry("Head"), nullptr);
    EXPECT_FALSE(widget->DrawnEntry("Head")->draw);
    EXPECT_FALSE(widget->drawnList->entries[1].draw);
    for (const Rgb& cheek : Cheeks())
        EXPECT_EQ(cheek, kBlack) << "the head is left out of the drawing";

    click(Entry(BoneTestWidget::kDrawnX, "  Head", 1));
    EXPECT_TRUE(widget->DrawnEntry("Head")->draw);
    for (const Rgb& cheek : Cheeks())
        EXPECT_TRUE(near(cheek, {130, 85, 54}, 6)) << cheek;
}

TEST_F(BoneTestScreen, TheButtonPlaysTheSplashWhoseStarsComeAndGo)
{
    ASSERT_EQ(widget->splash.layers.size(), 5u) << "the demo's five stars";
    EXPECT_EQ(widget->splashButton.command, "PlaySplash");
    const IRect button = widget->splashButton.rect;
    click(IPoint(button.x + button.width / 2, button.y + button.height / 2));
    for (int i = 0; i < 40; ++i) // 2 s: every star is in, waiting to go out
        frame();
    for (const auto& star : widget->splash.layers) {
        EXPECT_EQ(star->state, CompleteLevelLayer::Hiding);
        EXPECT_LT(star->time, 0.0f);
    }
    // The middle star stands 70 above the splash's place.
    const Rgb middle = pixel(680, 540);
    EXPECT_GT(middle.r + middle.g, 300) << middle;
    for (int i = 0; i < 60; ++i) // 3 s more: shown, gone out
        frame();
    EXPECT_TRUE(widget->splash.IsFinished());
}

TEST_F(BoneTestScreen, AnAnimationIsChosenOrMadeNewAndATimelineEditIsPlayed)
{
    GlobalLogCapture log;
    widget->AcceptMessage(Message("Select Animation", "Happy"));
    EXPECT_EQ(widget->animation, "Happy");
    EXPECT_EQ(widget->animator->GetAnimationName(), "Happy");
    widget->AcceptMessage(Message("Select Animation", "NoSuchMood"));
    EXPECT_EQ(widget->animation, "Happy") << "an animation the figure lacks is not taken";
    widget->AcceptMessage(Message("Select Bone", "Head"));
    widget->AcceptMessage(Message("Select Bone", "Happy"));
    EXPECT_EQ(widget->bone, "Head") << "the lists' own entries passed on as bone names are not bones";

    // A step of "sad" half way through: played, it shows that picture.
    Message add("Add Point", "sad");
    add.getVariables().setPoint("pos", widget->timelinePosition + IPoint(200, 0));
    widget->AcceptMessage(add);
    ASSERT_EQ(widget->timeline->steps.back().name, "sad");
    for (int i = 0; i < 20; ++i)
        widget->Update(kFrame);
    EXPECT_EQ(widget->animator->GetBone("Head")->GetTextureChanger()->GetCurrentName(), "sad");

    const std::size_t before = widget->animationList ? widget->animationList->names.size() : 0;
    widget->AcceptMessage(Message("New Animation"));
    EXPECT_EQ(widget->animation, "New1");
    EXPECT_TRUE(widget->animator->HasAnimation("New1"));
    EXPECT_EQ(widget->animator->GetAnimationName(), "New1");
    frame();
    ASSERT_NE(widget->animationList, nullptr);
    EXPECT_EQ(widget->animationList->names.size(), before + 1);
    EXPECT_EQ(widget->animationList->names.back(), "NEW");
    EXPECT_EQ(widget->animationList->names[std::size_t(widget->animationList->selected)], "New1");
    widget->AcceptMessage(Message("New Animation"));
    EXPECT_EQ(widget->animation, "New2");
    EXPECT_EQ(log.logged().find("Skeleton"), std::string::npos) << log.logged();
}

} // namespace
