// The random picture: the pick at construction and on "Rand" from the
// engine's generator, the developer key that steps through the pictures
// (pressed through the input state), and a list without pictures.
#include <gtest/gtest.h>

#include <set>

#include "InterfaceTestSupport.h"
#include "Interface/RandomTexture.h"
#include "Support/ScopedGameInfo.h"
#include "math/Random.h"

namespace {

// Picture i is named "rt" and its number and stands at (10 i, 5), so entry 2 is expected at (20,
// 5).
std::string Pictures(int count)
{
    std::string list = "<textures>";
    for (int i = 0; i < count; ++i)
        list += "<texture id='rt" + std::to_string(i) + "' x='" + std::to_string(10 * i) + "' y='5'/>";
    return list + "</textures>";
}

std::unique_ptr<RandomTexture> Make(int count)
{
    // The pictures are filed under the ids that Pictures writes, before the widget that names them
    // is built. The XML dies when Make returns, so the widget must not hold on to its nodes.
    for (int i = 0; i < count; ++i)
        FilePicture("rt" + std::to_string(i), 8, 8);
    XmlText xml("<RandomTexture name='pic'>" + Pictures(count) + "</RandomTexture>");
    return std::make_unique<RandomTexture>("pic", xml.root());
}

TEST(RandomTextures, EachPickIsAUniformDrawOfTheEngineGenerator)
{
    math::SeedRandom(7);
    // Draws the number the constructor should get, then seeds again so that it gets the same one.
    // The upper bound is left out: 0 to 2 for three pictures.
    const int expected = RandomBetween(0, 3);
    math::SeedRandom(7);
    auto pic = Make(3);
    EXPECT_EQ(pic->current, expected) << "made with a pick of its own";
    ASSERT_EQ(pic->entries.size(), 3u);
    EXPECT_EQ(pic->entries[2].position, IPoint(20, 5));

    std::set<int> seen;
    // The seed is fixed, so these 60 picks are the same on each run and the check for all three
    // can't fail by chance.
    for (int i = 0; i < 60; ++i) {
        pic->AcceptMessage(Message("Rand"));
        seen.insert(pic->current);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(RandomTextures, InDeveloperModeTheKeyRStepsThroughThePicturesInTurn)
{
    ScopedGameInfo state;
    FilePicture("rt0", 8, 8);
    FilePicture("rt1", 8, 8);
    FilePicture("rt2", 8, 8);
    KitScreen kit("<Layers><Layer name='Caption'><Controls><RandomTexture name='pic'>" + Pictures(3) +
                      "</RandomTexture></Controls></Layer></Layers>",
                  "Caption");
    auto* pic = kit.widget<RandomTexture>("pic");
    ASSERT_NE(pic, nullptr);
    const int start = pic->current;

    // 114 is the character code of a small r, and 115 of s.
    kit.type(114);
    EXPECT_EQ(pic->current, start) << "not in developer mode";
    state.info.setBool("DevMode", true);
    kit.type(115);
    EXPECT_EQ(pic->current, start) << "another key";
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) {
        kit.type(114);
        steps.push_back(pic->current);
    }
    // The step wraps after the last picture: from 2 it goes 0, 1, 2.
    EXPECT_EQ(steps, (std::vector<int>{(start + 1) % 3, (start + 2) % 3, start}));
}

TEST(RandomTextures, OnePictureAlwaysShows)
{
    ScopedGameInfo state;
    // Developer mode is on so that the key reaches the step, which with one picture leads back to
    // 0.
    state.info.setBool("DevMode", true);
    auto pic = Make(1);
    pic->AcceptMessage(Message("Rand"));
    pic->AcceptMessage(Message("KeyPress", "114"));
    EXPECT_EQ(pic->current, 0);
}

TEST(RandomTextures, WithoutPicturesItIsLoggedAndIgnoresRand)
{
    GlobalLogCapture log;
    XmlText xml("<Layer name='Stats'><Controls><RandomTexture name='pic'><textures/></RandomTexture></Controls>"
                "</Layer>");
    // Notes the first number of this seed and rewinds. If the constructor or Rand drew one, the
    // last call would give the second number instead.
    math::SeedRandom(11);
    const int firstDraw = math::Rand();
    math::SeedRandom(11);
    // The node is taken from inside a whole layer because the logged line must name the layer,
    // Stats.
    RandomTexture pic("pic", xml.root()->first_node("Controls")->first_node());
    pic.AcceptMessage(Message("Rand"));
    pic.Draw();
    EXPECT_EQ(math::Rand(), firstDraw) << "no number was drawn";
    EXPECT_NE(log.logged().find("Layer Stats: random texture \"pic\" has no \"texture\""), std::string::npos)
        << log.logged();
}

} // namespace
