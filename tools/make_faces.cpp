// Draws the demo's customer faces, the pictures of the skeleton files in
// data/faces, into the folder given on the command line: for each of the
// ten customers a bust (face<n>_body.png, 84 x 46) and a head in four looks
// (face<n>.png calm, face<n>_happy.png, face<n>_sad.png, face<n>_oh.png
// startled; 60 x 72). They are drawn from shapes as the people are (the art
// tools' composer lays them): a skin-coloured head with ears, dark eyes, a
// nose of darker skin and a mouth, the hair, a hat, glasses or a beard, and
// the shoulders in a shirt. The skeleton files hang the head on the bust at
// its neck (the head's bottom middle, 12 pixels into the bust's top), so a
// mood turns the head on the shoulders.
// Usage: make_faces FOLDER
#include "PersonSheets.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Every shape is laid at this many times the picture's size and the whole
// shrunk at the end, so that small features keep smooth edges.
constexpr int kScale = 2;
constexpr int kHeadWidth = 60, kHeadHeight = 72;
constexpr int kBodyWidth = 84, kBodyHeight = 46;

enum class Hair { Short, Long, Bun, Bald, Curly };
enum class Hat { None, Straw, Cap, Scarf };
enum class Chin { Bare, Moustache, Beard };
enum class Mood { Calm, Happy, Sad, Oh };

// What a customer looks like.
struct Customer
{
    ArtColour skin, hair, shirt, eyes;
    Hair hairStyle;
    Hat hat;
    ArtColour hatColour;
    Chin chin;
    bool woman, glasses;
    // Dungaree straps (men) or an apron's (women) over the shirt; clear for none.
    ArtColour straps;
};

const ArtColour kEyes = Colour(0x2A1A10FF);
const ArtColour kNone = Colour(0x00000000);

const Customer kCustomers[] = {
    // A woman with her hair in a bun and glasses, in a green blouse and an apron.
    {Colour(0xF2C9A0FF), Colour(0x8A4B2AFF), Colour(0x6FA86BFF), kEyes, Hair::Bun, Hat::None, kNone, Chin::Bare,
     true, true, Colour(0xF4EEDCFF)},
    // A farmer in a straw hat with a moustache, a red shirt and dungarees.
    {Colour(0xEEC08CFF), Colour(0x6B4423FF), Colour(0xC0392BFF), kEyes, Hair::Short, Hat::Straw,
     Colour(0xE3C16FFF), Chin::Moustache, false, false, Colour(0x35598CFF)},
    // A young woman with long fair hair in a pink dress.
    {Colour(0xF6D2B0FF), Colour(0xE0B050FF), Colour(0xE07A9AFF), Colour(0x2A4A70FF), Hair::Long, Hat::None, kNone,
     Chin::Bare, true, false, kNone},
    // An old man, bald but for grey sides, with a grey beard and glasses.
    {Colour(0xE8B890FF), Colour(0xB8B8B0FF), Colour(0x7A5A3AFF), kEyes, Hair::Bald, Hat::None, kNone, Chin::Beard,
     false, true, kNone},
    // A red-haired boy in a blue cap and a green shirt.
    {Colour(0xF4D0B0FF), Colour(0xC8602EFF), Colour(0x3C9A4AFF), Colour(0x3A5A30FF), Hair::Short, Hat::Cap,
     Colour(0x2F5FA8FF), Chin::Bare, false, false, kNone},
    // An old woman with a grey bun and glasses in a purple shawl.
    {Colour(0xEAC0A0FF), Colour(0xC8C8C8FF), Colour(0x7A4A8AFF), kEyes, Hair::Bun, Hat::None, kNone, Chin::Bare,
     true, true, kNone},
    // A man with short black hair in a yellow shirt.
    {Colour(0x8A5A3AFF), Colour(0x1E1410FF), Colour(0xE8B830FF), Colour(0x1A0E08FF), Hair::Short, Hat::None,
     kNone, Chin::Bare, false, false, kNone},
    // A woman with black curls in an orange dress.
    {Colour(0x6E4428FF), Colour(0x1A100AFF), Colour(0xE07830FF), Colour(0x1A0E08FF), Hair::Curly, Hat::None, kNone,
     Chin::Bare, true, false, kNone},
    // A man with red curls and a red beard in a blue shirt and dungarees.
    {Colour(0xF0C8A0FF), Colour(0xA8482AFF), Colour(0x4A78B8FF), kEyes, Hair::Curly, Hat::None, kNone, Chin::Beard,
     false, false, Colour(0x6B5B45FF)},
    // A woman in a red headscarf and a blue blouse.
    {Colour(0xD8A070FF), Colour(0x3A2418FF), Colour(0x4A6AC8FF), kEyes, Hair::Long, Hat::Scarf,
     Colour(0xC83A3AFF), Chin::Bare, true, false, kNone},
};

// Shapes in the picture's pixels, laid at kScale.
class Drawing : public ShapeLayers
{
protected:
    void E(double x, double y, double w, double h, ArtColour c)
    {
        Ellipse(int(std::lround(x * kScale)), int(std::lround(y * kScale)), int(std::lround(w * kScale)),
                int(std::lround(h * kScale)), c);
    }
    // An ellipse whose colour runs down to `to`.
    void Shaded(double x, double y, double w, double h, ArtColour c, ArtColour to)
    {
        E(x, y, w, h, c);
        layers_.back().shading = ArtLayer::Down;
        layers_.back().shadeTo = to;
    }
    void R(double x, double y, double w, double h, double radius, ArtColour c)
    {
        Rect(int(std::lround(x * kScale)), int(std::lround(y * kScale)), int(std::lround(w * kScale)),
             int(std::lround(h * kScale)), int(std::lround(radius * kScale)), c);
    }

public:
    std::vector<ArtLayer> Take() { return std::move(layers_); }
};

// The head, 60 x 72: the face's middle at (30, 44), the chin at y 68.
class Head : public Drawing
{
public:
    Head(const Customer& c, Mood mood) : c_(c), mood_(mood) {}

    std::vector<ArtLayer> Layers()
    {
        const ArtColour cheek = Darker(c_.skin, 0.92);
        // Behind the head: long hair falls to the shoulders, and a headscarf
        // covers it down to the cheeks.
        if (c_.hairStyle == Hair::Long)
            R(6, 22, 48, 48, 14, c_.hair);
        if (c_.hat == Hat::Scarf)
            Shaded(3, 12, 54, 46, c_.hatColour, Darker(c_.hatColour, 0.8));
        if (c_.hairStyle == Hair::Bun)
            E(21, 5, 18, 16, c_.hair);
        if (c_.hat != Hat::Scarf) {
            E(4, 38, 9, 14, cheek);
            E(47, 38, 9, 14, cheek);
        }
        Shaded(8, 20, 44, 48, c_.skin, cheek);
        Hairline();
        Eyes();
        // The nose, of darker skin, and the cheeks' blush.
        E(26, 45, 8, 7, Darker(c_.skin, 0.84));
        if (c_.woman || mood_ == Mood::Happy) {
            const ArtColour blush = Colour(0xE0606040);
            E(12, 49, 9, 6, blush);
            E(39, 49, 9, 6, blush);
        }
        if (c_.chin == Chin::Beard)
            Shaded(10, 48, 40, 23, c_.hair, Darker(c_.hair, 0.85));
        Mouth();
        if (c_.chin != Chin::Bare)
            E(20, 52, 20, 6, c_.hair);
        if (c_.glasses)
            Glasses();
        HatOnTop();
        return Take();
    }

private:
    void Hairline()
    {
        switch (c_.hat == Hat::Scarf ? Hair::Bald : c_.hairStyle) {
        case Hair::Bald:
            if (c_.hat != Hat::Scarf) {
                E(6, 30, 10, 18, c_.hair);
                E(44, 30, 10, 18, c_.hair);
            }
            break;
        case Hair::Curly:
            for (int n = 0; n < 7; ++n)
                E(5 + n * 6.5, 14 + (n % 2) * 4 + (n == 0 || n == 6 ? 10 : 0), 12, 12, c_.hair);
            break;
        case Hair::Long:
        case Hair::Bun:
            E(8, 16, 44, 20, c_.hair);
            E(6, 22, 12, 22, c_.hair);
            E(42, 22, 12, 22, c_.hair);
            break;
        case Hair::Short:
            E(8, 16, 44, 18, c_.hair);
            E(7, 24, 8, 12, c_.hair);
            E(45, 24, 8, 12, c_.hair);
            break;
        }
        if (c_.hat == Hat::Scarf) {
            // The scarf's front over the forehead, the hair showing under it.
            E(14, 24, 32, 10, c_.hair);
            Shaded(6, 12, 48, 18, c_.hatColour, Darker(c_.hatColour, 0.85));
        }
    }

    void Eyes()
    {
        const double brow = mood_ == Mood::Oh ? 30 : 34;
        const double thick = c_.woman ? 1.8 : 2.6;
        for (double x : {17.0, 35.0}) {
            const bool left = x < 30;
            if (mood_ == Mood::Sad) {
                // The inner ends raised.
                R(x + (left ? 0 : 4), brow + 1, 5, thick, 1, c_.hair);
                R(x + (left ? 4 : 0), brow - 1, 5, thick, 1, c_.hair);
            } else {
                R(x, brow, 9, thick, 1, c_.hair);
            }
            switch (mood_) {
            case Mood::Happy:
                // Smiling eyes: the lower half covered by the cheek.
                E(x + 1, 38, 7, 7, c_.eyes);
                E(x, 41, 9, 7, Darker(c_.skin, 0.96));
                break;
            case Mood::Oh:
                E(x - 0.5, 36, 10, 11, Colour(0xFFFFFFFF));
                E(x + 2, 38.5, 5, 6, c_.eyes);
                break;
            default:
                E(x + 1.5, 38, 6, 8, c_.eyes);
                E(x + 4.5, 39, 2, 2, Colour(0xFFFFFFD0));
                break;
            }
        }
    }

    void Mouth()
    {
        const ArtColour lips = c_.woman ? Colour(0xB8404AFF) : Darker(c_.skin, 0.62);
        const ArtColour inside = Colour(0x7A2A2AFF);
        switch (mood_) {
        case Mood::Calm:
            E(23, 57, 14, 4, lips);
            break;
        case Mood::Happy:
            // A grin: an open crescent, its top cut by the upper lip's skin.
            E(19, 53, 22, 11, inside);
            E(19, 50, 22, 8, Darker(c_.skin, 0.94));
            E(22, 60, 16, 3, Colour(0xF0F0F0A0));
            break;
        case Mood::Sad:
            E(22, 57, 16, 8, lips);
            E(21, 60, 18, 8, Darker(c_.skin, 0.93));
            break;
        case Mood::Oh:
            E(25, 54, 10, 11, inside);
            break;
        }
    }

    void Glasses()
    {
        // Round rims on a bridge, the eyes drawn again inside them, and a
        // glint of glass over each.
        const ArtColour frame = Colour(0x303848FF);
        for (double x : {14.0, 33.0}) {
            E(x, 35, 13, 13, frame);
            E(x + 1.5, 36.5, 10, 10, c_.skin);
        }
        R(27, 40, 6, 2, 0, frame);
        Eyes();
        for (double x : {14.0, 33.0})
            E(x + 2.5, 37, 4, 3, Colour(0xFFFFFF70));
    }

    void HatOnTop()
    {
        switch (c_.hat) {
        case Hat::Straw:
            E(-2, 20, 64, 12, c_.hatColour);
            R(13, 2, 34, 24, 8, c_.hatColour);
            R(13, 16, 34, 5, 1, Darker(c_.hatColour, 0.7));
            break;
        case Hat::Cap:
            Shaded(8, 10, 44, 24, c_.hatColour, Darker(c_.hatColour, 0.8));
            E(26, 26, 34, 8, Darker(c_.hatColour, 0.75));
            E(27, 9, 6, 4, Darker(c_.hatColour, 0.75));
            break;
        case Hat::Scarf:
        case Hat::None:
            break;
        }
    }

    const Customer& c_;
    Mood mood_;
};

// The bust, 84 x 46: the neck at the top middle, the shoulders below.
class Bust : public Drawing
{
public:
    explicit Bust(const Customer& c) : c_(c) {}

    std::vector<ArtLayer> Layers()
    {
        if (c_.hairStyle == Hair::Long)
            R(22, 0, 40, 22, 10, c_.hair);
        R(34, 0, 16, 22, 5, Darker(c_.skin, 0.88));
        R(4, 16, 76, 46, 18, c_.shirt);
        // The neckline: a V of skin, a collar on either side for the men.
        E(34, 12, 16, 14, Darker(c_.skin, 0.88));
        if (!c_.woman) {
            E(26, 14, 14, 8, Darker(c_.shirt, 0.8));
            E(44, 14, 14, 8, Darker(c_.shirt, 0.8));
        }
        if (c_.straps.a != 0) {
            R(20, 18, 7, 30, 2, c_.straps);
            R(57, 18, 7, 30, 2, c_.straps);
            if (c_.woman)
                R(26, 32, 32, 20, 4, c_.straps);
        } else {
            for (int n = 0; n < 2; ++n)
                E(40, 30 + n * 9, 4, 4, Darker(c_.shirt, 0.7));
        }
        return Take();
    }

private:
    const Customer& c_;
};

bool Write(const std::string& path, int width, int height, std::vector<ArtLayer> layers)
{
    ArtRecipe recipe;
    recipe.output = path;
    recipe.width = width * kScale;
    recipe.height = height * kScale;
    recipe.layers = std::move(layers);
    ArtReport report;
    const ArtCanvas large = ComposeArt(recipe, std::string(), report);
    const ArtCanvas picture = Resample(large, width, height);
    return writePng(path, picture.width(), picture.height(), picture.ToRgba());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_faces FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = true;
    const std::pair<Mood, const char*> looks[] = {
        {Mood::Calm, ""}, {Mood::Happy, "_happy"}, {Mood::Sad, "_sad"}, {Mood::Oh, "_oh"}};
    int n = 0;
    for (const Customer& customer : kCustomers) {
        const std::string base = folder + "/face" + std::to_string(n++);
        ok = Write(base + "_body.png", kBodyWidth, kBodyHeight, Bust(customer).Layers()) && ok;
        for (const auto& look : looks)
            ok = Write(base + look.second + ".png", kHeadWidth, kHeadHeight, Head(customer, look.first).Layers()) && ok;
    }
    if (!ok)
        std::fprintf(stderr, "make_faces: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
