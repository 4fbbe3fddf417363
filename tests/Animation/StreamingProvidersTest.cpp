// The frame providers of streaming animations: full-frame sizes given frame
// by frame, parse errors logged and passed on with the parser's own text, the
// opaque test reading the frame it is asked about, and a release that keeps
// the last decoded frame.
#include "AnimationFixtures.h"

#include "Core/Log.h"
#include "Render/AnimationDataProvider.h"
#include "Render/DecodeBuffers.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Folder()
{
    static const fs::path folder = [] {
        fs::path p = fixtures::ProcessFolder() / "providers";
        fs::create_directories(p);
        return p;
    }();
    return folder;
}

std::string Write(const std::string& name, const std::string& text)
{
    std::ofstream(Folder() / name) << text;
    return (Folder() / name).string();
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// In a 16 x 16 frame: frame 0 (4 x 2) opaque, frame 1 of the same size and
// frame 2 (8 x 2) fully transparent.
std::string BlinkingFrames()
{
    const std::string base = (Folder() / "blink").string();
    fs::create_directories(base + "_anim");
    std::ofstream(base + "_anim/index.xml")
        << "<Frames count=\"3\" frameWidth=\"16\" frameHeight=\"16\" fpsFactor=\"1\">"
           "<frame name=\"on\" innerX=\"0\" innerY=\"0\" width=\"4\" height=\"2\"/>"
           "<frame name=\"off\" innerX=\"0\" innerY=\"0\" width=\"4\" height=\"2\"/>"
           "<frame name=\"wide\" innerX=\"0\" innerY=\"0\" width=\"8\" height=\"2\"/></Frames>";
    fixtures::WriteFile(base + "_anim/onc.jpg", fixtures::MakeJpeg(4, 2, 3, 100));
    fixtures::WriteFile(base + "_anim/ona.jpg", fixtures::MakeJpeg(4, 2, 1, 255));
    fixtures::WriteFile(base + "_anim/offc.jpg", fixtures::MakeJpeg(4, 2, 3, 200));
    fixtures::WriteFile(base + "_anim/offa.jpg", fixtures::MakeJpeg(4, 2, 1, 0));
    fixtures::WriteFile(base + "_anim/widec.jpg", fixtures::MakeJpeg(8, 2, 3, 50));
    fixtures::WriteFile(base + "_anim/widea.jpg", fixtures::MakeJpeg(8, 2, 1, 0));
    return base;
}

} // namespace

TEST(StreamingProviders, FrameElementsGiveTheFullFrameSizeOneAtATime)
{
    // No size on the root: the first frame brings the width, the second the
    // height, and a later one changes neither.
    Write("split.xml", "<Frames count=\"3\">"
                       "<frame frameWidth=\"16\" x=\"0\" y=\"0\" width=\"4\" height=\"4\" innerX=\"2\" innerY=\"0\"/>"
                       "<frame frameHeight=\"20\" x=\"4\" y=\"0\" width=\"4\" height=\"4\" innerX=\"2\" innerY=\"6\"/>"
                       "<frame frameWidth=\"99\" frameHeight=\"99\" x=\"8\" y=\"0\" width=\"4\" height=\"4\""
                       " innerX=\"2\" innerY=\"6\"/></Frames>");
    Render::SheetDataProvider sheet((Folder() / "split").string());
    EXPECT_EQ(sheet.frameWidth, 16);
    EXPECT_EQ(sheet.frameHeight, 20);
    ASSERT_EQ(sheet.frameCount, 3);
    // From the bottom of the 20-high frame: 20 - 4 - 0 = 16 and 20 - 4 - 6 = 10,
    // trimmed by the lowest (10).
    EXPECT_EQ(sheet.boxOffset.y, 10);
    EXPECT_EQ(sheet.frames[0].innerY, 6);
    EXPECT_EQ(sheet.frames[1].innerY, 0);
}

TEST(StreamingProviders, ParseErrorsAreLoggedAndPassedOnWithTheParsersText)
{
    const std::string logPath = (Folder() / "parse-log.htm").string();
    Core::globalLog.WriteHeader(logPath, true);

    Write("bad.xml", "<Frames count=\"1\">");
    const std::string animBase = (Folder() / "badanim").string();
    fs::create_directories(animBase + "_anim");
    std::ofstream(animBase + "_anim/index.xml") << "<Frames count=\"1\">";

    struct Case
    {
        const char* kind;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"sheet", [] { Render::SheetDataProvider((Folder() / "bad").string()); }},
        {"animation", [&] { Render::AnimDataProvider provider(animBase); }},
    };
    for (const Case& c : cases) {
        std::string text;
        try {
            c.make();
            ADD_FAILURE() << c.kind << ": a malformed frames file must not load";
        } catch (const std::exception& e) {
            text = e.what();
        }
        // The parser's own words, after the file and where in it they stop.
        EXPECT_NE(text.find(": line 1, column 19: unexpected end of data"), std::string::npos) << c.kind << ": " << text;
        EXPECT_NE(ReadText(logPath).find("unexpected end of data"), std::string::npos) << c.kind;
    }
}

TEST(StreamingProviders, OpaqueTestReadsTheFrameAskedForOfAnySize)
{
    Render::AnimDataProvider provider(BlinkingFrames());
    EXPECT_FALSE(provider.isOpaque(1, 1, 1)) << "nothing decoded yet: frame 1 itself is read";
    EXPECT_EQ(provider.decodedFrame, 1);

    provider.decodeFrame(0);
    EXPECT_TRUE(provider.isOpaque(0, 1, 1));
    EXPECT_FALSE(provider.isOpaque(1, 1, 1)) << "frame 1 is transparent, whatever frame 0 of its size holds";
    EXPECT_EQ(provider.decodedFrame, 1);
    EXPECT_TRUE(provider.isOpaque(0, 1, 1));
    EXPECT_EQ(provider.decodedFrame, 0);

    EXPECT_FALSE(provider.isOpaque(2, 1, 1)) << "another size: frame 2 is decoded";
    EXPECT_EQ(provider.decodedFrame, 2);
}

TEST(StreamingProviders, ReleaseKeepsTheLastDecodedFrame)
{
    Render::AnimDataProvider provider(BlinkingFrames());
    provider.load();
    provider.copyFrame(0);
    provider.unload();
    EXPECT_FALSE(provider.loaded);
    for (const auto& frame : provider.frames) {
        EXPECT_TRUE(frame.colourData.empty());
        EXPECT_TRUE(frame.alphaData.empty());
    }
    // The shown frame is copied again from what was decoded, without reading
    // the frame files back in.
    EXPECT_EQ(provider.decodedFrame, 0);
    provider.copyFrame(0);
    EXPECT_FALSE(provider.loaded);
    EXPECT_EQ(Render::DecodeBuffers::Instance().main()[3], 255);
}
