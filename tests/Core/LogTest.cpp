/*
 * Pins the HTML that Core::Log writes, byte for byte, and how a log behaves when its file cannot
 * be written or several threads share it. The LogFile fixture gives each test a fresh folder, and
 * open() gives a log with a fixed clock, so expected text can be put together from the header,
 * footer and stamp constants. Most checks read the file back with ReadAll. Where the footer is
 * part of the expectation, the log is destroyed first, because the footer ends the file. The last
 * test goes through the free functions and reads what GlobalLogCapture collected.
 */
#include "Core/Log.h"
#include "GlobalLogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

const std::string kHeader = "<Title>Log File</Title>"
                            "<Html> <Body BgColor = Cornsilk>"
                            "<B><Font Size = 3 Color = DarkBlue Face = Verdana>Log file</B><BR>";
const std::string kFooter = "</Font> </P> </Body> </Html>";
// Has to match the time FixedLogTime yields; day, month, hour, minute and second are padded to two
// digits.
const std::string kStamp = "<B><Font Size = 1 Color = DarkGreen Face = Verdana><05.03.2024 - 09:07:03> </Font></B>";

class LogFile : public ::testing::Test
{
protected:
    // The clock is replaced before anything is written, so entries carry kStamp. The caller owns
    // the log, and letting the pointer go is what finishes the file with its footer.
    std::unique_ptr<Core::Log> open(bool truncate)
    {
        auto log = std::make_unique<Core::Log>();
        log->setClock(&FixedLogTime);
        log->WriteHeader(path, truncate);
        return log;
    }

    // Declared before path, because members are initialised in this order and path is built from
    // folder.
    TempFolder folder;
    std::string path = folder.file("log.htm");
};

TEST_F(LogFile, EveryEntryKindIsWrittenByteForByte)
{
    {
        auto log = open(true);
        log->WriteLine("plain");
        log->Write("black");
        log->WriteColored("green", "Green");
        // Error(text) must look the same as WriteError with the title ERROR.
        log->Error("broken");
        log->WriteError("Title", "text");
        log->WriteTagged("Tag", "DarkBlue", "tagged");
        // Text goes in unescaped: the tags and the bare ampersand must come back exactly as given.
        log->WriteLine("<b>a & b</b>");
    }
    // The stamp stands in front of each entry except the two made by WriteLine. The footer is
    // present because the log was destroyed at the end of the scope above.
    const std::string expected =
        kHeader + "<Font Size = 1 Color = Black Face = Verdana>plain</Font><BR>" +
        kStamp + "<Font Size = 1 Color = Black Face = Verdana>black</Font><BR>" +
        kStamp + "<Font Size = 1 Color = Green Face = Verdana>green</Font><BR>" +
        kStamp + "<B><Font Size = 1 Color = Red Face = Verdana>ERROR : </B></Font>" +
        "<Font Size = 1 Color = Black Face = Verdana>broken</Font><BR>" +
        kStamp + "<B><Font Size = 1 Color = Red Face = Verdana>Title : </B></Font>" +
        "<Font Size = 1 Color = Black Face = Verdana>text</Font><BR>" +
        kStamp + "<Font Size = 1 Color = DarkBlue Face = Verdana>Tag : </Font>" +
        "<Font Size = 1 Color = Black Face = Verdana>tagged</Font><BR>" +
        "<Font Size = 1 Color = Black Face = Verdana><b>a & b</b></Font><BR>" + kFooter;
    EXPECT_EQ(ReadAll(path), expected);
}

TEST_F(LogFile, TruncateDecidesWhetherEarlierRunsAreKept)
{
    // The temporary pointer dies at the end of each statement, so the first log has written its
    // footer before the second one opens the same file.
    open(true)->WriteLine("first run");
    open(false)->WriteLine("second run");
    const std::string line1 = "<Font Size = 1 Color = Black Face = Verdana>first run</Font><BR>";
    const std::string line2 = "<Font Size = 1 Color = Black Face = Verdana>second run</Font><BR>";
    // Without truncation the first run stays whole, and a second header follows its footer.
    EXPECT_EQ(ReadAll(path), kHeader + line1 + kFooter + kHeader + line2 + kFooter);

    open(true)->WriteLine("second run");
    EXPECT_EQ(ReadAll(path), kHeader + line2 + kFooter);
}

TEST_F(LogFile, EntriesBeforeTheHeaderOrIntoAMissingFolderAreDropped)
{
    {
        Core::Log unnamed;
        unnamed.Write("nowhere to go");
    } // no file named: no footer either
    EXPECT_FALSE(std::filesystem::exists(path));

    Core::Log log;
    // This header and the entry after it have nowhere to go, yet the same object must work again
    // once it is given a usable path.
    log.WriteHeader(folder.file("no/such/folder/log.htm"), true);
    log.Write("dropped");
    // No file exists at path yet, so opening without truncation must also create it.
    log.WriteHeader(path, false);
    log.Write("kept");
    // The log is still alive here, so an entry has to be readable from the file before the
    // destructor runs.
    EXPECT_NE(ReadAll(path).find("kept"), std::string::npos);
}

TEST_F(LogFile, AnUnwritableLogSaysSoOnceOnStandardErrorAndWhere)
{
    // A missing folder, and a folder where the file should be (which no
    // rights make writable).
    const std::string missing = folder.file("no/such/folder/log.htm");
    const std::string isFolder = folder.file("taken");
    std::filesystem::create_directories(isFolder);
    for (const std::string& unwritable : {missing, isFolder}) {
        Core::Log log;
        // Capturing starts before WriteHeader, so the message is counted whichever of the three
        // calls prints it.
        testing::internal::CaptureStderr();
        log.WriteHeader(unwritable, true);
        log.Write("lost");
        log.Error("lost too");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GlobalLogCapture::count(said, "cannot be written"), 1u) << said;
        EXPECT_NE(said.find(unwritable), std::string::npos) << said;

        // A writable file is quiet; naming an unwritable one again says so again.
        testing::internal::CaptureStderr();
        // Truncating makes sure that the text found below was written in this pass of the loop and
        // is not left over from the one before.
        log.WriteHeader(path, true);
        log.Write("kept");
        log.WriteHeader(unwritable, true);
        log.Write("lost");
        const std::string again = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GlobalLogCapture::count(again, "cannot be written"), 1u) << again;
        EXPECT_NE(ReadAll(path).find("kept"), std::string::npos);
    }
}

TEST_F(LogFile, EntriesFromSeveralThreadsStayWhole)
{
    auto log = open(true);
    const int threads = 4, perThread = 50;
    std::vector<std::thread> workers;
    // t is captured by value because the loop changes it while threads run. The other locals are
    // captured by reference, which holds because all threads are joined before those locals go
    // away.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                log->WriteTagged("T" + std::to_string(t), "Blue", "entry " + std::to_string(1000 + i));
        });
    for (auto& w : workers)
        w.join();

    const std::string content = ReadAll(path);
    // The log is still open, so no footer is counted.
    std::size_t expectedSize = kHeader.size();
    for (int t = 0; t < threads; ++t)
        for (int i = 0; i < perThread; ++i) {
            const std::string entry = kStamp + "<Font Size = 1 Color = Blue Face = Verdana>T" + std::to_string(t) +
                                      " : </Font><Font Size = 1 Color = Black Face = Verdana>entry " +
                                      std::to_string(1000 + i) + "</Font><BR>";
            // One match for each of the 200 entries shows that none was lost, torn or doubled; the
            // size check below then rules out stray bytes between them.
            EXPECT_EQ(GlobalLogCapture::count(content, entry), 1u) << entry;
            expectedSize += entry.size();
        }
    EXPECT_EQ(content.size(), expectedSize);
}

// No clock is set, so the stamp's value is unknown and only its shape can be checked.
TEST_F(LogFile, DefaultClockStampsLocalTime)
{
    Core::Log log;
    log.WriteHeader(path, true);
    log.Write("now");
    const std::string content = ReadAll(path).substr(kHeader.size());
    const std::string prefix = "<B><Font Size = 1 Color = DarkGreen Face = Verdana><";
    ASSERT_EQ(content.compare(0, prefix.size(), prefix), 0);
    // "dd.mm.yyyy - hh:mm:ss> "
    const std::string stamp = content.substr(prefix.size(), 23);
    EXPECT_EQ(stamp[2], '.');
    EXPECT_EQ(stamp[5], '.');
    EXPECT_EQ(stamp.substr(10, 3), " - ");
    EXPECT_EQ(stamp.substr(21, 2), "> ");
}

TEST(GlobalLog, FreeFunctionsWriteToTheGlobalLog)
{
    GlobalLogCapture capture;
    Core::LogError("Title", "a");
    Core::LogError("b");
    Core::LogErrorBang("c");
    Core::LogMessage("d");
    const std::string black = "<Font Size = 1 Color = Black Face = Verdana>";
    const std::string red = "<B><Font Size = 1 Color = Red Face = Verdana>";
    // The capture returns bare entries, without header or footer, and they carry the fixed stamp.
    // LogMessage must come out like Write, and LogError with one argument like Error.
    EXPECT_EQ(capture.logged(),
              kStamp + red + "Title : </B></Font>" + black + "a</Font><BR>" +
              kStamp + red + "ERROR : </B></Font>" + black + "b</Font><BR>" +
              kStamp + red + "Error! : </B></Font>" + black + "c</Font><BR>" +
              kStamp + black + "d</Font><BR>");
}

} // namespace
