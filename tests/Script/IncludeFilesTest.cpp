// Where Include finds a script: a packed archive's copy first, compiled
// under the name the caller wrote, then the disk; the language folder's
// copy wins in either place. Both the program's Include and the scripts'.
#include "ScriptFixture.h"

#include "Support/PackedDataFolder.h"

namespace {

// Every script in these tests writes the name of its own copy into the global includedFrom, so
// reading that global tells which copy was run.
class IncludeFiles : public ScriptTest
{
protected:
    void TearDown() override
    {
        // Cleared before the base class takes down what it set up, while scripts can still be run.
        run("includedFrom = nil");
        ScriptTest::TearDown();
    }

    // Which copy the script ran, through the program's Include and the
    // scripts' own.
    std::string includedBy(const std::string& name)
    {
        // Cleared before each of the two calls. An Include that found nothing would otherwise
        // leave the earlier answer standing and look like a success.
        run("includedFrom = nil");
        Core::Include(name);
        const std::string fromProgram = text("includedFrom");
        run("includedFrom = nil");
        // The long brackets pass the name on unchanged. In a quoted Lua string the backslash of
        // "Scripts\Packed.lua" would begin an escape sequence.
        run("Include([[" + name + "]])");
        const std::string fromScript = text("includedFrom");
        EXPECT_EQ(fromProgram, fromScript) << name;
        return fromProgram;
    }

    PackedDataFolder data;
};

TEST_F(IncludeFiles, AnArchivesCopyComesFirstAndTheDiskServesWhatNoArchiveHolds)
{
    // One script is only in the archive, one is in both places with different text, and one is
    // only on disk, so each answer can come from one place alone.
    data.writeTar("scripts.tar", {TarText("scripts/packed.lua", "includedFrom = 'archive'"),
                                  TarText("scripts/both.lua", "includedFrom = 'archive'")});
    data.write("scripts/both.lua", "includedFrom = 'disk'");
    data.write("scripts/loose.lua", "includedFrom = 'disk'");

    EXPECT_EQ(includedBy("Scripts\\Packed.lua"), "archive") << "found without regard to case or separator";
    EXPECT_EQ(includedBy("scripts/both.lua"), "archive");
    EXPECT_EQ(includedBy("scripts/loose.lua"), "disk");
}

TEST_F(IncludeFiles, TheLanguageFoldersCopyWinsInTheArchiveAndOnDisk)
{
    data.writeTar("scripts.tar", {TarText("packed.lua", "includedFrom = 'archive'"),
                                  TarText("de/packed.lua", "includedFrom = 'archive de'")});
    data.write("loose.lua", "includedFrom = 'disk'");
    data.write("de/loose.lua", "includedFrom = 'disk de'");
    data.write("plain.lua", "includedFrom = 'disk'");
    // The folder carries its own slash, matching the names "de/packed.lua" and "de/loose.lua"
    // written above.
    Core::localeSettings.setFolder("de/");

    EXPECT_EQ(includedBy("packed.lua"), "archive de");
    EXPECT_EQ(includedBy("loose.lua"), "disk de");
    EXPECT_EQ(includedBy("plain.lua"), "disk") << "without a localised copy the script itself";
}

TEST_F(IncludeFiles, AnArchivedScriptIsReportedUnderTheCallersName)
{
    // The error stands on the second line so that the reported line number means something, and
    // the assignment before it shows that the script ran up to the failure.
    data.writeTar("scripts.tar", {TarText("broken.lua", "beforeFailure = 2\nerror('packed failure')"),
                                  TarText("unfinished.lua", "x = = 1")});

    testing::internal::CaptureStderr();
    Core::Include("Broken.lua");
    const std::string runtime = testing::internal::GetCapturedStderr();
    EXPECT_EQ(number("beforeFailure"), 2);
    EXPECT_NE(runtime.find("[string \"Broken.lua\"]:2: packed failure"), std::string::npos) << runtime;

    testing::internal::CaptureStderr();
    Core::Include("unfinished.lua");
    const std::string compile = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the report begins with the text.
    EXPECT_EQ(compile.rfind("LUA: Compile error. File: unfinished.lua\n  [string \"unfinished.lua\"]:1:", 0), 0u)
        << compile;

    testing::internal::CaptureStderr();
    Core::Include("missing.lua");
    const std::string missing = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.rfind("LUA: Compile error. File: missing.lua\n  cannot open", 0), 0u)
        << "a name in no archive and not on disk: " << missing;
}

} // namespace
