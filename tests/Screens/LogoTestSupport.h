#pragma once
// What the title logo's tests share, besides what every screen's test has
// around it: solid pictures of known colours in the suite's folder, the
// caption's and cords' texture ids described there, a tone registered as the
// appear sound and an effect bank with the pipe's puff. Settings files are
// written from small pieces, so that each test states only what it is about.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "App/GameInfo.h"
#include "Core/EffectsContainer.h"
#include "Core/GlobalLogCapture.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/TempFolder.h"
#include "MM/MM.h"
#include "MM/OggFiles.h"
#include "SceneGraph/EffectLibrary.h"
#include "Screens/MainMenuLogo.h"
#include "Screens/ScreenFolderTest.h"
#include "Support/HeadlessDevice.h"
#include "Support/RawPicture.h"
#include "Support/ScopedGameInfo.h"
#include "WidgetKinds/KindsTestSupport.h"
#include "math/Random.h"

// The pictures, each one colour (ARGB), by file name.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u, kYellow = 0xFFFFFF00u,
                   kWhite = 0xFFFFFFFFu, kMagenta = 0xFFFF00FFu;
// "board.png" 40 x 20 red, "word.png" 40 x 20 blue, "rope.png" 8 x 8 green,
// "glint.png" 4 x 4 yellow, "part.png" 20 x 10 white, "halves.png" 40 x 20
// red on its left half and blue on its right, "#CollectorEdition" 60 x 30
// magenta, "#LogoLeftCord" and "#LogoRightCord" 8 x 8 green.

class LogoTest : public ScreenFolderTest<LogoTest>
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NO_FATAL_FAILURE(DeviceTest::SetUpTestSuite());
        if (!makeFolder())
            return;
        solid("board.png", 40, 20, kRed);
        solid("word.png", 40, 20, kBlue);
        solid("rope.png", 8, 8, kGreen);
        solid("glint.png", 4, 4, kYellow);
        solid("part.png", 20, 10, kWhite);
        solid("caption.png", 60, 30, kMagenta);
        WritePicture(*dev, folder->file("halves.png"), 40, 20, [](int x, int) { return x < 20 ? kRed : kBlue; });
        WriteAll(folder->file("logo-resources.xml"),
                 "<Resources><Textures group=\"LogoTest\" upload=\"true\" basePath=\"" + folder->file("") +
                     "\"><texture id=\"CollectorEdition\" path=\"caption.png\"/>"
                     "<texture id=\"LogoLeftCord\" path=\"rope.png\"/>"
                     "<texture id=\"LogoRightCord\" path=\"rope.png\"/></Textures></Resources>");
        Core::ResourceManagerImpl::Instance().LoadDescription(folder->file("logo-resources.xml"));
        Core::ResourceManagerImpl::Instance().UploadGroup("LogoTest");

        const std::string tone = OggFiles::TempFolder() + "/logo-tone.ogg";
        OggFiles::WriteTone(tone, 1, 22050, 2.0);
        ASSERT_TRUE(MM::Manager::Instance().AddSample("MainMenuLogoAppear", tone, MM::ModeDecode, 8, 1.0f, "", 0,
                                                      0.0f, true));
        WriteAll(folder->file("bank.xml"), "<Effects version=\"2\"><Effect name=\"LogoPuff\"/></Effects>");
        ASSERT_TRUE(EffectLibrary::Instance().loadXml(folder->file("bank.xml"), "LogoTest"));
    }

    static int appearSounds() { return std::max(0, MM::Manager::Instance().voiceCountOf("MainMenuLogoAppear")); }

    // "MainMenuLogo_Settings.xml" of the root attributes, the layers and
    // whatever else the root holds; the fly-in path stands still at the root
    // unless the extra part brings its own "AppearSpline".
    static void WriteSettings(const std::string& layers, const std::string& rootAttributes = kRoot,
                              const std::string& extra = kStillPath)
    {
        WriteAll(folder->file("MainMenuLogo_Settings.xml"),
                 "<MainMenuLogo " + rootAttributes + ">" + extra + "<Layers>" + layers + "</Layers></MainMenuLogo>");
    }
    static constexpr const char* kRoot = "x=\"100\" y=\"200\" delay_sound=\"1\" appearTime=\"2\" hideTime=\"1\"";
    static constexpr const char* kStillPath =
        "<AppearSpline x=\"0\" y=\"0\"><key x=\"0\" y=\"0\" angle=\"0\"/><key x=\"0\" y=\"0\" angle=\"0\"/></AppearSpline>";

    // A plain layer of the picture at (x, y) from the root.
    static std::string BasicLayer(int x, int y, float pause, float appearTime, const std::string& picture = "board.png",
                                  int bound = 0)
    {
        return "<Layer type=\"BasicLayer\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" bound=\"" +
               std::to_string(bound) + "\" pause=\"" + std::to_string(pause) + "\" appearTime=\"" +
               std::to_string(appearTime) + "\" textureId=\"" + picture + "\"/>";
    }

    // A board at (bx, by) from the root, 40 x 20, its pivot at its top
    // middle, on ropes (width 15) from its top corners up to anchors 40
    // above them; its path stands at (0, 0) unless keys are given.
    static std::string BoardLayer(float bx, float by, const std::string& params, float pause = 0.0f,
                                  float appearTime = 1.0f,
                                  const std::string& keys = "<key x=\"0\" y=\"0\"/><key x=\"0\" y=\"0\"/>")
    {
        const auto n = [](float v) { return std::to_string(v); };
        return "<Layer type=\"LogoBoard\" x=\"0\" y=\"0\" bound=\"0\" pause=\"" + n(pause) + "\" appearTime=\"" +
               n(appearTime) + "\"><Board texId=\"board.png\" x=\"" + n(bx) + "\" y=\"" + n(by) + "\">" + keys +
               "</Board><UpLeftRope texId=\"rope.png\" x=\"" + n(bx) + "\" y=\"" + n(by + 60) +
               "\"><offset x=\"0\" y=\"20\"/></UpLeftRope><UpRightRope texId=\"rope.png\" x=\"" + n(bx + 25) +
               "\" y=\"" + n(by + 60) + "\"><offset x=\"25\" y=\"20\"/></UpRightRope><Params " + params +
               "><BoardRotatePos x=\"20\" y=\"20\"/></Params></Layer>";
    }
    static constexpr const char* kLivelyParams =
        "mouseK=\"0.0001\" maxAngleSpeed=\"0.009\" frequency=\"1\" friction=\"0.3\" weight=\"5\"";

    static void solid(const std::string& name, int w, int h, uint32_t argb)
    {
        WritePicture(*dev, folder->file(name), w, h, [argb](int, int) { return argb; });
    }

    // A layer of `owner` read from the element's text.
    template <class Layer>
    std::unique_ptr<Layer> load(const std::string& xml)
    {
        XmlText text(xml);
        auto layer = std::make_unique<Layer>(&owner);
        layer->Load(text.root());
        return layer;
    }

    // Pixels of row y in [x0, x1] whose colour is near `want`.
    static int countNear(int y, int x0, int x1, Rgb want)
    {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            if (near(pixel(x, y), want, 8))
                ++n;
        return n;
    }

    MainMenuLogo owner; // of the layers made by load; they are drawn without its transform
};

// Colours as the read-back compares them.
inline Rgb AsRgb(uint32_t argb) { return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)}; }
