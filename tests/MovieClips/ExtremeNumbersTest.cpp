// Clips whose numbers are extreme: the movie's size and frame count, a cell
// animation's cell size and range, and every key of a picture's and an
// animation's curves replaced, a few hundred times and seeded, by numbers at
// the ends of the int range and beyond. Each clip is loaded, played and drawn
// on the real device; nothing may overflow or take long.
#include <string>

#include <gtest/gtest.h>

#include "ClipXml.h"
#include "SceneGraph/MovieClip.h"
#include "SceneGraph/MoviePlayerResourceManager.h"
#include "Support/Damage.h"
#include "Support/HeadlessDevice.h"

namespace {

const char* const kClip =
    "<movie duration=\"2\" x=\"3\" y=\"4\" width=\"400\" height=\"300\" frameCount=\"21\"><Resources>"
    "<texture id=\"red\" path=\"pics/red.png\"/>"
    "<Animation id=\"cells\" path=\"pics/sheet.png\" width=\"64\" height=\"64\" first=\"0\" last=\"3\"/>"
    "</Resources><objects>"
    "<picture id=\"p\" resId=\"red\"><x><key t=\"0\" value=\"100\"/><key t=\"10\" value=\"200\"/></x>"
    "<y><key t=\"0\" value=\"100\"/></y><xZoom><key t=\"0\" value=\"1.5\"/></xZoom>"
    "<yZoom><key t=\"0\" value=\"2\"/></yZoom><angle><key t=\"0\" value=\"30\"/></angle>"
    "<alpha><key t=\"0\" value=\"0.5\"/></alpha><centerX><key t=\"0\" value=\"8\"/></centerX>"
    "<centerY><key t=\"0\" value=\"8\"/></centerY><red><key t=\"0\" value=\"0.7\"/></red>"
    "<triggers><trigger t=\"5\" command=\"hide\"/><trigger t=\"15\" command=\"show\"/></triggers></picture>"
    "<animation id=\"a\" resId=\"cells\" pingpong=\"true\"><x><key t=\"0\" value=\"10\"/></x>"
    "<y><key t=\"0\" value=\"20\"/></y><fps><key t=\"0\" value=\"10\"/></fps>"
    "<triggers><trigger t=\"8\" command=\"stop\"/><trigger t=\"12\" command=\"start\"/></triggers></animation>"
    "</objects></movie>";

class ExtremeClipNumbers : public DeviceTest
{
};

TEST_F(ExtremeClipNumbers, MutatedClipsPlayAndDraw)
{
    math::SeedRandom(73);
    ClipXml xml;
    for (int round = 0; round < 300; ++round) {
        const std::string text = round == 0 ? kClip : damage::MutateNumbers(kClip, 1 + round % 5);
        SCOPED_TRACE(text);
        boost::shared_ptr<MoviePlayer::ResourceManager> resources(new MoviePlayer::ResourceManager);
        MovieClip clip(resources);
        const double seconds = damage::SecondsFor([&] {
            clip.load(xml.parse(text));
            clip.setPaused(false);
            for (float dt : {0.0f, 0.1f, 0.35f, 1.0f, 1e6f}) {
                clip.update(dt);
                clip.draw(0, 1.0f);
            }
        });
        EXPECT_LT(seconds, damage::kSecondsPerInput);
    }
}

} // namespace
