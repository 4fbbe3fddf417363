#include "Render/RenderDeviceImpl.h"
#include "SceneGraph/ModelFiles.h"
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace SceneGraph;

namespace {

// The demo model drawn on the shared headless device.
class ModelDrawTest : public DeviceTest {
protected:
    // Lit pixels of the model drawn over black in the test's frame.
    int drawFrame(ModelNode& model, std::vector<uint8_t>& pixels)
    {
        dev->BindProgram(nullptr);
        dev->gl().clear(true, 0xFF000000, true, 1.0f);
        dev->SetCulling(false);
        model.drawMeshes();
        model.draw();
        dev->ReadPixels(0, 0, kScreenWidth, kScreenHeight, pixels);
        int lit = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            if (pixels[i] > 20 || pixels[i + 1] > 20 || pixels[i + 2] > 20)
                ++lit;
        return lit;
    }
};

} // namespace

TEST_F(ModelDrawTest, AnimatedDemoModelDrawsAndMoves)
{
    ModelNodePtr model = LoadModelFile(std::string(ORCHAVEL_SOURCE_DIR) + "/data/models/Demo.xml");
    ASSERT_TRUE(model);
    // A hundred pixels a unit, in the middle of the screen.
    model->setLocalTransform(Matrix4::Scaling(100, 100, 100) * Matrix4::Translation(512, 384, 0));
    model->animation("wave")->play();

    std::vector<uint8_t> first, second;
    model->update(0);
    const int litFirst = drawFrame(*model, first);
    model->update(0.5f);
    const int litSecond = drawFrame(*model, second);
    // The cube's front face alone covers 100 x 100 pixels.
    EXPECT_GT(litFirst, 8000);
    EXPECT_GT(litSecond, 8000);
    ASSERT_EQ(first.size(), second.size());
    int changed = 0;
    for (size_t i = 0; i < first.size(); i += 4)
        if (first[i + 1] != second[i + 1] || first[i + 2] != second[i + 2])
            ++changed;
    EXPECT_GT(changed, 1000) << "the cube hopped and the strip bent";

    // The debug drawing adds the red box and the white bones on top.
    model->drawBounds = true;
    model->drawSkeleton = true;
    std::vector<uint8_t> debug;
    EXPECT_GT(drawFrame(*model, debug), litSecond);
    EXPECT_TRUE(dev->GetCurrentProgram() == nullptr);
}
