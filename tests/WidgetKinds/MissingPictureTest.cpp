// Buttons whose pictures are missing or cannot be read, on a layer that
// uploads its group when it is shown, drawn by the real device: each is
// drawn as a checker where it stands, its press reaches the layer's
// handler, and the log names each picture once however many frames go by.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Core/GlobalLogCapture.h"
#include "Core/GUIManager.h"
#include "Core/MessageFunc.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/WidgetCreators.h"
#include "Core/WidgetFactory.h"
#include "KindsTestSupport.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"

namespace {

namespace fs = std::filesystem;

// Every message the layer's handler is given, as "publisher/data".
class SeenMessages : public MessageFunc
{
public:
    explicit SeenMessages(std::vector<std::string>& seen_) : seen(seen_) {}
    void operator()(const Message& message) override { seen.push_back(message.getPublisher() + "/" + message.getData()); }

private:
    std::vector<std::string>& seen;
};

const Rgb kBlack{0, 0, 0};
const Rgb kLight{255, 0, 255};
const Rgb kDark{64, 64, 64};

struct Case
{
    const char* button;
    const char* picture;
    const char* sizeKeys; // the description's own size, if any
    int x, y, width, height;
};

// A picture that is not there, the same with a size in its description, one
// whose alpha picture is there but not its colour, and one that is no picture.
const Case kCases[] = {
    {"Gone", "gone.png", "", 100, 100, 64, 64},
    {"Sized", "sized.png", " width=\"90\" height=\"40\"", 300, 100, 90, 40},
    {"Paired", "paired.png", "", 500, 100, 64, 64},
    {"Garbled", "garbled.png", "", 700, 100, 64, 64},
};

class MissingPicture : public KindsDeviceTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(KindsDeviceTest::SetUp());
        WidgetFactory::clear();
        Core::RegisterEngineWidgetCreators();
        previous = fs::current_path();
        fs::current_path(folder.file(""));
    }
    void TearDown() override
    {
        fs::current_path(previous);
        Core::guiManager.clear();
        WidgetFactory::clear();
        KindsDeviceTest::TearDown();
    }

    TempFolder folder;
    fs::path previous;
};

TEST_F(MissingPicture, TheButtonIsDrawnAsACheckerTakesItsPressAndThePictureIsLoggedOnce)
{
    fs::create_directories(folder.file("pics"));
    WritePicture(*dev, folder.file("pics/paired!a.png"), 8, 8, [](int, int) { return 0xFFFFFFFFu; });
    WriteAll(folder.file("pics/garbled.png"), "these bytes are no picture at all");
    std::string textures, buttons;
    for (const Case& c : kCases) {
        textures += std::string("<texture id=\"") + c.button + "\" path=\"" + c.picture + "\"" + c.sizeKeys + "/>";
        buttons += std::string("<Button name=\"") + c.button + "\"><position x=\"" + std::to_string(c.x) +
                   "\" y=\"" + std::to_string(c.y) + "\"/><state normal=\"" + c.button + "\"/></Button>";
    }
    WriteAll(folder.file("res.xml"), "<Resources><Textures group=\"MissingPictures\" upload=\"false\" "
                                     "basePath=\"pics/\">" + textures + "</Textures></Resources>");
    WriteAll(folder.file("layers.xml"), "<Layers><Layer name=\"MissingPictures\"><Resource><group>"
                                        "<MissingPictures/></group></Resource><Controls>" + buttons +
                                        "</Controls></Layer></Layers>");

    GlobalLogCapture log;
    Core::ResourceManagerImpl::Instance().LoadDescription("res.xml");
    Core::guiManager.LoadLayers("layers.xml");
    Layer* layer = Core::guiManager.getLayer("MissingPictures");
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> seen;
    layer->setHandler(new SeenMessages(seen));
    LiveLayer live(layer);

    for (int frame = 0; frame < 200; ++frame) {
        live.screen.processQueuedMessages();
        live.screen.Update(0.02f);
        beginFrame();
        clear();
        live.screen.Draw();
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        // Its cells of 8 pixels alternate.
        const Rgb first = pixel(c.x + 4, c.y + 4), second = pixel(c.x + 12, c.y + 4);
        EXPECT_TRUE((first == kLight && second == kDark) || (first == kDark && second == kLight))
            << first << " " << second;
        // It fills the described size, and nothing is drawn beyond it.
        const Rgb farCorner = pixel(c.x + c.width - 2, c.y + c.height - 2);
        EXPECT_TRUE(farCorner == kLight || farCorner == kDark) << farCorner;
        EXPECT_EQ(Rgb(pixel(c.x + c.width + 2, c.y + 4)), kBlack);
        EXPECT_EQ(Rgb(pixel(c.x + 4, c.y + c.height + 2)), kBlack);

        seen.clear();
        live.click(c.x + c.width / 2, c.y + c.height / 2);
        live.screen.processQueuedMessages();
        EXPECT_NE(std::find(seen.begin(), seen.end(), std::string(c.button) + "/press"), seen.end());
    }

    const std::string logged = log.logged();
    for (const Case& c : kCases)
        EXPECT_EQ(GlobalLogCapture::count(logged, std::string("pics/") + fs::path(c.picture).stem().string()), 1u)
            << c.picture << "\n" << logged;
    EXPECT_EQ(logged.find("Bind Error"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Upload has not called"), std::string::npos) << logged;
    live.screen.Clear();
}

} // namespace
