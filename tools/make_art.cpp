// Composes the demo's pictures from the recipe lists in a folder (tools/art)
// and the clip art of Debian's openclipart-png package, writing each into
// the checkout's top folder (data/art/, fsdata/, screenbranding/). Without
// the package every clip-art layer is drawn as a plain stand-in, so the data
// is complete either way. A depfile, when asked for, lists the recipe lists
// and the clip-art files read, so the build runs the tool again only when
// one of them changes.
// Usage: make_art RECIPE-FOLDER TOP-FOLDER CLIP-ART-FOLDER [DEPFILE STAMP]
#include "ArtComposer.h"
#include "ArtRecipe.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace {

// Spaces in a depfile's paths are escaped with a backslash.
std::string DepPath(const std::string& path)
{
    std::string escaped;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool WriteDepfile(const std::string& depfile, const std::string& stamp, const std::vector<std::string>& inputs)
{
    std::ofstream out(depfile + ".part");
    out << DepPath(stamp) << ":";
    for (const std::string& input : inputs)
        out << " \\\n  " << DepPath(input);
    out << "\n";
    out.close();
    std::error_code ec;
    std::filesystem::rename(depfile + ".part", depfile, ec);
    return out && !ec;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6) {
        std::cerr << "usage: make_art RECIPE-FOLDER TOP-FOLDER CLIP-ART-FOLDER [DEPFILE STAMP]\n";
        return 2;
    }
    const std::string recipeFolder = argv[1], top = argv[2], clipArt = argv[3];
    const ArtRecipeList list = ReadArtRecipeFolder(recipeFolder);
    for (const std::string& error : list.errors)
        std::cerr << "make_art: " << error << "\n";
    if (!list.errors.empty())
        return 1;

    std::error_code ec;
    const bool package = std::filesystem::is_directory(clipArt, ec) && !std::filesystem::is_empty(clipArt, ec);
    if (!package)
        std::cout << "make_art: no clip art in " << clipArt
                  << " (openclipart-png is not installed; bash tools/install-deps --demo installs it):"
                     " the pictures' clip-art layers are drawn as plain stand-ins\n";

    std::set<std::string> read;
    int standIns = 0, failed = 0;
    for (const ArtRecipe& recipe : list.recipes) {
        ArtReport report;
        const ArtCanvas picture = ComposeArt(recipe, clipArt, report);
        for (const std::string& message : report.messages)
            std::cout << "make_art: " << message << "\n";
        read.insert(report.filesRead.begin(), report.filesRead.end());
        standIns += report.standIns > 0 ? 1 : 0;
        const std::string path = (std::filesystem::path(top) / recipe.output).string();
        if (!WriteArt(picture, recipe, path)) {
            std::cerr << "make_art: " << recipe.source << ": cannot write " << path << "\n";
            ++failed;
        }
    }
    std::cout << "make_art: " << list.recipes.size() << " pictures composed";
    if (standIns > 0)
        std::cout << ", " << standIns << " of them with stand-ins";
    std::cout << "\n";

    if (argc == 6) {
        std::vector<std::string> inputs = ArtRecipeLists(recipeFolder);
        inputs.insert(inputs.end(), read.begin(), read.end());
        if (!WriteDepfile(argv[4], argv[5], inputs)) {
            std::cerr << "make_art: cannot write " << argv[4] << "\n";
            return 1;
        }
        std::ofstream(argv[5]) << list.recipes.size() << " pictures\n";
    }
    return failed == 0 ? 0 : 1;
}
