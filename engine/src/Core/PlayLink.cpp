/*
 * Takes a web link out of a small text file and hands it to the desktop at most once until the
 * flag is reset. The text goes through PlayLinkFromText, which accepts a link only when IsWebLink
 * does, and an empty string stands for no link from there on. The shared state is one atomic flag.
 */
#include "Core/PlayLink.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "Core/Log.h"
#include "Platform/Paths.h"
#include "Platform/Shell.h"

namespace Core {

namespace {

std::atomic<bool> linkRequested{false};

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool IsWebLink(const std::string& link)
{
    const std::string lower = Lower(link);
    const bool web = lower.compare(0, 7, "http://") == 0 || lower.compare(0, 8, "https://") == 0;
    return web && Platform::IsOpenableTarget(link);
}

} // namespace

std::string PlayLinkFromText(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = Trim(line);
        // The first "url=" line decides: if its link is refused the answer is empty, and neither
        // later lines nor the whole text are tried.
        if (Lower(line.substr(0, 4)) == "url=") {
            const std::string link = Trim(line.substr(4));
            return IsWebLink(link) ? link : std::string();
        }
    }
    const std::string whole = Trim(text);
    return IsWebLink(whole) ? whole : std::string();
}

std::string ReadPlayLink(const std::string& fileName)
{
    const std::string path = Platform::ResolveDataPath(fileName);
    if (!Platform::IsRegularFile(path))
        return std::string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return PlayLinkFromText(text.str());
}

bool OpenPlayLinkOnce(const std::string& fileName)
{
    // The exchange lets one of several threads through. It comes before the file is looked at, so
    // a failed attempt uses up the one try as well.
    if (linkRequested.exchange(true))
        return false;
    const std::string path = Platform::ResolveDataPath(fileName);
    if (!Platform::IsRegularFile(path))
        return false;
    const std::string link = ReadPlayLink(fileName);
    if (link.empty()) {
        LogError("Not a web link, not opened", fileName);
        return false;
    }
    if (!Platform::ShellOpen(link)) {
        LogError("Can't open", link);
        return false;
    }
    return true;
}

void ResetPlayLinkOnce() { linkRequested = false; }

} // namespace Core
