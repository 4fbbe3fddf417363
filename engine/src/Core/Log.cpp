/*
 * Turns log calls into HTML fragments and appends them to the named file. The entry methods take
 * the lock, build their fragment and hand it through writeEntry to appendToFile, the one place
 * that touches the file's contents after truncation. WriteHeader has to run before the first entry
 * that should be kept. The free functions at the end forward to globalLog.
 */
#include "Core/Log.h"

#include "Platform/Time.h"

#include <cerrno>
#include <cstring>

namespace Core {

namespace {

const char* const kBlackFont = "<Font Size = 1 Color = Black Face = Verdana>";

} // namespace

Log::Log() = default;

Log::~Log()
{
    if (!fileName_.empty())
        WriteRaw("</Font> </P> </Body> </Html>");
}

void Log::setClock(Clock clock)
{
    // Keeps the clock from being replaced while another thread's entry is calling it in timeStamp.
    std::lock_guard<std::recursive_mutex> guard(lock_);
    clock_ = std::move(clock);
}

void Log::WriteHeader(const std::string& fileName, bool truncate)
{
    fileName_ = fileName;
    // The new file gets its own report, even if the previous one had already failed.
    unwritableReported_ = false;
    if (truncate) {
        // Opening with "w" does the emptying. A failure is passed over here because the WriteRaw
        // calls below open the same file and report it.
        if (std::FILE* f = std::fopen(fileName_.c_str(), "w"))
            std::fclose(f);
    }
    WriteRaw("<Title>Log File</Title>");
    WriteRaw("<Html> <Body BgColor = Cornsilk>");
    WriteRaw("<B><Font Size = 3 Color = DarkBlue Face = Verdana>Log file</B><BR>");
}

void Log::appendToFile(const std::string& text)
{
    // Before a file is named every entry is dropped.
    if (fileName_.empty())
        return;
    file_ = std::fopen(fileName_.c_str(), "a+");
    if (!file_) {
        // The entry is dropped and later entries try again; standard error
        // hears of it once, so a failure that the log should show is not lost
        // without a trace.
        reportUnwritable(errno);
        return;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // Saved before fclose, which may overwrite errno.
    const int error = errno;
    // Buffered text may reach the disk only at the close, so a full disk can first show here. The
    // close stands first in the condition so that it also runs after a failed write.
    if (std::fclose(file_) != 0 || !written)
        reportUnwritable(written ? errno : error);
    file_ = nullptr;
}

void Log::reportUnwritable(int error)
{
    if (unwritableReported_)
        return;
    unwritableReported_ = true;
    std::fprintf(stderr, "The log file %s cannot be written (%s); its entries are lost.\n", fileName_.c_str(),
                 std::strerror(error));
}

void Log::WriteRaw(const std::string& text)
{
    appendToFile(text);
}

std::string Log::timeStamp() const
{
    const std::tm now = clock_ ? clock_() : Platform::LocalTime();
    char buffer[64];
    // With a four-digit year the stamp takes 24 characters, as in "<05.03.2024 - 14:07:09> ", well
    // within the buffer. The returned count excludes the terminator, so exactly the text is
    // appended.
    const std::size_t n = std::strftime(buffer, sizeof buffer, "<%d.%m.%Y - %H:%M:%S> ", &now);
    std::string out = "<B><Font Size = 1 Color = DarkGreen Face = Verdana>";
    out.append(buffer, n);
    out += "</Font></B>";
    return out;
}

void Log::writeEntry(const std::string& entry)
{
    // Built whole before the file is opened, so one write carries the entry.
    appendToFile(entry);
}

void Log::WriteLine(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    writeEntry(kBlackFont + text + "</Font><BR>");
}

void Log::WriteColored(const std::string& text, const std::string& colour)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Stamp and write happen under one lock, so entries from several threads reach the file in the
    // order they were stamped.
    writeEntry(timeStamp() + "<Font Size = 1 Color = " + colour + " Face = Verdana>" + text + "</Font><BR>");
}

void Log::Write(const std::string& text)
{
    WriteColored(text, "Black");
}

void Log::WriteError(const std::string& title, const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    writeEntry(timeStamp() + "<B><Font Size = 1 Color = Red Face = Verdana>" + title + " : " + "</B></Font>" +
               kBlackFont + text + "</Font><BR>");
}

void Log::Error(const std::string& text)
{
    WriteError("ERROR", text);
}

void Log::WriteTagged(const std::string& title, const std::string& colour, const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    writeEntry(timeStamp() + "<Font Size = 1 Color = " + colour + " Face = Verdana>" + title + " : " + "</Font>" +
               kBlackFont + text + "</Font><BR>");
}

void LogError(const std::string& title, const std::string& text)
{
    globalLog.WriteError(title, text);
}

void LogError(const std::string& text)
{
    globalLog.WriteError("ERROR", text);
}

// Differs from LogError only in the title, which tells the two kinds of report apart in the log.
void LogErrorBang(const std::string& text)
{
    globalLog.WriteError("Error!", text);
}

void LogMessage(const std::string& text)
{
    globalLog.Write(text);
}

} // namespace Core
