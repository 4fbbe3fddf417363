// The recipe lists of the demo's pictures: what a recipe's lines give, the
// faults a list can have (each named by list and line, the broken recipe
// left out, the others kept), outputs kept inside the checkout, and the
// folder read in name order with an output named twice refused.
#include <gtest/gtest.h>

#include <sstream>

#include "ArtRecipe.h"
#include "Core/TempFolder.h"

namespace {

// Parses recipe text held in memory, so the tests of single lists need no files. The list is
// always called "menu.txt", and that name comes back in each recipe's source and at the front of
// each error, with lines counted from 1. Expected strings such as "menu.txt:3: ..." therefore
// depend on both this name and the exact position of the line in the text.
ArtRecipeList Parse(const std::string& text)
{
    std::istringstream in(text);
    ArtRecipeList list;
    ParseArtRecipes(in, "menu.txt", list);
    return list;
}

TEST(ArtRecipes, ARecipeGivesItsOutputBackgroundAndLayersInOrder)
{
    const ArtRecipeList list = Parse("# the scene\n"
                                     "picture data/art/scene.jpg 320 200 quality 75\n"
                                     "  gradient #102030 #405060C0\n"
                                     "clipart plants/tree.png 10 -20 64 80 mirror flip stretch tint #FF800040"
                                     " shadow 3 -2 0.5 4 crop 1 2 30 40 standin #00FF00\n"
                                     "\n"
                                     "rect 0 150 320 50 #336633 radius 6 shadow 0 2 0.25\n"
                                     "ellipse 5 6 7 8 #FFFFFF\n"
                                     "picture fsdata/small.png 8 8\n");
    // The message indexes an empty list when all is well, which is harmless because gtest
    // evaluates what is streamed only when the check fails.
    ASSERT_TRUE(list.errors.empty()) << list.errors[0];
    // This has to stop the test on failure, since both recipes are indexed below.
    ASSERT_EQ(list.recipes.size(), 2u);

    const ArtRecipe& scene = list.recipes[0];
    EXPECT_EQ(scene.output, "data/art/scene.jpg");
    EXPECT_EQ(scene.format, ArtRecipe::Jpeg);
    EXPECT_EQ(scene.quality, 75);
    EXPECT_EQ(scene.width, 320);
    EXPECT_EQ(scene.source, "menu.txt:2");
    EXPECT_EQ(scene.top.b, 0x30);
    EXPECT_EQ(scene.top.a, 255) << "a colour without alpha is opaque";
    EXPECT_EQ(scene.bottom.a, 0xC0);
    ASSERT_EQ(scene.layers.size(), 3u);

    const ArtLayer& tree = scene.layers[0];
    EXPECT_EQ(tree.kind, ArtLayer::ClipArt);
    EXPECT_EQ(tree.file, "plants/tree.png");
    EXPECT_EQ(tree.y, -20) << "a layer may stand partly outside the picture";
    EXPECT_EQ(tree.height, 80);
    EXPECT_TRUE(tree.mirror && tree.flip && tree.stretch && tree.hasCrop && tree.hasStandInColour);
    // The digits of #FF800040 are read in pairs as red, green, blue, alpha: FF, 80, 00, 40.
    EXPECT_EQ(tree.tint.g, 0x80);
    EXPECT_EQ(tree.tint.a, 0x40);
    EXPECT_EQ(tree.shadow.dy, -2);
    EXPECT_FLOAT_EQ(tree.shadow.opacity, 0.5f);
    EXPECT_EQ(tree.shadow.blur, 4);
    EXPECT_EQ(tree.cropHeight, 40);
    EXPECT_EQ(tree.colour.g, 255);
    EXPECT_EQ(tree.line, 4);

    EXPECT_EQ(scene.layers[1].kind, ArtLayer::Rect);
    EXPECT_EQ(scene.layers[1].radius, 6);
    // The blur is the optional fourth shadow value: "shadow 0 2 0.25" leaves it at 0, while the
    // tree's "shadow 3 -2 0.5 4" sets it.
    EXPECT_EQ(scene.layers[1].shadow.blur, 0);
    EXPECT_EQ(scene.layers[1].colour.r, 0x33);
    EXPECT_EQ(scene.layers[2].kind, ArtLayer::Ellipse);

    const ArtRecipe& small = list.recipes[1];
    EXPECT_EQ(small.format, ArtRecipe::Png);
    EXPECT_EQ(small.top.a, 0) << "without a background the picture starts clear";
    EXPECT_TRUE(small.layers.empty());
}

TEST(ArtRecipes, EachFaultIsNamedByItsLineAndOnlyItsRecipeIsLeftOut)
{
    struct Case
    {
        const char* line;
        const char* error;
    };
    // The tested line always follows a picture line and a fill line, hence the 3 in every message.
    const Case cases[] = {
        {"clipart tree.png 1 2 3", "menu.txt:3: expected a whole number for height"},
        {"clipart tree.png 1 2 0 4", "menu.txt:3: width must be above 0"},
        {"rect 1 2 3 4 red", "menu.txt:3: expected a colour #RRGGBB or #RRGGBBAA for the fill"},
        {"rect 1 2 3 4 #12345", "menu.txt:3: expected a colour"},
        {"rect 1 2 3 4 #123456 crop 0 0 1 1", "menu.txt:3: unknown option \"crop\""},
        {"ellipse 1 2 3 4 #123456 radius 2", "menu.txt:3: unknown option \"radius\""},
        {"clipart tree.png 1 2 3 4 shade #000000", "menu.txt:3: unknown option \"shade\""},
        {"rect 1 2 3 4 #123456 sideshade", "menu.txt:3: expected a colour"},
        {"clipart tree.png 1 2 3 4 shadow 1 1", "menu.txt:3: expected a number for shadow opacity"},
        {"clipart tree.png 1 2 3 4 tint", "menu.txt:3: expected a colour"},
        {"gradient #000000", "menu.txt:3: expected a colour #RRGGBB or #RRGGBBAA for the gradient's bottom"},
        {"fill #000000 #FFFFFF", "menu.txt:3: unexpected \"#FFFFFF\""},
        {"sprite tree.png 1 2 3 4", "menu.txt:3: unknown word \"sprite\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The second picture shows that parsing picks up again after a fault.
        const ArtRecipeList list =
            Parse(std::string("picture a.png 4 4\nfill #000000\n") + c.line + "\npicture b.png 4 4\n");
        ASSERT_EQ(list.errors.size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. It lets a case give just "expected a colour" without the rest of the
        // message.
        EXPECT_EQ(list.errors[0].rfind(c.error, 0), 0u) << list.errors[0];
        ASSERT_EQ(list.recipes.size(), 1u) << "the broken recipe is left out, the next one kept";
        EXPECT_EQ(list.recipes[0].output, "b.png");
    }
}

TEST(ArtRecipes, OutputsStayInsideTheCheckoutAndArePngOrJpeg)
{
    struct Case
    {
        const char* picture;
        const char* error; // "" when it is fine
    };
    // The cases sit on the edges of the rules: an upper-case ending is accepted, quality 100
    // passes where 101 fails, and data/../../outside.png climbs one level more than it descends.
    const Case cases[] = {
        {"picture data/art/a.PNG 4 4", ""},
        {"picture screenbranding/b.jpeg 4 4 quality 100", ""},
        {"picture ../outside.png 4 4", "the output must be a relative path inside the checkout"},
        {"picture data/../../outside.png 4 4", "the output must be a relative path inside the checkout"},
        {"picture /tmp/absolute.png 4 4", "the output must be a relative path inside the checkout"},
        {"picture data/art/a.bmp 4 4", "the output must end in .png, .jpg or .jpeg"},
        {"picture data/art/a.png 4 4 quality 90", "unknown option \"quality\""},
        {"picture data/art/a.jpg 4 4 quality 101", "quality runs from 1 to 100"},
        {"picture data/art/a.jpg 4", "expected a whole number for height"},
        {"clipart tree.png 1 2 3 4", "\"clipart\" before the first \"picture\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const ArtRecipeList list = Parse(c.picture);
        if (*c.error == '\0') {
            EXPECT_TRUE(list.errors.empty()) << list.errors[0];
            EXPECT_EQ(list.recipes.size(), 1u);
        } else {
            ASSERT_EQ(list.errors.size(), 1u);
            // The whole message is compared here, not just its start, and the line is 1 because
            // each case is the entire list.
            EXPECT_EQ(list.errors[0], std::string("menu.txt:1: ") + c.error);
            EXPECT_TRUE(list.recipes.empty());
        }
    }
}

TEST(ArtRecipes, TheFolderIsReadInNameOrderAndAnOutputMadeTwiceIsRefused)
{
    TempFolder folder;
    // The b list is written before the a list, so creation order differs from the name order
    // expected below.
    WriteAll(folder.file("b_load.txt"), "picture data/art/two.png 2 2\npicture data/art/one.png 2 2\n");
    WriteAll(folder.file("a_menu.txt"), "picture data/art/one.png 4 4\n");
    // This holds a valid recipe line, so reading files other than the .txt lists would show as a
    // fourth recipe.
    WriteAll(folder.file("README.md"), "picture data/art/not_a_recipe.png 4 4\n");

    const ArtRecipeList list = ReadArtRecipeFolder(folder.file(""));
    // The two lists hold three recipes between them, and all three are expected here: the repeated
    // output is reported through an error, not through a shorter list.
    ASSERT_EQ(list.recipes.size(), 3u);
    EXPECT_EQ(list.recipes[0].source, "a_menu.txt:1");
    EXPECT_EQ(list.recipes[1].source, "b_load.txt:1");
    ASSERT_EQ(list.errors.size(), 1u);
    EXPECT_EQ(list.errors[0], "b_load.txt:2: data/art/one.png is made by a_menu.txt:1 already");

    // A missing folder must give an error, as an empty result alone would look like a folder
    // without recipes.
    EXPECT_EQ(ReadArtRecipeFolder(folder.file("none")).errors.size(), 1u) << "a folder that is not there";
}

} // namespace
