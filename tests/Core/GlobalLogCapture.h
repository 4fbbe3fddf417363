#pragma once
// Points the program's global log at a file of the test's own, on a fixed
// clock, and hands out what was logged since the capture began.
#include "Core/Log.h"
#include "TempFolder.h"

#include <ctime>
#include <string>

inline std::tm FixedLogTime()
{
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2; // March
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    return t;
}

class GlobalLogCapture
{
public:
    GlobalLogCapture() : previous_(Core::globalLog.fileName())
    {
        Core::globalLog.setClock(&FixedLogTime);
        Core::globalLog.WriteHeader(folder_.file("log.htm"), true);
        start_ = ReadAll(folder_.file("log.htm")).size();
    }
    ~GlobalLogCapture()
    {
        Core::globalLog.setClock(nullptr);
        // The file goes with the capture: a log that had none before drops
        // its entries again, rather than trying the missing file each time.
        if (previous_.empty())
            Core::globalLog.WriteHeader("", false);
    }

    std::string logged() const { return ReadAll(folder_.file("log.htm")).substr(start_); }

    static std::size_t count(const std::string& haystack, const std::string& needle)
    {
        std::size_t n = 0;
        for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
            ++n;
        return n;
    }

private:
    std::string previous_;
    TempFolder folder_;
    std::size_t start_ = 0;
};
