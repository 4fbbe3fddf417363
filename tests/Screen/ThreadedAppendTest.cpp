// A threaded append uploads the layer's groups on a worker with a context of
// its own; the main thread goes on drawing and sees the layer only complete.
#include <chrono>
#include <fstream>
#include <thread>

#include "ScreenTestSupport.h"
#include "Core/GUIManager.h"
#include "Core/MessageManager.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/ScreenImpl.h"
#include "Render/RenderDeviceImpl.h"
#include "Render/Texture.h"

namespace {

using Core::screen;
using ThreadedAppendTest = ScreenTest;

constexpr int kSide = 512;

// An uncompressed 32-bit picture of one colour.
void writeTga(const std::string& path, unsigned char b, unsigned char g, unsigned char r)
{
    unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                kSide & 0xFF, kSide >> 8, kSide & 0xFF, kSide >> 8, 32, 8};
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    const unsigned char pixel[4] = {b, g, r, 255};
    for (int i = 0; i < kSide * kSide; ++i)
        out.write(reinterpret_cast<const char*>(pixel), 4);
}

// Queues a message from its "Init", which runs on the worker.
class QueueingHandler : public MessageFunc
{
public:
    void operator()(const Message& message) override
    {
        Events().push_back("handler:" + message.getData());
        Core::messageManager.putMessage(Message("FromInit"));
    }
};

TEST_F(ThreadedAppendTest, LayerAppearsOnlyWithItsTexturesCompleteAndInitMessagesAreDropped)
{
    const std::string picture = tempDir + "/threaded.tga";
    writeTga(picture, 0x10, 0x80, 0xF0);
    auto& resources = Core::ResourceManagerImpl::Instance();
    resources.AddTexture(picture, "ThreadedPicture", "ThreadedGroup", false, false);
    Render::Texture* texture = resources.GetTexture("ThreadedPicture");
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->handle, 0u);

    Layer* layer = new Layer("Threaded");
    layer->setHandler(new QueueingHandler);
    layer->groups = {"ThreadedGroup"};
    layer->background = texture;
    Core::guiManager.addLayer(layer);

    screen.appendLayerThreaded("Threaded", "", 0x080);
    auto& device = static_cast<Render::RenderDeviceImpl&>(*Render::device);
    bool sawQueued = false;
    // Frames as the main loop draws them, with a pause between: the worker
    // must get the screen lock between two frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int frame = 0;
    for (; std::chrono::steady_clock::now() < deadline && screen.stack.empty(); ++frame) {
        const bool queued = screen.isLocked();
        if (queued && !sawQueued) {
            sawQueued = true;
            ASSERT_NE(texture->handle, 0u) << "queued before its picture was uploaded";
            std::vector<uint8_t> bgra;
            ASSERT_TRUE(device.gl().readTexture(texture->handle, texture->width, texture->height, bgra));
            ASSERT_EQ(bgra.size(), size_t(texture->width) * texture->height * 4);
            // The last row is written last: a half-finished upload shows there.
            const size_t last = bgra.size() - 4;
            EXPECT_EQ(bgra[last + 0], 0x10);
            EXPECT_EQ(bgra[last + 1], 0x80);
            EXPECT_EQ(bgra[last + 2], 0xF0);
            EXPECT_EQ(Core::messageManager.mainQueueSize(), 1u) << "the worker's Init queued one message";
        }
        screen.Update(0.01f);
        device.BeginFrame();
        device.Begin2D();
        screen.Draw();
        device.End2D();
        device.EndFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    screen.waitForUploads();
    ASSERT_TRUE(sawQueued) << "the main thread never saw the append queued before it ended; frames " << frame;
    ASSERT_EQ(screen.stack.size(), 1u);
    EXPECT_EQ(screen.stack[0], layer);
    EXPECT_EQ(Core::messageManager.mainQueueSize(), 0u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"handler:Init"})) << "FromInit was never delivered";
    screen.Clear();
}

TEST_F(ThreadedAppendTest, UnknownLayerStartsNothingOnTheScreen)
{
    screen.appendLayerThreaded("NoSuchLayer", "record('never')", 0);
    screen.waitForUploads();
    screen.Update(0.0f);
    EXPECT_FALSE(screen.isLocked());
    EXPECT_TRUE(Events().empty());
}

} // namespace
