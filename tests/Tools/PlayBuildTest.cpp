// The play command builds what the game needs and nothing of the tests: its
// build target is read from the build's own rules (through the phony targets
// CMake puts between), and the test command still builds everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Core/TempFolder.h"
#include "Platform/Settings.h"

namespace {

std::string Run(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

struct Node
{
    bool phony = false;
    std::vector<std::string> inputs;
};

// The nodes of "ninja -t query", asked for all the names in one call (each
// call reads the whole build file): their rule and every input, the
// implicit and order-only ones too.
std::map<std::string, Node> Query(const std::vector<std::string>& names)
{
    std::string command = "ninja -C '" ORCHAVEL_BINARY_DIR "' -t query";
    for (const std::string& name : names)
        command += " '" + name + "'";
    std::istringstream out(Run(command + " 2>/dev/null"));
    std::map<std::string, Node> nodes;
    Node* node = nullptr;
    std::string line;
    bool inInputs = false;
    while (std::getline(out, line)) {
        if (!line.empty() && line[0] != ' ' && line.back() == ':') {
            node = &nodes[line.substr(0, line.size() - 1)];
            inInputs = false;
            continue;
        }
        if (!node)
            continue;
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "input:") {
            std::string rule;
            words >> rule;
            node->phony = rule == "phony";
            inInputs = true;
        } else if (first == "outputs:") {
            inInputs = false;
        } else if (inInputs && !first.empty()) {
            // A whole line is one input: file names may hold blanks.
            std::string input = line.substr(line.find_first_not_of(' '));
            for (const char* mark : {"|| ", "| "})
                if (input.rfind(mark, 0) == 0)
                    input = input.substr(std::string(mark).size());
            node->inputs.push_back(input);
        }
    }
    return nodes;
}

// Everything the target depends on through phony targets, one query a level.
std::set<std::string> TargetsOf(const std::string& name)
{
    std::set<std::string> seen;
    std::vector<std::string> level{name};
    while (!level.empty()) {
        std::vector<std::string> inputs;
        for (const auto& [node, info] : Query(level)) {
            (void)node;
            for (const std::string& input : info.inputs)
                if (seen.insert(input).second)
                    inputs.push_back(input);
        }
        level.clear();
        if (inputs.empty())
            break;
        for (const auto& [node, info] : Query(inputs))
            if (info.phony)
                level.push_back(node);
    }
    return seen;
}

std::string ReadTool(const std::string& name)
{
    std::ifstream in(ORCHAVEL_SOURCE_DIR "/tools/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsNinjaBuild()
{
    return std::ifstream(ORCHAVEL_BINARY_DIR "/build.ninja").good();
}

// The makers of the demo's data: every target of the build named demo_...
std::vector<std::string> DemoDataMakers()
{
    std::istringstream out(Run("ninja -C '" ORCHAVEL_BINARY_DIR "' -t targets all 2>/dev/null"));
    std::vector<std::string> makers;
    std::string line;
    while (std::getline(out, line)) {
        // "name: rule"; files of the build hold a "/" or a "." in their name.
        const std::string name = line.substr(0, line.find(':'));
        if (name.rfind("demo_", 0) == 0 && name.find_first_of("/. ") == std::string::npos)
            makers.push_back(name);
    }
    return makers;
}

TEST(PlayBuild, BuildsTheGameTheLauncherAndTheDataMakersWithoutTests)
{
    if (!IsNinjaBuild())
        GTEST_SKIP() << "the build folder was not made by Ninja";
    const std::set<std::string> targets = TargetsOf("play_build");
    for (const char* needed : {"Orchavel", "saver/Harrowmere Screensaver.scr", "saver_game", "write_setting"})
        EXPECT_EQ(targets.count(needed), 1u) << needed;
    // Every maker, those added later too: one the play command leaves out
    // leaves a fresh clone's game without its data, while a full build has it.
    const std::vector<std::string> makers = DemoDataMakers();
    for (const char* known : {"demo_art", "demo_animals", "demo_letter_animation", "demo_people", "demo_path_maps"})
        EXPECT_NE(std::find(makers.begin(), makers.end(), known), makers.end()) << "the build lists no " << known;
    for (const std::string& maker : makers)
        EXPECT_EQ(targets.count(maker), 1u) << "the play command does not build " << maker;
    for (const std::string& target : targets) {
        EXPECT_EQ(target.find("test_"), std::string::npos) << target;
        EXPECT_EQ(target.find("bench_"), std::string::npos) << target;
        EXPECT_EQ(target.find("standin"), std::string::npos) << target;
    }
}

TEST(PlayBuild, ThePlayCommandBuildsItsTargetAndTheTestCommandEverything)
{
    EXPECT_NE(ReadTool("play").find("\n\"$top/tools/build\" play_build\n"), std::string::npos);
    const std::string test = ReadTool("test");
    EXPECT_NE(test.find("\n\"$top/tools/build\"\n"), std::string::npos) << "the test command names targets";
    EXPECT_NE(test.find("\nctest "), std::string::npos);
}

TEST(PlayBuild, ThePlayCommandNamesTheBuiltLauncherAsTheGamesInstallPath)
{
    const std::string play = ReadTool("play");
    const std::size_t at = play.find("\n\"$build/write_setting\"");
    ASSERT_NE(at, std::string::npos) << "the play command records no install path";
    const std::string line = play.substr(at + 1, play.find('\n', at + 1) - at - 1);

    // The play command's own line, run against a settings store of the test's own.
    TempFolder home;
    setenv("ORCHAVEL_HOME", home.file("").c_str(), 1);
    const int status = std::system(("build='" ORCHAVEL_BINARY_DIR "'; " + line).c_str());
    std::string installPath;
    const bool read = Platform::Settings().readString("Software\\Velmora Entertainment\\Harrowmere", "InstallPath",
                                                      installPath);
    unsetenv("ORCHAVEL_HOME");
    ASSERT_EQ(status, 0) << line;
    ASSERT_TRUE(read);
    EXPECT_EQ(installPath, ORCHAVEL_BINARY_DIR "/saver");
    EXPECT_TRUE(std::filesystem::is_regular_file(installPath + "/Harrowmere Screensaver.scr"));
}

} // namespace
