#include "Platform/Shell.h"

#include "Platform/Paths.h"
#include "Platform/Process.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace Platform {

namespace {

const char* const defaultLauncher = "xdg-open";

std::mutex launcherLock;
std::string launcher = defaultLauncher;

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool isWebLink(const std::string& target)
{
    std::size_t schemeLength = 0;
    if (startsWithNoCase(target, "http://"))
        schemeLength = 7;
    else if (startsWithNoCase(target, "https://"))
        schemeLength = 8;
    else
        return false;
    if (target.size() == schemeLength)
        return false;
    for (unsigned char c : target)
        if (c <= ' ' || c == 0x7F)
            return false;
    return true;
}

// The file's absolute path, so that a name starting with "-" can never be
// taken for an option of the launcher; "" when there is no such file.
std::string existingFile(const std::string& target)
{
    if (target.empty() || target.find('\0') != std::string::npos)
        return std::string();
    const std::string resolved = ResolveDataPath(target);
    if (!PathExists(resolved))
        return std::string();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(resolved, ec);
    return ec ? std::string() : absolute.lexically_normal().string();
}

} // namespace

bool IsWebAddress(const std::string& target) { return isWebLink(target); }

bool IsOpenableTarget(const std::string& target)
{
    return isWebLink(target) || !existingFile(target).empty();
}

namespace {

// What the launcher is handed for the target: the link, or the file's
// absolute path; "" when the target is refused.
std::string launcherArgument(const std::string& target)
{
    return isWebLink(target) ? target : existingFile(target);
}

std::string lastLine(const std::string& text)
{
    std::size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return std::string();
    const std::size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

} // namespace

bool ShellOpen(const std::string& target)
{
    const std::string argument = launcherArgument(target);
    if (argument.empty())
        return false;

    // The launcher may stay as long as the program it opened: it is reaped
    // whenever it ends rather than left a zombie or waited for.
    return StartProcessDetached(ShellLauncher(), {argument}, std::string());
}

bool ShellOpen(const std::string& target, std::function<void(const std::string& why)> onFailure)
{
    const std::string argument = launcherArgument(target);
    if (argument.empty())
        return false;
    const std::string program = ShellLauncher();
    return StartProcessWatched(program, {argument}, std::string(),
                               [program, onFailure = std::move(onFailure)](const ProcessEnd& end) {
                                   if (end.exitCode != 0 && onFailure)
                                       onFailure(ShellFailureText(program, end.exitCode, end.errorOutput));
                               });
}

std::string ShellFailureText(const std::string& launcher, int exitCode, const std::string& errorOutput)
{
    // The launcher's own exit codes (those of xdg-open) in words.
    std::string meaning;
    switch (exitCode) {
    case 1: meaning = "it was not called rightly"; break;
    case 2: meaning = "the file is not there"; break;
    case 3: meaning = "no program here opens it"; break;
    case 4: meaning = "the program that opens it failed"; break;
    default: meaning = exitCode > 128 ? "it was ended by a signal" : "it failed"; break;
    }
    std::string text = "\"" + launcher + "\" ended with " + std::to_string(exitCode) + " (" + meaning + ")";
    const std::string said = lastLine(errorOutput);
    if (!said.empty())
        text += ": " + said;
    return text;
}

void SetShellLauncher(const std::string& program)
{
    std::lock_guard<std::mutex> guard(launcherLock);
    launcher = program.empty() ? std::string(defaultLauncher) : program;
}

std::string ShellLauncher()
{
    std::lock_guard<std::mutex> guard(launcherLock);
    return launcher;
}

} // namespace Platform
