// The demo's picture tool on pictures of its own (never the clip-art
// package): a small clip-art file scaled, tinted, mirrored and laid over a
// background gives the expected pixels, read back through the engine's
// picture loader from PNG and JPEG output; shadows, gradients and shapes;
// the stand-ins of missing or damaged clip art; and the shipped recipes
// composed without the package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "ArtComposer.h"
#include "ArtRecipe.h"
#include "Core/TempFolder.h"
#include "PngWriter.h"
#include "Render/DecodeBuffers.h"
#include "Render/Image.h"
#include "Render/ImageLoader.h"

namespace fs = std::filesystem;

namespace {

struct Pixel
{
    int r, g, b, a;
};

// A picture as the game reads it: the engine's loader, rows bottom first in
// blue, green, red, alpha; (x, y) here counts from the top.
struct LoadedPicture
{
    unsigned width = 0, height = 0;
    std::vector<unsigned char> bgra;

    Pixel at(unsigned x, unsigned y) const
    {
        const unsigned char* p = &bgra[((height - 1 - y) * width + x) * 4];
        return {p[2], p[1], p[0], p[3]};
    }
};

LoadedPicture Load(const std::string& path)
{
    auto lock = Render::DecodeBuffers::Instance().lock();
    Render::Image image;
    image.Load(path);
    LoadedPicture picture{image.width, image.height, {}};
    const unsigned char* pixels = Render::DecodeBuffers::Instance().main();
    picture.bgra.assign(pixels, pixels + std::size_t(image.width) * image.height * 4);
    return picture;
}

ArtRecipe OneRecipe(const std::string& text)
{
    std::istringstream in(text);
    ArtRecipeList list;
    ParseArtRecipes(in, "test.txt", list);
    EXPECT_TRUE(list.errors.empty()) << (list.errors.empty() ? "" : list.errors[0]);
    EXPECT_EQ(list.recipes.size(), 1u);
    return list.recipes.empty() ? ArtRecipe() : list.recipes[0];
}

// Colour c at alpha a laid over an opaque background colour.
int Over(double c, double a, double background) { return static_cast<int>(std::lround(c * a + background * (1 - a))); }

class ArtComposer : public ::testing::Test
{
protected:
    void SetUp() override { fs::create_directories(clipArt()); }

    std::string clipArt() const { return folder.file("clipart"); }
    std::string out(const std::string& name) const { return folder.file("out/" + name); }

    // Composes the recipe against the test's clip-art folder and writes it.
    ArtReport Make(const ArtRecipe& recipe, const std::string& path)
    {
        ArtReport report;
        const ArtCanvas picture = ComposeArt(recipe, clipArt(), report);
        EXPECT_TRUE(WriteArt(picture, recipe, path));
        return report;
    }

    // 4 x 4, top row first: each 2 x 2 quarter holds four different pixels,
    // so a shrink that picks one instead of averaging them shows. Top left:
    // reds 240, 200, 160, 120 (average 180); top right: greens likewise;
    // bottom left: blues likewise; bottom right: two opaque white pixels and
    // two clear black ones, which average to white at half alpha, not grey.
    void WriteQuarters(const std::string& name)
    {
        const unsigned char shades[2][2] = {{240, 200}, {160, 120}};
        std::vector<unsigned char> rgba(4 * 4 * 4, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                unsigned char* p = &rgba[(y * 4 + x) * 4];
                const unsigned char shade = shades[y % 2][x % 2];
                if (x < 2 && y < 2) {
                    p[0] = shade, p[3] = 255;
                } else if (y < 2) {
                    p[1] = shade, p[3] = 255;
                } else if (x < 2) {
                    p[2] = shade, p[3] = 255;
                } else if ((x + y) % 2 == 0) {
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
            }
        ASSERT_TRUE(writePng(clipArt() + "/" + name, 4, 4, rgba));
    }

    TempFolder folder;
};

TEST_F(ArtComposer, ClipArtIsShrunkTintedMirroredAndLaidOverTheBackground)
{
    WriteQuarters("quarters.png");
    struct Output
    {
        const char* file;
        const char* options;
        int tolerance;
    };
    for (const Output& output : {Output{"p.png", "", 1}, Output{"p.jpg", " quality 100", 4}}) {
        SCOPED_TRACE(output.file);
        const ArtRecipe recipe = OneRecipe(std::string("picture ") + output.file + " 4 4" + output.options + "\n"
                                           "fill #204060\n"
                                           "clipart quarters.png 1 1 2 2 mirror tint #FF80FF\n");
        const ArtReport report = Make(recipe, out(output.file));
        EXPECT_TRUE(report.messages.empty()) << report.messages[0];
        EXPECT_EQ(report.standIns, 0);

        const LoadedPicture picture = Load(out(output.file));
        ASSERT_EQ(picture.width, 4u);
        ASSERT_EQ(picture.height, 4u);
        const double half = 128.0 / 255.0; // the tint's green
        struct Expected
        {
            unsigned x, y;
            Pixel colour;
        };
        const Expected cases[] = {
            // Mirrored: the green quarter on the left, the red one on the right.
            {1, 1, {0, Over(180 * half, 1, 0), 0, 255}},
            {2, 1, {180, 0, 0, 255}},
            // The half-clear white quarter, tinted, over the background.
            {1, 2, {Over(255, 0.5, 0x20), Over(255 * half, 0.5, 0x40), Over(255, 0.5, 0x60), 255}},
            {2, 2, {0, 0, 180, 255}},
            // Outside the layer's box only the background shows.
            {0, 0, {0x20, 0x40, 0x60, 255}},
            {3, 3, {0x20, 0x40, 0x60, 255}},
        };
        for (const Expected& c : cases) {
            SCOPED_TRACE(testing::Message() << "pixel " << c.x << ", " << c.y);
            const Pixel p = picture.at(c.x, c.y);
            EXPECT_NEAR(p.r, c.colour.r, output.tolerance);
            EXPECT_NEAR(p.g, c.colour.g, output.tolerance);
            EXPECT_NEAR(p.b, c.colour.b, output.tolerance);
            EXPECT_EQ(p.a, c.colour.a);
        }
    }
}

TEST_F(ArtComposer, ClearMarginsAreTrimmedAndThePictureStandsOnItsBoxKeepingItsShape)
{
    // An 8 x 4 file with a 2 x 1 opaque red bar in it: trimmed to the bar,
    // fitted into a 4 x 4 box it becomes 4 x 2 at the box's bottom.
    std::vector<unsigned char> rgba(8 * 4 * 4, 0);
    for (int x = 3; x < 5; ++x) {
        unsigned char* p = &rgba[(1 * 8 + x) * 4];
        p[0] = 255, p[3] = 255;
    }
    ASSERT_TRUE(writePng(clipArt() + "/bar.png", 8, 4, rgba));
    Make(OneRecipe("picture bar.png 4 4\nclipart bar.png 0 0 4 4\n"), out("bar.png"));
    const LoadedPicture bar = Load(out("bar.png"));
    for (unsigned y = 0; y < 4; ++y)
        for (unsigned x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
            EXPECT_EQ(bar.at(x, y).a, y >= 2 ? 255 : 0);
        }

    Make(OneRecipe("picture wide.png 4 4\nclipart bar.png 0 0 4 4 stretch\n"), out("wide.png"));
    EXPECT_EQ(Load(out("wide.png")).at(0, 0).r, 255) << "stretched, it fills the box";
}

TEST_F(ArtComposer, GradientsShapesAndShadows)
{
    const ArtRecipe recipe = OneRecipe("picture s.png 10 11\n"
                                       "gradient #000000 #C8C864\n"
                                       "rect 2 2 3 3 #FF0000 shadow 2 2 0.5\n"
                                       "ellipse 6 0 4 4 #0000FF80\n");
    Make(recipe, out("s.png"));
    const LoadedPicture picture = Load(out("s.png"));

    EXPECT_EQ(picture.at(9, 10).r, 200) << "the bottom row has the bottom colour";
    EXPECT_EQ(picture.at(9, 10).b, 100);
    EXPECT_EQ(picture.at(0, 5).r, 100) << "halfway down, halfway between";
    EXPECT_EQ(picture.at(3, 3).r, 255) << "the rectangle covers its own shadow";
    EXPECT_EQ(picture.at(3, 3).g, 0);
    // Where only the shadow falls, the background shows at half strength.
    const int backgroundRed = 200 * 6 / 10;
    EXPECT_NEAR(picture.at(5, 6).r, backgroundRed / 2, 1);
    EXPECT_NEAR(picture.at(1, 6).r, backgroundRed, 1) << "left of the shadow";
    // The ellipse's middle is its colour at half alpha over the background.
    EXPECT_NEAR(picture.at(8, 2).b, Over(255, 128 / 255.0, 100 * 2 / 10.0), 1);
    // Its edge is smooth: the corner pixel is only partly covered.
    EXPECT_GT(picture.at(6, 0).b, picture.at(0, 0).b);
    EXPECT_LT(picture.at(6, 0).b, picture.at(8, 2).b - 40);
}

TEST_F(ArtComposer, AShadedShapeRunsFromItsColourToItsShade)
{
    struct Case
    {
        const char* layer;
        int firstX, firstY, lastX, lastY; // the shape's first and last pixel along its shading
    };
    const Case cases[] = {
        {"rect 0 0 9 9 #FF0000 shade #000000 radius 0", 4, 0, 4, 8},
        {"rect 0 0 9 9 #FF0000 sideshade #000000", 0, 4, 8, 4},
        {"ellipse 0 0 9 9 #FF0000 sideshade #000000", 1, 4, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        Make(OneRecipe(std::string("picture h.png 9 9\nfill #FFFFFF\n") + c.layer + "\n"), out("h.png"));
        const LoadedPicture picture = Load(out("h.png"));
        EXPECT_GT(picture.at(c.firstX, c.firstY).r, 200);
        EXPECT_LT(picture.at(c.lastX, c.lastY).r, 60);
        EXPECT_NEAR(picture.at(4, 4).r, 128, 16) << "halfway, halfway between";
        EXPECT_EQ(picture.at(4, 4).g, 0) << "the shading is of the shape's own colours";
    }
}

TEST_F(ArtComposer, MissingOrDamagedClipArtGetsAStandInOfItsBoxAndAMessage)
{
    WriteAll(clipArt() + "/damaged.png", "not a picture");
    WriteQuarters("quarters.png");
    struct Case
    {
        const char* layer;
        const char* message;
    };
    const Case cases[] = {
        {"clipart animals/none.png 2 1 4 6 standin #00FF00", "test.txt:3: clip art animals/none.png not there"},
        {"clipart damaged.png 2 1 4 6 standin #00FF00", "test.txt:3: clip art damaged.png unreadable"},
        {"clipart quarters.png 2 1 4 6 crop 2 2 4 4 standin #00FF00", "test.txt:3: the crop lies outside quarters.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        const ArtReport report =
            Make(OneRecipe(std::string("picture m.png 8 8\nfill #000000\n") + c.layer + "\n"), out("m.png"));
        ASSERT_EQ(report.messages.size(), 1u);
        EXPECT_EQ(report.messages[0].rfind(c.message, 0), 0u) << report.messages[0];
        EXPECT_EQ(report.standIns, 1);
        const LoadedPicture picture = Load(out("m.png"));
        EXPECT_GT(picture.at(4, 4).g, 120) << "the stand-in fills the middle of its box";
        EXPECT_GT(picture.at(4, 2).g, picture.at(4, 6).g) << "shaded from its colour downward, not flat";
        EXPECT_EQ(picture.at(0, 4).g, 0) << "and nothing outside it";
    }
}

TEST_F(ArtComposer, WithoutThePackageEveryShippedRecipeIsMadeAtItsSize)
{
    // An empty folder where the package would be: every clip-art layer is a
    // stand-in, quietly, and every picture is there all the same.
    const ArtRecipeList shipped = ReadArtRecipeFolder(std::string(ORCHAVEL_SOURCE_DIR) + "/tools/art");
    ASSERT_TRUE(shipped.errors.empty()) << shipped.errors[0];
    ASSERT_FALSE(shipped.recipes.empty());
    for (const ArtRecipe& recipe : shipped.recipes) {
        SCOPED_TRACE(recipe.source);
        const std::string path = folder.file("top/" + recipe.output);
        const ArtReport report = Make(recipe, path);
        EXPECT_TRUE(report.messages.empty()) << report.messages[0];
        EXPECT_TRUE(report.filesRead.empty());
        int width = 0, height = 0;
        bool alpha = false;
        ASSERT_TRUE(Render::GetPictureInfo(path, width, height, alpha));
        EXPECT_EQ(width, recipe.width);
        EXPECT_EQ(height, recipe.height);
    }
}

} // namespace
