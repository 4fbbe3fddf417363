/*
 * Checks which folder each lookup returns for a given environment, and how folders are created on
 * disk. The lookup tests set or clear the variables through an EnvGuard and compare plain strings,
 * so the folders named there need not exist. The creation tests work inside a ScratchFolder and
 * read the permission bits back with modeOf.
 */
#include "Platform/Folders.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testsupport::EnvGuard;
using testsupport::ScratchFolder;

// Shared by the tests that give all of these variables the same value, or clear them all, in one
// loop.
const char* const xdgVariables[] = {"XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME",
                                    "XDG_RUNTIME_DIR", "TMPDIR"};

TEST(Folders, OrchavelHomeReplacesEveryFolder)
{
    EnvGuard env;
    // The trailing slash must be gone from every result.
    env.set("ORCHAVEL_HOME", "/srv/orchavel-home/");
    // With every other variable pointing elsewhere, a lookup that preferred its own variable to
    // ORCHAVEL_HOME would return "/elsewhere" and fail.
    for (const char* name : xdgVariables)
        env.set(name, "/elsewhere");
    EXPECT_EQ(Platform::CommonAppDataFolder(), "/srv/orchavel-home");
    EXPECT_EQ(Platform::UserAppDataFolder(), "/srv/orchavel-home");
    EXPECT_EQ(Platform::DocumentsFolder(), "/srv/orchavel-home");
    EXPECT_EQ(Platform::ConfigFolder(), "/srv/orchavel-home");
    EXPECT_EQ(Platform::RuntimeFolder(), "/srv/orchavel-home");
}

TEST(Folders, XdgVariablesWhenSet)
{
    EnvGuard env;
    env.clear("ORCHAVEL_HOME");
    // HOME is set as well, so a lookup that wrongly used its default would give a path under
    // /home/player instead of the one expected.
    env.set("HOME", "/home/player");
    env.set("XDG_DATA_HOME", "/d/data/");
    env.set("XDG_DOCUMENTS_DIR", "/d/docs");
    env.set("XDG_CONFIG_HOME", "/d/config");
    env.set("XDG_RUNTIME_DIR", "/run/user/1000");
    EXPECT_EQ(Platform::CommonAppDataFolder(), "/d/data");
    EXPECT_EQ(Platform::UserAppDataFolder(), "/d/data");
    EXPECT_EQ(Platform::DocumentsFolder(), "/d/docs");
    EXPECT_EQ(Platform::ConfigFolder(), "/d/config");
    EXPECT_EQ(Platform::RuntimeFolder(), "/run/user/1000");
}

TEST(Folders, DefaultsWhenUnsetEmptyOrRelative)
{
    // Empty and relative values are not valid XDG folders and must not make
    // the program write into whatever the working folder happens to be.
    for (const char* value : std::initializer_list<const char*>{"", "relative/data", nullptr}) {
        // A null value means the variable is unset, and it needs a text of its own because the
        // trace cannot print a null pointer.
        SCOPED_TRACE(value ? value : "(unset)");
        EnvGuard env;
        env.clear("ORCHAVEL_HOME");
        // The slash at the end must not lead to a double slash in the defaults built from HOME.
        env.set("HOME", "/home/player/");
        for (const char* name : xdgVariables) {
            if (value)
                env.set(name, value);
            else
                env.clear(name);
        }
        EXPECT_EQ(Platform::UserAppDataFolder(), "/home/player/.local/share");
        EXPECT_EQ(Platform::CommonAppDataFolder(), "/home/player/.local/share");
        EXPECT_EQ(Platform::DocumentsFolder(), "/home/player/Documents");
        EXPECT_EQ(Platform::ConfigFolder(), "/home/player/.config");
        // TMPDIR is in the list too, so it is just as empty, relative or unset as the others, and
        // only the fixed /tmp is left.
        EXPECT_EQ(Platform::RuntimeFolder(), "/tmp");
    }
}

TEST(Folders, RuntimeFallsBackToTmpdir)
{
    EnvGuard env;
    env.clear("ORCHAVEL_HOME");
    // Cleared so that a value inherited from the session running the tests cannot supply the
    // answer.
    env.clear("XDG_RUNTIME_DIR");
    env.set("TMPDIR", "/var/tmp/");
    EXPECT_EQ(Platform::RuntimeFolder(), "/var/tmp");
}

TEST(Folders, ShellFolderIds)
{
    EnvGuard env;
    env.clear("ORCHAVEL_HOME");
    env.set("XDG_DATA_HOME", "/d/data");
    env.set("XDG_DOCUMENTS_DIR", "/d/docs");
    // Several ids share one folder: 26, 28 and 35 give the data folder, 5 and 46 the documents
    // folder. The ids 0 and 999 give an empty string.
    const struct { int id; const char* folder; } ids[] = {
        {26, "/d/data"}, {28, "/d/data"}, {35, "/d/data"}, {5, "/d/docs"}, {46, "/d/docs"}, {0, ""}, {999, ""},
    };
    for (const auto& c : ids)
        EXPECT_EQ(Platform::SpecialFolder(c.id), c.folder) << c.id;
}

// Returns the permission bits together with setuid, setgid and sticky. A path that cannot be read
// gives 0, so a missing folder also fails a comparison with 0700.
mode_t modeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

TEST(Folders, CreateFolderPathMakesPrivateFoldersAlongTheWay)
{
    ScratchFolder root;
    // Under a mask of 022 a folder made with mode 0777 would end up as 0755, so 0700 can only come
    // from the mode the code itself asks for. A stricter inherited mask such as 077 would hide the
    // difference. The mask belongs to the whole process and is put back at the end.
    const mode_t oldMask = ::umask(022);
    // Windows-style separators, as the user data path is built.
    const std::string path = root.path() + "\\Velmora Entertainment\\Harrowmere\\";
    EXPECT_TRUE(Platform::CreateFolderPathForAllUsers(path));
    // Both levels are checked, because the folder made on the way must be as private as the last
    // one.
    for (const char* folder : {"Velmora Entertainment", "Velmora Entertainment/Harrowmere"}) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(modeOf(root / folder), mode_t(0700));
    }
    // Existing folders are no error the second time.
    EXPECT_TRUE(Platform::CreateFolderPathForAllUsers(path));
    ::umask(oldMask);
}

TEST(Folders, CreateOneFolder)
{
    ScratchFolder root;
    EXPECT_TRUE(Platform::CreateFolderForAllUsers(root / "one"));
    EXPECT_EQ(modeOf(root / "one"), mode_t(0700));
    // Unlike the path version, creating a single folder reports an existing one as a failure.
    EXPECT_FALSE(Platform::CreateFolderForAllUsers(root / "one")); // exists already
    // The missing parent "no" is not made along the way.
    EXPECT_FALSE(Platform::CreateFolderForAllUsers(root / "no/parent"));
    EXPECT_FALSE(Platform::CreateFolderForAllUsers(""));
}

TEST(Folders, CreateFolderPathFailsWhereAFileIsInTheWay)
{
    ScratchFolder root;
    // An ordinary file cannot hold a folder, so the path has to fail at its second component.
    root.write("blocker");
    EXPECT_FALSE(Platform::CreateFolderPathForAllUsers(root / "blocker/inner"));
}

} // namespace
