// A customer figure read from its skeleton file on disk and drawn on the
// headless device, the way a face of the board shows it: the composed
// frames of the bones, the drawing order, and an animation played on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/ResourceManagerImpl.h"
#include "GUI/Widget.h"
#include "Render/FileAccess.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Texture.h"
#include "Scene/SceneTestSupport.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "SkeletonFixture.h"

namespace {

// Shows one skeletal figure at a place on the screen and runs it, as a
// customer face of the board does.
class SkeletonStage : public GUI::Widget
{
public:
    // The file's text may be edited before it is read.
    explicit SkeletonStage(const std::string& file, IPoint at_ = IPoint(0, 0),
                           const std::function<void(std::string&)>& edit = nullptr)
        : GUI::Widget("Customer"), at(at_)
    {
        std::size_t size = 0;
        const auto bytes = Render::ReadWholeFile(file, size, 1);
        EXPECT_TRUE(bytes) << file;
        std::string content = bytes ? reinterpret_cast<const char*>(bytes.get()) : "";
        if (edit)
            edit(content);
        text.assign(content.begin(), content.end());
        text.push_back('\0');
        xml.parse<0>(text.data());
        EXPECT_TRUE(animator.Load(xml.first_node("Customer")));
    }
    void Draw() override
    {
        Render::device->PushMatrix();
        Render::device->Translate(at.ToVector3());
        animator.Draw();
        Render::device->PopMatrix();
    }
    void Update(float dt) override { animator.Update(dt); }

    IPoint at;
    std::vector<char> text;
    rapidxml::xml_document<> xml;
    SkeletonAnimator animator;
};

const std::string kFigureFile = std::string(ORCHAVEL_TEST_DIR) + "/SkeletonFigure.xml";

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kCyan{0, 255, 255};

class SkeletonDrawing : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        const struct
        {
            const char* id;
            int w, h;
            uint32_t argb;
        } pictures[] = {
            {"skd-white", 60, 60, 0xFFFFFFFF}, {"skd-red", 40, 40, 0xFFFF0000},  {"skd-blue", 20, 20, 0xFF0000FF},
            {"skd-cyan", 20, 20, 0xFF00FFFF},  {"skd-green", 20, 10, 0xFF00FF00}, {"skd-yellow", 10, 10, 0xFFFFFF00},
        };
        for (const auto& p : pictures)
            FilePicture(p.id, p.w, p.h, p.argb);
        clear();
    }

    // A one-colour picture filed under the id, on the device.
    static void FilePicture(const std::string& id, int w, int h, uint32_t argb)
    {
        auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
        if (textures.Contains(id))
            return;
        static TempFolder* folder = new TempFolder;
        const std::string path = WritePicture(*dev, folder->file(id + ".png"), w, h, [argb](int, int) { return argb; });
        Render::Texture* picture = Render::Texture::TextureFromPath(path).release();
        picture->Upload(true);
        textures.Add(id, picture, path, "SkeletonTest");
    }

    static void expectColours(const std::vector<std::pair<IPoint, Rgb>>& points)
    {
        for (const auto& p : points)
            EXPECT_TRUE(near(pixel(p.first.x, p.first.y), p.second)) << "at " << p.first.x << ", " << p.first.y;
    }
};

TEST_F(SkeletonDrawing, ChildrenTurnWithTheirParentAboutItsRotationPoint)
{
    SkeletonStage stage(kFigureFile);
    stage.Draw();
    expectColours({
        // The 20 x 10 hand, at (40..60, 10..20) of the body, stands upright
        // above the body after the body's quarter turn about (20, 20).
        {IPoint(125, 145), kGreen},
        {IPoint(125, 157), kGreen},
        {IPoint(135, 145), kBlack},
        {IPoint(150, 115), kBlack}, // where it would be unturned
        // The face over the body.
        {IPoint(120, 120), kBlue},
        {IPoint(105, 105), kRed},
        {IPoint(135, 125), kRed},
        // The hat is not drawn, the stand in no order: the body shows there.
        {IPoint(135, 105), kRed},
        {IPoint(5, 5), kBlack},
        {IPoint(155, 120), kBlack},
    });
}

TEST_F(SkeletonDrawing, LaterEntriesOfTheDrawingOrderPaintOverEarlierOnes)
{
    // The same figure with the face before the body: the body now hides it.
    SkeletonStage stage(kFigureFile, IPoint(0, 0), [](std::string& text) {
        const std::string face = "<Bone nameBone=\"Face\"/>";
        text.erase(text.find(face), face.size());
        text.insert(text.find("<Bone nameBone=\"Body\"/>"), face);
    });
    ASSERT_EQ(stage.animator.GetDrawOrder().front().boneName, "Face");
    stage.Draw();
    expectColours({{IPoint(120, 120), kRed}, {IPoint(125, 145), kGreen}});

    // Drawing the whole tree, or a group, needs no order.
    clear();
    stage.animator.GetRoot()->DrawTree();
    expectColours({{IPoint(155, 105), kWhite}, {IPoint(120, 120), kBlue}, {IPoint(135, 105), Rgb{255, 255, 0}}});
    clear();
    stage.animator.DrawGroup("Head");
    expectColours({{IPoint(120, 120), kBlue}, {IPoint(105, 105), kBlack}});
}

TEST_F(SkeletonDrawing, APlayedAnimationMovesTheFigureAndChangesItsPictures)
{
    SkeletonStage stage(kFigureFile, IPoint(200, 300));
    stage.Draw();
    expectColours({{IPoint(200 + 120, 300 + 120), kBlue}, {IPoint(200 + 125, 300 + 145), kGreen}});
    clear();
    stage.animator.Play("Happy");
    for (int frame = 0; frame < 20; ++frame)
        stage.Update(0.1f);
    ASSERT_TRUE(stage.animator.IsFinished());
    stage.Draw();
    // 30 to the right by the body's track, the face crossfaded to its smile.
    expectColours({
        {IPoint(200 + 30 + 120, 300 + 120), kCyan},
        {IPoint(200 + 30 + 125, 300 + 145), kGreen},
        {IPoint(200 + 30 + 105, 300 + 105), kRed},
        {IPoint(200 + 120, 300 + 120), kBlack},
    });
}

TEST_F(SkeletonDrawing, AScaledPictureGrowsAboutItsCentre)
{
    SkeletonStage stage(kFigureFile);
    stage.animator.GetBone("Face")->SetTextureScale(1.5f);
    stage.Draw();
    // The 20 x 20 face now covers 30 x 30 about the same centre.
    expectColours({{IPoint(107, 107), kBlue}, {IPoint(133, 133), kBlue}, {IPoint(120, 120), kBlue},
                   {IPoint(102, 102), kRed}});
}

TEST_F(SkeletonDrawing, TheMarkedBoneShowsRedCrossHairsThroughItsRotationPoint)
{
    SkeletonStage stage(kFigureFile);
    stage.animator.DrawMarked("Body");
    // One pixel wide lines on pixel edges: either neighbour may be lit.
    const auto redNear = [](int x, int y) {
        for (int dx : {-1, 0})
            for (int dy : {-1, 0})
                if (near(pixel(x + dx, y + dy), kRed))
                    return true;
        return false;
    };
    EXPECT_TRUE(redNear(128, 120));
    EXPECT_TRUE(redNear(112, 120));
    EXPECT_TRUE(redNear(120, 128));
    EXPECT_TRUE(redNear(120, 113));
    expectColours({{IPoint(125, 125), kBlack}, {IPoint(135, 120), kBlack}, {IPoint(120, 135), kBlack}});
}

} // namespace
