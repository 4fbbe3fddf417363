/*
 * Checks that a file is replaced as a whole or not at all, that failures report their errno value,
 * and that a copy refuses a name already taken. Each test works in a scratch folder of its own and
 * compares the target's bytes before and after the call. Several also count the folder's entries,
 * because a leftover temporary file would not show in the target's content.
 */
#include "Platform/AtomicFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

using testsupport::readFile;
using testsupport::ScratchFolder;

// Counts one level only, without descending into subfolders. Hidden files are included, so a
// temporary file with a leading dot is noticed too.
std::size_t entriesIn(const std::string& folder)
{
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++n;
    }
    return n;
}

TEST(AtomicFile, WritesNewAndReplacesExistingFilesLeavingNothingBehind)
{
    ScratchFolder root;
    const std::string target = root / "GameInfo.xml";
    ASSERT_TRUE(Platform::WriteFileAtomically(target, std::string("first")));
    EXPECT_EQ(readFile(target), "first");
    // The length is given because a string built from the bare literal would stop at the zero
    // byte.
    const std::string binary("a\0b", 3);
    ASSERT_TRUE(Platform::WriteFileAtomically(target, binary));
    EXPECT_EQ(readFile(target), binary);
    ASSERT_TRUE(Platform::WriteFileAtomically(target, std::string()));
    EXPECT_EQ(readFile(target), "");
    EXPECT_EQ(entriesIn(root.path()), 1u);
}

TEST(AtomicFile, UncommittedWriteLeavesTheTargetAsItWas)
{
    ScratchFolder root;
    const std::string target = root.write("save.dat", "old");
    {
        Platform::AtomicFile file(target);
        std::FILE* out = file.open();
        ASSERT_NE(out, nullptr);
        std::fputs("half written", out);
        // While it is being written the target still holds the old content.
        EXPECT_EQ(readFile(target), "old");
    } // dropped without commit, as when a saver fails halfway
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entriesIn(root.path()), 1u);
}

TEST(AtomicFile, ReplacedFileKeepsItsMode)
{
    ScratchFolder root;
    const std::string target = root.write("settings.xml", "old");
    // 0640 is neither the 0600 that mkstemp gives a file nor the 0644 common for new ones, so
    // finding it afterwards means the mode was carried over.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(Platform::WriteFileAtomically(target, std::string("new")));
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
}

TEST(AtomicFile, FailsCleanlyWithoutAFolderAndSaysWhy)
{
    ScratchFolder root;
    int error = 0;
    EXPECT_FALSE(Platform::WriteFileAtomically(root / "missing/file.txt", std::string("x"), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(Platform::WriteFileAtomically("", std::string("x"), &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(Platform::CanReplace(root / "missing/file.txt", &error));
    EXPECT_EQ(error, ENOENT);
    // Committing without a prior open fails and creates no file.
    Platform::AtomicFile unopened(root / "never.txt");
    EXPECT_FALSE(unopened.commit());
    EXPECT_FALSE(std::filesystem::exists(root / "never.txt"));
}

TEST(AtomicFile, TheReplacementTrialLeavesTheTargetAndItsFolderAsTheyWere)
{
    ScratchFolder root;
    const std::string target = root.write("GameInfo.xml", "old");
    // Starting from -1 shows that success sets the error to 0 rather than leaving it alone.
    int error = -1;
    EXPECT_TRUE(Platform::CanReplace(target, &error));
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(Platform::CanReplace(root / "not-yet.xml", &error)) << "a file not yet there may be made";
    EXPECT_EQ(readFile(target), "old");
    EXPECT_EQ(entriesIn(root.path()), 1u);
}

TEST(AtomicFile, ACopyToANewFileIsByteForByteAndNeverReplacesOne)
{
    ScratchFolder root;
    // Zero bytes and line ends would reveal a copy made as text. The loop brings the size to 70005
    // bytes, and because 7 is odd, i * 7 runs through all 256 byte values.
    std::string bytes("a\0b\r\n", 5);
    for (int i = 0; i < 70000; ++i)
        bytes += char(i * 7);
    const std::string from = root.write("GameInfo.xml", bytes);
    int error = -1;
    ASSERT_TRUE(Platform::CopyToNewFile(from, root / "GameInfo.xml.damaged", &error));
    EXPECT_EQ(error, 0);
    EXPECT_EQ(readFile(root / "GameInfo.xml.damaged"), bytes) << "longer than one chunk of the copy";
    EXPECT_EQ(readFile(from), bytes);

    struct Case
    {
        const char* name;
        std::string from, to;
        int error;
    };
    const std::string taken = root.write("taken", "kept");
    const Case cases[] = {
        {"the copy's name is taken", from, taken, EEXIST},
        {"no such file to copy", root / "missing.xml", root / "missing.xml.damaged", ENOENT},
        {"no folder for the copy", from, root / "none/GameInfo.xml.damaged", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Platform::CopyToNewFile(c.from, c.to, &error));
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(readFile(taken), "kept");
    EXPECT_FALSE(std::filesystem::exists(root / "missing.xml.damaged"));
    // The source, its one good copy and the taken file; the three refused copies added nothing.
    EXPECT_EQ(entriesIn(root.path()), 3u);
}

} // namespace
