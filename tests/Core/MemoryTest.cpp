/*
 * Checks the byte format that MemoryWriter produces and MemoryReader takes back, the reader's
 * conduct on damaged input, and saving and loading files. Ints and floats take four little-endian
 * bytes, bools and single bytes take one, and a string is a four-byte length followed by that many
 * bytes. Items carry no type marks, so they must be read in the order they were written. Failure
 * is sticky: after one read that cannot be served, later reads give zero values and the position
 * stays within the data.
 */
#include "Core/MemoryReader.h"
#include "Core/MemoryWriter.h"
#include "GlobalLogCapture.h"
#include "Support/PackedDataFolder.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Bytes = std::vector<unsigned char>;

TEST(MemoryWriter, EncodesLittleEndianItems)
{
    Core::MemoryWriter w;
    EXPECT_TRUE(w.isEmpty());
    w.WriteInt(0x01020304);
    w.WriteInt(-2);
    w.WriteFloat(1.0f);
    w.WriteBool(true);
    w.WriteBool(false);
    w.WriteByte(0xAB);
    w.WriteString("hi");
    w.WriteString(std::string("a\0bc", 4));
    EXPECT_FALSE(w.isEmpty());
    // -2 is FE FF FF FF and 1.0f is 00 00 80 3F. The last string keeps its length of 4, but its
    // text is copied only up to the zero byte and the rest is filled with zeros: a 0 0 0, not a 0
    // b c.
    const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0x01, 0x00, 0xAB,
                            0x02, 0x00, 0x00, 0x00, 'h',  'i',  0x04, 0x00, 0x00, 0x00, 'a',  0x00, 0x00, 0x00};
    EXPECT_EQ(w.data(), expected);
}

TEST(MemoryReader, ReadsBackWhatTheWriterWrote)
{
    Core::MemoryWriter w;
    w.WriteInt(-123456789);
    w.WriteFloat(-3.25f);
    w.WriteBool(true);
    w.WriteString("");
    w.WriteString("caf\xC3\xA9 \xE2\x82\xAC");
    w.WriteString(std::string("ab\0cd", 5));
    w.WriteByte(7);

    Core::MemoryReader r(w.data());
    EXPECT_EQ(r.ReadInt(), -123456789);
    EXPECT_FLOAT_EQ(r.ReadFloat(), -3.25f);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadString(), "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(r.ReadString(), "ab") << "ends at the zero byte";
    EXPECT_EQ(r.ReadByte(), 7) << "but the position moved past all five bytes";
    EXPECT_FALSE(r.failed());
    // Reaching the end without a failure shows that the reads used up exactly the bytes written.
    EXPECT_EQ(r.position(), static_cast<int>(w.data().size()));

    // The writer stores true as 1, but the reader must accept another nonzero byte, such as 0x7F,
    // as true.
    Core::MemoryReader anyNonZero(Bytes{0x7F, 0x00});
    EXPECT_TRUE(anyNonZero.ReadBool());
    EXPECT_FALSE(anyNonZero.ReadBool());
}

TEST(MemoryReader, ShortOrCorruptDataFailsCleanly)
{
    struct Case { const char* what; Bytes data; };
    // Lengths are little-endian: 10 0 0 0 promises ten bytes where two follow, four FF bytes make
    // -1, and FF FF FF 7F makes 2147483647, which would overflow an int if a position were added
    // to it.
    const Case cases[] = {
        {"int from three bytes", {1, 2, 3}},
        {"string longer than the data", {10, 0, 0, 0, 'a', 'b'}},
        {"negative string length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
        {"huge string length", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
        {"length cut short", {5, 0}},
        {"nothing at all", {}},
    };
    for (const Case& c : cases) {
        GlobalLogCapture log;
        Core::MemoryReader r(c.data);
        // Only the first case is three bytes long, so the size tells which read has to fail.
        const bool stringCase = c.data.size() != 3;
        if (stringCase)
            EXPECT_EQ(r.ReadString(), "") << c.what;
        else
            EXPECT_EQ(r.ReadInt(), 0) << c.what;
        EXPECT_TRUE(r.failed()) << c.what;
        // Once failed, everything reads as zero, even bytes that are there.
        EXPECT_EQ(r.ReadByte(), 0) << c.what;
        EXPECT_FALSE(r.ReadBool()) << c.what;
        EXPECT_FLOAT_EQ(r.ReadFloat(), 0.0f) << c.what;
        EXPECT_LE(r.position(), static_cast<int>(c.data.size())) << c.what;
        // Several reads came up empty, but a reader reports its failure only once.
        EXPECT_EQ(GlobalLogCapture::count(log.logged(), "MemoryReader : "), 1u) << c.what;
    }
}

TEST(MemoryReader, TruncatedAndRandomBuffersNeverReadOutside)
{
    Core::MemoryWriter w;
    w.WriteInt(3);
    w.WriteString("first");
    w.WriteFloat(0.5f);
    w.WriteString("second entry");
    w.WriteBool(true);
    // 34 bytes: 4 for the int, 9 for the first string, 4 for the float, 16 for the second string
    // and 1 for the bool.
    const Bytes full = w.data();
    auto readAll = [](Core::MemoryReader& r) {
        r.ReadInt();
        r.ReadString();
        r.ReadFloat();
        r.ReadString();
        r.ReadBool();
    };
    // The bound includes the full size, so the uncut buffer is the one prefix that must not fail;
    // with 33 bytes only the final bool is missing, and that is enough.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        Core::MemoryReader r(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
        readAll(r);
        EXPECT_EQ(r.failed(), n < full.size()) << "prefix of " << n << " bytes";
        EXPECT_LE(r.position(), static_cast<int>(n));
    }

    // The fixed seed makes a failing round come up again on the next run.
    std::mt19937 gen(20240305);
    for (int round = 0; round < 3000; ++round) {
        // Between 0 and 47 bytes, so a buffer may be empty.
        Bytes data(gen() % 48);
        for (auto& b : data)
            b = static_cast<unsigned char>(gen());
        Core::MemoryReader r(data);
        for (int i = 0; i < 12; ++i) {
            switch (gen() % 5) {
            case 0: r.ReadByte(); break;
            case 1: r.ReadInt(); break;
            case 2: r.ReadFloat(); break;
            case 3: r.ReadBool(); break;
            default: EXPECT_LE(r.ReadString().size(), data.size()); break;
            }
            ASSERT_LE(r.position(), static_cast<int>(data.size()));
            ASSERT_GE(r.position(), 0);
        }
    }
}

TEST(MemoryFiles, SaveAndLoadRoundTrip)
{
    TempFolder folder;
    Core::MemoryWriter w;
    w.WriteString("saved");
    ASSERT_TRUE(w.SaveToFile(folder.file("data.bin")));
    // The file is the bare buffer: length 5 in four bytes, then five letters. The explicit 9 is
    // needed because the literal contains zeros.
    EXPECT_EQ(ReadAll(folder.file("data.bin")), std::string("\x05\0\0\0saved", 9));
    EXPECT_FALSE(w.SaveToFile(folder.file("missing/folder/data.bin")));

    Core::MemoryWriter empty;
    ASSERT_TRUE(empty.SaveToFile(folder.file("empty.bin")));
    EXPECT_EQ(ReadAll(folder.file("empty.bin")), "");

    Core::MemoryReader r(Bytes{9});
    EXPECT_FALSE(r.LoadFile(folder.file("nothing.bin")));
    // An empty buffer can be saved but not loaded back: a file without bytes counts as a failed
    // load, like a missing one.
    EXPECT_FALSE(r.LoadFile(folder.file("empty.bin")));
    EXPECT_EQ(r.data(), Bytes{9}) << "failed loads keep the data";
    ASSERT_TRUE(r.LoadFile(folder.file("data.bin")));
    EXPECT_EQ(r.ReadString(), "saved");
}

TEST(MemoryFiles, LoadTakesTheArchivesCopyThenTheLanguageFoldersThenTheFile)
{
    PackedDataFolder data;
    // Both packed names also exist on disk with other contents, so the loaded text tells which
    // source won.
    data.writeTar("data.tar", {TarText("packed.bin", "archive"), TarText("empty.bin", "")});
    data.write("packed.bin", "disk");
    data.write("empty.bin", "disk");
    data.write("history.bin", "plain");
    data.write("de/history.bin", "german");
    Core::localeSettings.setFolder("de/");

    const auto text = [](const Core::MemoryReader& r) { return std::string(r.data().begin(), r.data().end()); };
    Core::MemoryReader r(Bytes{'9'});
    // The archive's empty copy ends the search; the disk copy must not be used as a fallback.
    EXPECT_FALSE(r.LoadFile("empty.bin")) << "an empty member is an empty file";
    EXPECT_EQ(text(r), "9");
    // The capital P must still find packed.bin in the archive.
    ASSERT_TRUE(r.LoadFile("Packed.bin"));
    EXPECT_EQ(text(r), "archive");
    ASSERT_TRUE(r.LoadFile("history.bin"));
    EXPECT_EQ(text(r), "german");
}

} // namespace
