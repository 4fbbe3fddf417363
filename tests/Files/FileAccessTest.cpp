/*
 * Checks how names become data: resolving a path, reading whole files, streams over memory, disk
 * or archive, zip entries, and searches by pattern. Each test writes small files under relative
 * names and reads them back through the functions under test. Names match without regard to case,
 * the language folder goes before the plain path, and a stream prefers an archive to the disk. The
 * archives are built in the tests, so the expected bytes stand beside the checks.
 */
#include "FilesTestSupport.h"

#include "Core/FileSearch.h"
#include "Render/FileAccess.h"
#include "Render/FileStream.h"
#include "Render/ZipArchive.h"

#include <minizip/zip.h>

#include <algorithm>
#include <stdexcept>

using namespace Render;

using FileAccess = FilesTest;

TEST_F(FileAccess, LanguageFolderIsTriedBeforeThePath)
{
    WriteText("a.txt", "plain");
    // Setting the folder alone changes nothing: as long as de/a.txt does not exist, the plain path
    // is the answer.
    Core::localeSettings.setFolder("de/");
    EXPECT_EQ(ResolveFilePath("a.txt"), "a.txt");
    WriteText("de/a.txt", "german");
    EXPECT_EQ(ResolveFilePath("a.txt"), "de/a.txt");

    std::size_t size = 0;
    // The last argument asks for one extra byte behind the data. It is zero, so the block can be
    // read as a C string below.
    auto data = ReadWholeFile("a.txt", size, 1);
    ASSERT_TRUE(data);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get())), "german");
}

TEST_F(FileAccess, ReadWholeFileSizesAndEmptyFiles)
{
    WriteText("ten.bin", "0123456789");
    // 99 is a mark: a successful read replaces it, and after a failed one it must still be there.
    std::size_t size = 99;
    auto data = ReadWholeFile("TEN.BIN", size, 1);
    ASSERT_TRUE(data);
    // The extra byte is not counted: ten bytes of data, and the zero at index 10.
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(data[10], 0);

    WriteText("empty.bin", "");
    size = 99;
    // An empty file gives null, just like a missing one, so a caller cannot tell them apart by the
    // result.
    EXPECT_FALSE(ReadWholeFile("empty.bin", size));
    EXPECT_EQ(size, 99u);
    EXPECT_FALSE(ReadWholeFile("missing.bin", size));
    EXPECT_EQ(size, 99u);
}

TEST_F(FileAccess, FolderAndFileFunctions)
{
    CreateDirectoryPath("a\\b/c");
    EXPECT_TRUE(fs::is_directory("a/b/c"));
    CreateDirectoryPath("a/b/c"); // existing folders are no failure
    // Here an existing folder does give false, unlike the call above, which treats it as done.
    EXPECT_FALSE(CreateDirectoryForAllUsers("a"));

    WriteText("from.txt", "x");
    EXPECT_TRUE(CopyFileNoOverwrite("from.txt", "to.txt"));
    // The second copy is refused because the target is there now.
    EXPECT_FALSE(CopyFileNoOverwrite("from.txt", "to.txt"));
    EXPECT_TRUE(FileExistsOnDisk("TO.txt"));
    EXPECT_TRUE(DeleteFileByName("to.txt"));
    EXPECT_FALSE(FileExistsOnDisk("to.txt"));
}

// Lines from memory and from a file differ in how empty lines are treated.
TEST_F(FileAccess, ReadLineFromMemoryAndFromFile)
{
    struct Case {
        std::string content;
        bool wholeFile;
        std::vector<std::string> lines;
    };
    // From memory an empty line is returned as such; from a file it is skipped, so "\nx" gives "x"
    // at once. A carriage return is dropped, and reading past the end gives an empty line.
    const Case cases[] = {
        {"one\r\ntwo", true, {"one", "two", ""}},
        {"\nx", true, {"", "x"}},
        {"a\nb", true, {"a", "b"}},
        {"\nx", false, {"x", ""}},
        {"a\n\n\nb\n", false, {"a", "b", ""}},
    };
    for (const Case& c : cases) {
        WriteText("lines.txt", c.content);
        FileStream stream("lines.txt", c.wholeFile);
        ASSERT_TRUE(stream.IsOpen());
        for (const std::string& expected : c.lines)
            EXPECT_EQ(stream.ReadLine(), expected) << c.content << " whole " << c.wholeFile;
        // The end is checked for streams in memory only.
        EXPECT_TRUE(stream.Eof() || !c.wholeFile);
    }
}

TEST_F(FileAccess, ReadStopsAtTheEndOfTheBlock)
{
    // 130 bytes in blocks of 100 give 100, then 30, then 0: a short read is no error, and the
    // count tells how much of the buffer is filled.
    WriteText("data.bin", std::string(130, 'z'));
    FileStream stream("data.bin", true);
    char buffer[200];
    EXPECT_EQ(stream.Read(buffer, 100), 100u);
    EXPECT_EQ(stream.Read(buffer, 100), 30u);
    EXPECT_EQ(stream.Read(buffer, 100), 0u);
    EXPECT_TRUE(stream.Eof());
    stream.Rewind();
    EXPECT_EQ(stream.Read(buffer, 0), 0u);
    EXPECT_EQ(stream.FileSize(), 130u);

    // A stream without a file answers every call as if it were at its end.
    FileStream closed;
    EXPECT_FALSE(closed.IsOpen());
    EXPECT_EQ(closed.Read(buffer, 10), 0u);
    EXPECT_TRUE(closed.Eof());
    EXPECT_EQ(closed.ReadLine(), "");
}

TEST_F(FileAccess, StreamPrefersTheArchiveOverTheDisk)
{
    WriteText("Notes.txt", "disk");
    WriteBytes("pack.tar", MakeTar({{"notes.txt", Bytes{'p', 'a', 'c', 'k'}, ""}}));
    FileStream stream("NOTES.TXT");
    ASSERT_TRUE(stream.IsOpen());
    // The entry name is the one asked for, not the spelling in the archive.
    EXPECT_EQ(stream.packEntryName(), "NOTES.TXT");
    EXPECT_EQ(stream.ReadLine(), "pack");

    FileStream diskOnly = FileStream::FileStreamFileOnly("notes.txt");
    EXPECT_EQ(diskOnly.ReadLine(), "disk");
}

namespace {

// It returns nothing because the ASSERT macros can stand only in void functions.
void MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_TRUE(zip);
    for (const auto& e : entries) {
        zip_fileinfo info{};
        ASSERT_EQ(zipOpenNewFileInZip(zip, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zip, e.second.data(), static_cast<unsigned>(e.second.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

// An empty string means that nothing was thrown. Exceptions of other types are not caught and fail
// the test.
std::string ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST_F(FileAccess, ZipEntriesAreFoundWithoutRegardToCase)
{
    MakeZip("book.ods", {{"content.xml", "<doc/>"}});
    ZipArchive zip("book.ods");
    std::vector<char> out;
    zip.readFile("Content.XML", out, 1);
    // Six characters and the one extra zero byte: here the size does include it.
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(std::string(out.data()), "<doc/>");

    EXPECT_EQ(ErrorOf([&] { zip.readFile("styles.xml", out); }), "cannot locate file styles.xml");
    zip.close();
    // Using a closed archive is reported as an error of its own, before any entry is looked for.
    EXPECT_EQ(ErrorOf([&] { zip.readFile("content.xml", out); }), "archive is not opened");
    EXPECT_EQ(ErrorOf([] { ZipArchive z("none.zip"); }), "cannot open file none.zip");
}

// The sizes in a zip's directories are claims: a damaged one must give an
// error, not a huge allocation or a read past the data.
TEST_F(FileAccess, ZipEntryClaimingAHugeSizeIsAnError)
{
    // 100 is 0x64, which the zip stores with the low byte first; that is the pattern searched for
    // below. The text deflates to far fewer bytes, so its packed size does not match as well.
    const std::string text(100, 'q');
    MakeZip("big.zip", {{"a.txt", text}});
    std::string zip = ReadText("big.zip");
    // Both the local header (offset 22) and the central directory carry the
    // uncompressed size; claim 3 GB in both.
    const std::string real("\x64\x00\x00\x00", 4);
    // The length is given because the string starts with zero bytes. Low byte first this is
    // 0xC0000000, or 3 x 2^30.
    const std::string huge("\x00\x00\x00\xC0", 4);
    int patched = 0;
    // The search goes on behind the four bytes just replaced.
    for (std::size_t at = zip.find(real); at != std::string::npos; at = zip.find(real, at + 4)) {
        zip.replace(at, 4, huge);
        ++patched;
    }
    ASSERT_GE(patched, 2);
    WriteText("big.zip", zip);

    ZipArchive archive("big.zip");
    std::vector<char> out;
    // Opening still succeeds; the false size comes out only when the entry is read.
    EXPECT_EQ(ErrorOf([&] { archive.readFile("a.txt", out); }), "cannot read file a.txt");
}

TEST_F(FileAccess, FileSearchOnDisk)
{
    WriteText("b.tar", "");
    WriteText("A.TAR", "");
    WriteText("c.txt", "");
    fs::create_directories("sub/dir.tar");
    WriteText("sub/x.png", "");
    fs::create_directories("folder.tar");

    // The list is sorted, a folder whose name fits is included, and sub/dir.tar is not, since
    // subfolders are not searched.
    EXPECT_EQ(Core::FindFilesOnDisk("*.tar"), (std::vector<std::string>{"A.TAR", "b.tar", "folder.tar"}));
    EXPECT_EQ(Core::FindFilesOnDisk("*.tar", Core::FileAttributeFilter().withoutFolders()),
              (std::vector<std::string>{"A.TAR", "b.tar"}));
    // The folder part runs to the later separator, and is kept as written.
    EXPECT_EQ(Core::FindFilesOnDisk("sub\\..\\SUB/*.png"), (std::vector<std::string>{"sub\\..\\SUB/x.png"}));
    // A missing folder is an empty result, not an error.
    EXPECT_TRUE(Core::FindFilesOnDisk("missing/*.png").empty());
}

TEST_F(FileAccess, FindFilesListsDiskThenArchive)
{
    WriteText("textures/a.png", "");
    WriteBytes("pack.tar", MakeTar({{"textures/a.png", Bytes{1}, ""}, {"textures/b.png", Bytes{1}, ""}}));
    // A file that is both on the disk and in the archive is listed twice; the lists are joined
    // without removing duplicates.
    EXPECT_EQ(Core::FindFiles("textures/*.png"),
              (std::vector<std::string>{"textures/a.png", "textures/a.png", "textures/b.png"}));
}
