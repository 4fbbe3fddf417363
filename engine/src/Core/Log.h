#pragma once
// The program's one HTML log: every entry is appended to the file as a small
// bit of markup, opening and closing the file each time so the log stays
// complete up to the last entry even if the process dies.
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>

namespace Core {

class Log
{
public:
    // Supplies the broken-down local time for the entries' time stamps.
    using Clock = std::function<std::tm()>;

    Log();
    ~Log(); // appends the footer once a file has been named
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Names the file, empties it when truncate is set, then writes the header.
    void WriteHeader(const std::string& fileName, bool truncate);
    // Appends text verbatim, without a lock (header and footer).
    void WriteRaw(const std::string& text);
    // A plain entry without time stamp.
    void WriteLine(const std::string& text);
    // A time-stamped entry in the given HTML colour name.
    void WriteColored(const std::string& text, const std::string& colour);
    void Write(const std::string& text); // WriteColored with "Black"
    // A time-stamped entry with a bold red title.
    void WriteError(const std::string& title, const std::string& text);
    void Error(const std::string& text); // WriteError with "ERROR"
    // A time-stamped entry with a coloured, not bold, title.
    void WriteTagged(const std::string& title, const std::string& colour, const std::string& text);

    const std::string& fileName() const { return fileName_; }

    // Replaces the time source (tests pin the clock); an empty clock restores local time.
    void setClock(Clock clock);

private:
    std::string timeStamp() const;
    void writeEntry(const std::string& entry);
    void appendToFile(const std::string& text);
    // Tells standard error, once per named file, that entries are lost.
    void reportUnwritable(int error);

    std::FILE* file_ = nullptr;
    std::string fileName_;
    bool unwritableReported_ = false;
    std::recursive_mutex lock_;
    Clock clock_;
};

extern Log globalLog;

void LogError(const std::string& title, const std::string& text);
void LogError(const std::string& text);      // title "ERROR"
void LogErrorBang(const std::string& text);  // title "Error!"
void LogMessage(const std::string& text);    // a black entry

} // namespace Core
