// The maker of the demo's path maps, run as the build runs it over a data
// folder: the same inputs give the same bytes, whatever an earlier run left
// in the folder, and a thing it cannot measure stops the build instead of
// leaving the ground under it open.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "Core/TempFolder.h"
#include "Support/LinkedDataFolder.h"

namespace {

namespace fs = std::filesystem;

// The files the maker writes, under the data folder.
const char* const kMadeFiles[] = {"Hall_PathMap.xml", "Garden_PathMap.xml", "Hall_YBoundMaps.xml",
                                  "Hall_PurchasesMaps.xml", "Premium/Hall_PurchasesMaps.xml"};

struct MakerRun
{
    int status = -1; // the exit code, or -1 when the maker did not exit by itself
    std::string output;
};

// The maker over the working folder, its output and errors together.
MakerRun MakeMaps()
{
    MakerRun run;
    if (FILE* pipe = popen("'" MAKE_PATH_MAPS "' . 2>&1", "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.output.append(buffer, n);
        const int status = pclose(pipe);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

std::map<std::string, std::string> MadeFiles()
{
    std::map<std::string, std::string> files;
    for (const char* name : kMadeFiles)
        files[name] = ReadAll(name);
    return files;
}

// Each made file as it was; only the names of those that differ are told,
// the files being long.
void ExpectSameFiles(const std::map<std::string, std::string>& now, const std::map<std::string, std::string>& before,
                     const std::string& when)
{
    for (const auto& [name, text] : before)
        EXPECT_TRUE(now.at(name) == text) << name << " differs " << when;
}

// A file of the linked folder replaced by a text of its own (the link
// removed first, so the checked-in file is never written).
void Replace(const std::string& name, const std::string& text)
{
    fs::remove(name);
    WriteAll(name, text);
}

// The text with the first occurrence of a piece replaced.
std::string With(std::string text, const std::string& piece, const std::string& replacement)
{
    const std::size_t at = text.find(piece);
    EXPECT_NE(at, std::string::npos) << piece;
    if (at != std::string::npos)
        text.replace(at, piece.size(), replacement);
    return text;
}

TEST(MakePathMaps, TheSameInputsGiveTheSameBytesWhateverTheFolderHeld)
{
    LinkedDataFolder data;
    const MakerRun first = MakeMaps();
    ASSERT_EQ(first.status, 0) << first.output;
    const std::map<std::string, std::string> made = MadeFiles();
    for (const auto& [name, text] : made)
        EXPECT_NE(text.find("<"), std::string::npos) << name << " is written";

    const MakerRun again = MakeMaps();
    ASSERT_EQ(again.status, 0) << again.output;
    ExpectSameFiles(MadeFiles(), made, "after a second run over its own files");

    // Webs of an earlier run with what the scenes no longer give: an
    // attribute no writer knows, other flags and an extra line of nodes.
    for (const char* web : {"Hall_PathMap.xml", "Garden_PathMap.xml"}) {
        std::string stale = With(made.at(web), "<Elem ", "<Elem stale=\"1\" numPerson=\"2\" ");
        stale = With(stale, "</root>", "<Line><Elem x=\"1\" y=\"1\" t=\"1\" /></Line></root>");
        Replace(web, stale);
    }
    Replace("Hall_PurchasesMaps.xml", "<PurchasesMaps><Purchase name=\"Roof\"/></PurchasesMaps>");
    const MakerRun stale = MakeMaps();
    ASSERT_EQ(stale.status, 0) << stale.output;
    ExpectSameFiles(MadeFiles(), made, "after a run over stale maps");
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path() << " is left behind";
}

// A thing of a scene that the maker cannot measure: an edit of the scene
// file and of the descriptions, and the words the maker's message must hold.
struct Unmeasured
{
    const char* what;
    const char* sceneFile;
    const char* object;
    const char* sheet; // the description of a sheet of frames the thing shows, or none
    const char* told;
};

const Unmeasured kUnmeasured[] = {
    {"a barn thing without its picture", "Hall_Purchases.xml",
     "<Object name=\"Crate9\" type=\"StandartObject\" texID=\"NoSuchPicture\" x=\"300\" y=\"120\" yBound=\"0\"/>",
     nullptr, "Crate9: no picture NoSuchPicture"},
    {"a garden thing without its picture", "Purchases.xml",
     "<Object name=\"Barrel9\" type=\"StandartObject\" texID=\"NoSuchPicture\" x=\"500\" y=\"150\" yBound=\"0\"/>",
     nullptr, "Barrel9: no picture NoSuchPicture"},
    {"a first frame left of and above its sheet", "Hall_Purchases.xml",
     "<Object name=\"Crate9\" type=\"StandartObject\" texID=\"BadFrame\" x=\"300\" y=\"120\" yBound=\"0\"/>",
     "<Frames><frame x=\"-40\" y=\"-900\" width=\"60\" height=\"60\"/></Frames>",
     "Crate9: people/bad_frame.png: its first frame (-40, -900, 60 x 60) is not inside its"},
    {"a first frame past the end of its sheet", "Hall_Purchases.xml",
     "<Object name=\"Crate9\" type=\"StandartObject\" texID=\"BadFrame\" x=\"300\" y=\"120\" yBound=\"0\"/>",
     "<Frames><frame x=\"0\" y=\"100000\" width=\"60\" height=\"60\"/></Frames>",
     "Crate9: people/bad_frame.png: its first frame (0, 100000, 60 x 60) is not inside its"},
};

TEST(MakePathMaps, AThingItCannotMeasureFailsTheBuildAndWritesNothing)
{
    for (const Unmeasured& thing : kUnmeasured) {
        SCOPED_TRACE(thing.what);
        LinkedDataFolder data;
        const std::map<std::string, std::string> before = MadeFiles();
        Replace(thing.sceneFile, With(ReadAll(thing.sceneFile), "<Objects>", std::string("<Objects>") + thing.object));
        if (thing.sheet) {
            WriteAll("ZZTestResources.xml", "<Resources><group basePath=\"people/\"><animation id=\"BadFrame\" "
                                            "path=\"bad_frame\"/></group></Resources>");
            fs::copy_file("people/ball.png", "people/bad_frame.png");
            WriteAll("people/bad_frame.xml", thing.sheet);
        }
        const MakerRun run = MakeMaps();
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find(thing.told), std::string::npos) << run.output;
        ExpectSameFiles(MadeFiles(), before, "although the run failed");
    }
}

} // namespace
