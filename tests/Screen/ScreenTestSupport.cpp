/*
 * Builds the surroundings of the screen tests and records what happens in them. Probes, recording
 * handlers and the script function record append to one shared list, so a test can compare the
 * order of events across widgets, layers and scripts. The window, the device and the Lua state are
 * made once and stay, while the fixture empties the screen, the registry and the queues before and
 * after a test.
 */
#include "ScreenTestSupport.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Core/GUIManager.h"
#include "Core/LuaHost.h"
#include "Core/MessageManager.h"
#include "Core/ScreenImpl.h"
#include "Core/WidgetFactory.h"
#include "Platform/Window.h"
#include "Render/RenderDeviceImpl.h"
#include "Support/HeadlessDevice.h"

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

void ProbeWidget::Draw()
{
    ++draws;
    Events().push_back(name + ":draw");
}

void ProbeWidget::Update(float) { ++updates; }

void ProbeWidget::AcceptMessage(const Message& message)
{
    Events().push_back(name + ":" + message.getPublisher() + "/" + message.getData());
}

void RecordingHandler::operator()(const Message& message)
{
    Events().push_back(layerName_ + ":" + message.getPublisher() + "/" + message.getData());
}

ProbeWidget* MakeProbe(const std::string& name, int x, int y, int width, int height)
{
    auto* probe = new ProbeWidget(name);
    probe->setRectangle(IRect(x, y, width, height));
    return probe;
}

Layer* MakeLayer(const std::string& name)
{
    auto* layer = new Layer(name);
    layer->setHandler(new RecordingHandler(name));
    Core::guiManager.addLayer(layer);
    return layer;
}

namespace {

int luaRecord(lua_State* L)
{
    // The queue length is read at the moment of the call, which shows whether a stack change
    // emptied the queue before or after its script ran.
    Events().push_back(std::string("script:") + luaL_checkstring(L, 1) + " queued=" +
                       std::to_string(Core::messageManager.mainQueueSize()));
    return 0;
}

} // namespace

void ScreenTest::SetUpTestSuite()
{
    // Function statics outlive the suite, so a later suite on this fixture finds the device and
    // returns before Lua is set up again.
    static std::unique_ptr<Platform::Window> window;
    static std::unique_ptr<Render::RenderDeviceImpl> device;
    if (device)
        return;
    ASSERT_TRUE(OpenHeadlessDevice(window, device));
    Core::LuaInit();
    Core::RegisterEngineBindings(Core::MainLuaState);
    lua_register(Core::MainLuaState, "record", &luaRecord);
    WidgetFactory::registerType<ProbeWidget>("Probe");
}

void ScreenTest::SetUp()
{
    ASSERT_TRUE(Render::device);
    // Uploads finish first, then the screen lets its layers go, because clear keeps a layer the
    // screen still holds.
    Core::screen.waitForUploads();
    Core::screen.reset();
    Core::guiManager.clear();
    Core::messageManager.ClearAll();
    GUI::Widget::setCursorHandler(nullptr);
    Events().clear();
    // The process id as well: the temp folder is shared with every other test
    // run on the machine, and a test of the same name may run there at once.
    tempDir = (std::filesystem::temp_directory_path() /
               ("screen-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid())))
                  .string();
    std::filesystem::create_directories(tempDir);
}

void ScreenTest::TearDown()
{
    Core::screen.waitForUploads();
    Core::screen.reset();
    Core::guiManager.clear();
    Core::messageManager.ClearAll();
    GUI::Widget::setCursorHandler(nullptr);
    std::filesystem::remove_all(tempDir);
}

std::string ScreenTest::writeFile(const std::string& name, const std::string& text)
{
    const std::string path = tempDir + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a loader opens the file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}
