// Frame animations whose descriptions hold extreme numbers: a sheet's frame
// count, cell size, range and rate at the ends of the int range and beyond,
// and frames asked for far outside the range. The animation keeps a frame of
// its range, and neither a step nor an update takes long.
#include "Support/Damage.h"

#include "Core/ResourceManagerImpl.h"
#include "Render/Animation.h"
#include "Render/Texture.h"

#include <gtest/gtest.h>
#include <rapidxml.hpp>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 64 x 64 sheet picture filed under the id the descriptions name.
void FileSheet()
{
    auto& textures = Core::ResourceManagerImpl::Instance().textureMap();
    if (textures.Contains("extremeSheet"))
        return;
    auto* sheet = new Render::Texture();
    Render::Image image;
    image.width = image.height = 64;
    image.bytesPerPixel = 4;
    image.pixels.assign(64 * 64 * 4, 255);
    sheet->SetImage(image);
    textures.Add("extremeSheet", sheet, "extremeSheet", "");
}

std::unique_ptr<Render::Animation> Described(const std::string& children)
{
    std::string text = "<animation id=\"extreme\" texture=\"extremeSheet\" alphaBlend=\"1\">" + children + "</animation>";
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    doc.parse<0>(buffer.data());
    return std::unique_ptr<Render::Animation>(Render::Animation::CreateFromXml(doc.first_node()));
}

TEST(ExtremeFrameNumbers, SheetAnimationsKeepAFrameOfTheirRange)
{
    FileSheet();
    const std::string good = "<frames width=\"16\" height=\"16\" count=\"12\" first=\"2\" last=\"9\"/>"
                             "<playback fps=\"10\" loop=\"true\" pingpong=\"true\"/>";
    math::SeedRandom(73);
    for (int round = 0; round < 300; ++round) {
        const std::string children = round == 0 ? good : damage::MutateNumbers(good, 1 + round % 4);
        SCOPED_TRACE(children);
        std::unique_ptr<Render::Animation> a = Described(children);
        ASSERT_NE(a, nullptr);
        const double seconds = damage::SecondsFor([&] {
            for (int frame : {INT_MIN, -1, 0, 5, 11, INT_MAX}) {
                a->SetFrame(frame);
                if (a->frameCount > 0 && a->lastFrame >= a->firstFrame) {
                    EXPECT_GE(a->currentFrame, a->firstFrame);
                    EXPECT_LE(a->currentFrame, a->lastFrame);
                }
            }
            for (float dt : {0.0f, 0.016f, 1.0f, 1e6f, 1e30f})
                a->Update(dt);
        });
        EXPECT_LT(seconds, damage::kSecondsPerInput);
    }
}

TEST(ExtremeFrameNumbers, AHugeRateStepsByWholeCycles)
{
    FileSheet();
    // 1e30 frames a second: an update has far more frames due than a float
    // timer can count down one by one.
    for (const char* playback : {"<playback fps=\"1e30\" loop=\"true\"/>",
                                 "<playback fps=\"1e30\" loop=\"true\" pingpong=\"true\"/>",
                                 "<playback fps=\"1e30\" loop=\"false\"/>"}) {
        std::unique_ptr<Render::Animation> a =
            Described(std::string("<frames width=\"16\" height=\"16\" count=\"12\"/>") + playback);
        const double seconds = damage::SecondsFor([&] {
            for (int update = 0; update < 60; ++update)
                a->Update(1.0f / 60.0f);
        });
        EXPECT_LT(seconds, damage::kSecondsPerInput) << playback;
        EXPECT_GE(a->currentFrame, 0);
        EXPECT_LE(a->currentFrame, 11);
        EXPECT_LT(a->timeInFrame, a->frameDuration);
    }
}

} // namespace
