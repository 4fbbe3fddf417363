#include "Platform/AtomicFile.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

using testsupport::readFile;
using testsupport::ScratchFolder;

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
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(Platform::WriteFileAtomically(target, std::string("new")));
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
}

TEST(AtomicFile, FailsCleanlyWithoutAFolder)
{
    ScratchFolder root;
    EXPECT_FALSE(Platform::WriteFileAtomically(root / "missing/file.txt", std::string("x")));
    EXPECT_FALSE(Platform::WriteFileAtomically("", std::string("x")));
    Platform::AtomicFile unopened(root / "never.txt");
    EXPECT_FALSE(unopened.commit());
    EXPECT_FALSE(std::filesystem::exists(root / "never.txt"));
}

} // namespace
