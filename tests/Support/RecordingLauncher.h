#pragma once
// The desktop's launcher replaced, while it lives, by a script that appends
// every target it is given to a file, one a line; opened() waits a little
// for the launcher to have run. For tests that check what a click opens.
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "Platform/ScratchFolder.h"
#include "Platform/Shell.h"
#include "Platform/Time.h"

class RecordingLauncher
{
public:
    RecordingLauncher() : record(scratch / "opened.txt")
    {
        const std::string script =
            scratch.write("recorder.sh", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + record + "\"\n");
        ::chmod(script.c_str(), 0755);
        Platform::SetShellLauncher(script);
    }
    ~RecordingLauncher() { Platform::SetShellLauncher(""); }
    RecordingLauncher(const RecordingLauncher&) = delete;
    RecordingLauncher& operator=(const RecordingLauncher&) = delete;

    // What was opened, once at least that many lines are there or after
    // three seconds; with 0 lines, after a short wait for a stray launch.
    std::string opened(std::size_t lines = 0) const
    {
        std::string text;
        const int tries = lines == 0 ? 20 : 300;
        for (int i = 0; i < tries; ++i) {
            text = testsupport::readFile(record);
            if (lines > 0 && std::size_t(std::count(text.begin(), text.end(), '\n')) >= lines)
                break;
            Platform::SleepMs(10);
        }
        return text;
    }

private:
    testsupport::ScratchFolder scratch;
    std::string record;
};
