/*
 * Turns the text of recipe lists into ArtRecipe values, going on after an error so that one run
 * reports faults from many lines, at most one for each line. ParseArtRecipes splits a line into
 * words and hands them to ReadPicture or ReadLayer, which take them in order through a LineReader.
 * A "picture" line opens a recipe, the lines after it add to that recipe, and the next "picture"
 * or the end of the text closes it. ReadArtRecipeFolder gathers all lists into one result before
 * it compares their outputs, so a clash between two lists is found as well.
 */
#include "ArtRecipe.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// The words of one line, split at white space; a line whose first word
// starts with "#" is a comment (colours start with "#" too, so comments do
// not follow other words).
std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    if (!words.empty() && words[0][0] == '#')
        words.clear();
    return words;
}

// The whole word read as a number by std::stoi or std::stof.
template <class Number, class Convert>
bool ParseNumber(const std::string& word, Number& value, Convert convert)
{
    // An empty word is what LineReader::word gives past the end of a line, so a missing number
    // fails here like a malformed one.
    if (word.empty())
        return false;
    std::size_t used = 0;
    try {
        value = convert(word, &used);
    } catch (...) {
        return false;
    }
    // The conversion stops at the first character it cannot use, so "12px" gives 12 with used = 2
    // of 4 characters and is refused. Text that is no number, or is out of range, throws instead
    // and ends in the catch.
    return used == word.size();
}

bool ParseInt(const std::string& word, int& value)
{
    return ParseNumber(word, value, [](const std::string& w, std::size_t* used) { return std::stoi(w, used); });
}

bool ParseFloat(const std::string& word, float& value)
{
    return ParseNumber(word, value, [](const std::string& w, std::size_t* used) { return std::stof(w, used); });
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColour(const std::string& word, ArtColour& colour)
{
    if ((word.size() != 7 && word.size() != 9) || word[0] != '#')
        return false;
    // Checking the digits first keeps std::stoi below from throwing, and from taking a sign or a
    // space as part of a pair.
    if (!std::all_of(word.begin() + 1, word.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return false;
    // Reads the two hex digits at a position: "#FF8000" gives 255, 128 and 0 from positions 1, 3
    // and 5, and alpha 255 because there is no fourth pair.
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(word.substr(at, 2), nullptr, 16)); };
    colour = {byte(1), byte(3), byte(5), word.size() == 9 ? byte(7) : std::uint8_t(255)};
    return true;
}

// An output path stays inside the checkout: relative, without "..".
bool SafeOutput(const std::string& path)
{
    const std::filesystem::path p(path);
    // A path that ends in a slash names a folder and has no file name, so it is refused too.
    if (p.empty() || p.is_absolute() || !p.has_filename())
        return false;
    // Compares whole path parts: "art/../menu.png" is refused although it would resolve inside,
    // while "a..b.png" passes.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

// Lower-cases its own copy of the text, so "Menu.PNG" matches and the caller's path keeps its
// case; the ending itself must be given in lower case.
bool EndsWith(std::string text, const std::string& ending)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// A cursor over the words of one line. It holds references, so the words and the error string must
// outlive it. The typed readers use up a word even when it does not parse, and return false once
// they have set the error, so callers can chain them with || and stop at the first failure.
class LineReader
{
public:
    LineReader(const std::vector<std::string>& words, std::string& error) : words_(words), error_(error) {}

    bool more() const { return at_ < words_.size(); }
    const std::string& peek() const { return words_[at_]; }
    // Past the end this gives an empty string, which the number and colour parsers refuse, so
    // callers need not test more() before each required word.
    std::string word() { return more() ? words_[at_++] : std::string(); }

    bool integer(int& value, const char* what)
    {
        if (ParseInt(word(), value))
            return true;
        return fail(std::string("expected a whole number for ") + what);
    }
    bool size(int& value, const char* what)
    {
        if (!integer(value, what))
            return false;
        return value > 0 || fail(std::string(what) + " must be above 0");
    }
    bool number(float& value, const char* what)
    {
        if (ParseFloat(word(), value))
            return true;
        return fail(std::string("expected a number for ") + what);
    }
    bool colour(ArtColour& value, const char* what)
    {
        if (ParseColour(word(), value))
            return true;
        return fail(std::string("expected a colour #RRGGBB or #RRGGBBAA for ") + what);
    }
    bool fail(const std::string& message)
    {
        // The first message is kept, as it is nearest to the cause.
        if (error_.empty())
            error_ = message;
        return false;
    }

private:
    const std::vector<std::string>& words_;
    // Starts at 1 because word 0 is the keyword, which the caller has already acted on.
    std::size_t at_ = 1;
    std::string& error_;
};

// Reads options in any order until the words run out; a repeated one overwrites the earlier. An
// option that does not suit the layer's kind, such as "radius" on an ellipse, falls through to the
// unknown-option error, so layer.kind must be set before the call.
bool ReadLayerOptions(LineReader& in, ArtLayer& layer)
{
    while (in.more()) {
        const std::string option = in.word();
        if (option == "mirror") {
            layer.mirror = true;
        } else if (option == "flip") {
            layer.flip = true;
        } else if (option == "stretch") {
            layer.stretch = true;
        } else if (option == "tint") {
            if (!in.colour(layer.tint, "tint"))
                return false;
        } else if (option == "standin" && layer.kind == ArtLayer::ClipArt) {
            if (!in.colour(layer.colour, "standin"))
                return false;
            layer.hasStandInColour = true;
        } else if (option == "radius" && layer.kind == ArtLayer::Rect) {
            if (!in.integer(layer.radius, "radius"))
                return false;
        } else if ((option == "shade" || option == "sideshade") && layer.kind != ArtLayer::ClipArt) {
            if (!in.colour(layer.shadeTo, option.c_str()))
                return false;
            // Both words share shadeTo, so when a line has both, the later one decides the colour
            // and the direction.
            layer.shading = option == "shade" ? ArtLayer::Down : ArtLayer::Across;
        } else if (option == "crop" && layer.kind == ArtLayer::ClipArt) {
            layer.hasCrop = true;
            if (!in.integer(layer.cropX, "crop x") || !in.integer(layer.cropY, "crop y") ||
                !in.size(layer.cropWidth, "crop width") || !in.size(layer.cropHeight, "crop height"))
                return false;
        } else if (option == "shadow") {
            if (!in.integer(layer.shadow.dx, "shadow dx") || !in.integer(layer.shadow.dy, "shadow dy") ||
                !in.number(layer.shadow.opacity, "shadow opacity"))
                return false;
            // The blur is optional, so the next word is only peeked at: in "shadow 4 6 0.5 3
            // mirror" the 3 is taken as the blur, while in "shadow 4 6 0.5 mirror" the word
            // "mirror" stays for the next turn of the loop.
            if (in.more() && ParseInt(in.peek(), layer.shadow.blur))
                in.word();
        } else {
            return in.fail("unknown option \"" + option + "\"");
        }
    }
    return true;
}

bool ReadLayer(const std::vector<std::string>& words, ArtLayer& layer, std::string& error)
{
    LineReader in(words, error);
    const std::string& kind = words[0];
    // Everything else counts as an ellipse; ParseArtRecipes calls this for the three layer words
    // only.
    layer.kind = kind == "clipart" ? ArtLayer::ClipArt : kind == "rect" ? ArtLayer::Rect : ArtLayer::Ellipse;
    if (layer.kind == ArtLayer::ClipArt) {
        layer.file = in.word();
        if (layer.file.empty())
            return in.fail("expected the clip art's file");
    }
    if (!in.integer(layer.x, "x") || !in.integer(layer.y, "y") || !in.size(layer.width, "width") ||
        !in.size(layer.height, "height"))
        return false;
    if (layer.kind != ArtLayer::ClipArt && !in.colour(layer.colour, "the fill"))
        return false;
    return ReadLayerOptions(in, layer);
}

bool ReadPicture(const std::vector<std::string>& words, ArtRecipe& recipe, std::string& error)
{
    LineReader in(words, error);
    recipe.output = in.word();
    if (!SafeOutput(recipe.output))
        return in.fail("the output must be a relative path inside the checkout");
    // The format has to be known before the options are read, since "quality" is accepted for JPEG
    // only.
    if (EndsWith(recipe.output, ".png"))
        recipe.format = ArtRecipe::Png;
    else if (EndsWith(recipe.output, ".jpg") || EndsWith(recipe.output, ".jpeg"))
        recipe.format = ArtRecipe::Jpeg;
    else
        return in.fail("the output must end in .png, .jpg or .jpeg");
    if (!in.size(recipe.width, "width") || !in.size(recipe.height, "height"))
        return false;
    while (in.more()) {
        const std::string option = in.word();
        if (option == "quality" && recipe.format == ArtRecipe::Jpeg) {
            if (!in.integer(recipe.quality, "quality"))
                return false;
            if (recipe.quality < 1 || recipe.quality > 100)
                return in.fail("quality runs from 1 to 100");
        } else {
            return in.fail("unknown option \"" + option + "\"");
        }
    }
    return true;
}

} // namespace

void ParseArtRecipes(std::istream& text, const std::string& listName, ArtRecipeList& into)
{
    ArtRecipe current;
    bool open = false, broken = false;
    // Stores the open recipe unless an error spoiled it, then resets both flags. It must run
    // before `current` is overwritten by the next picture, and once more after the last line.
    auto close = [&] {
        if (open && !broken)
            into.recipes.push_back(current);
        open = broken = false;
    };
    int number = 0;
    for (std::string line; std::getline(text, line);) {
        ++number;
        const std::vector<std::string> words = Words(line);
        if (words.empty())
            continue;
        std::string error;
        const std::string& keyword = words[0];
        if (keyword == "picture") {
            close();
            current = ArtRecipe();
            current.source = listName + ":" + std::to_string(number);
            current.line = number;
            open = true;
            // A picture line with an error still opens its recipe, so the lines below it are
            // checked and reported instead of each failing as being before the first "picture".
            broken = !ReadPicture(words, current, error);
        } else if (!open) {
            error = "\"" + keyword + "\" before the first \"picture\"";
        } else if (keyword == "fill" || keyword == "gradient") {
            LineReader in(words, error);
            ArtColour top, bottom;
            // "fill" stops after one colour and "gradient" needs a second. The background is set
            // only when all its colours parsed.
            if (in.colour(top, keyword.c_str()) && (keyword == "fill" || in.colour(bottom, "the gradient's bottom"))) {
                current.top = top;
                current.bottom = keyword == "fill" ? top : bottom;
                if (in.more())
                    in.fail("unexpected \"" + in.word() + "\"");
            }
        } else if (keyword == "clipart" || keyword == "rect" || keyword == "ellipse") {
            ArtLayer layer;
            layer.line = number;
            if (ReadLayer(words, layer, error))
                current.layers.push_back(layer);
        } else {
            error = "unknown word \"" + keyword + "\"";
        }
        if (!error.empty()) {
            into.errors.push_back(listName + ":" + std::to_string(number) + ": " + error);
            // An error before the first picture has no recipe to spoil, so the recipes that follow
            // are unaffected.
            broken = broken || open;
        }
    }
    close();
}

// Gives an empty list when the folder cannot be opened, because the error code keeps the iterator
// from throwing; ReadArtRecipeFolder tests for the folder itself to report that case.
std::vector<std::string> ArtRecipeLists(const std::string& folder)
{
    std::vector<std::string> lists;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            lists.push_back(entry.path().string());
    // Directory order is unspecified; sorting fixes the order of recipes and messages, and which
    // of two clashing recipes counts as the first.
    std::sort(lists.begin(), lists.end());
    return lists;
}

ArtRecipeList ReadArtRecipeFolder(const std::string& folder)
{
    ArtRecipeList list;
    if (!std::filesystem::is_directory(folder)) {
        list.errors.push_back(folder + ": no such folder of recipe lists");
        return list;
    }
    for (const std::string& path : ArtRecipeLists(folder)) {
        std::ifstream in(path);
        if (!in) {
            list.errors.push_back(path + ": cannot be read");
            continue;
        }
        ParseArtRecipes(in, std::filesystem::path(path).filename().string(), list);
    }
    std::map<std::string, std::string> seen;
    for (const ArtRecipe& r : list.recipes) {
        // Normalising makes "art/./menu.png" and "art/menu.png" the same key.
        const std::string key = std::filesystem::path(r.output).lexically_normal().string();
        // emplace leaves an existing entry alone, so a third recipe for one output is also
        // reported against the first. The clashing recipes stay in the list; only the error marks
        // them.
        auto [it, fresh] = seen.emplace(key, r.source);
        if (!fresh)
            list.errors.push_back(r.source + ": " + r.output + " is made by " + it->second + " already");
    }
    return list;
}
