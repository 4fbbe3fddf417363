#pragma once
// Opening a link or a file with the program the desktop associates with it.
#include <functional>
#include <string>

namespace Platform {

// True for what may be handed to the desktop: links starting with "http://"
// or "https://" (scheme in any case, no blanks or control characters), and
// files or folders that exist (data paths are resolved first). Everything
// else, other schemes and shell text included, is refused.
bool IsOpenableTarget(const std::string& target);

// True for a link starting with "http://" or "https://" (scheme in any
// case) with something after it and no blanks or control characters.
bool IsWebAddress(const std::string& target);

// Opens an accepted target with the launcher ("xdg-open") by argument vector,
// without a shell and without waiting for it. False when the target is
// refused or the launcher cannot start; the caller logs.
bool ShellOpen(const std::string& target);

// The same, and when the launcher then reports that it could not open the
// target (it ends with an exit code other than 0, as it does on a machine
// without a desktop to hand it to), onFailure gets why in one line, on the
// thread that watched the launcher. Not called when ShellOpen is false.
bool ShellOpen(const std::string& target, std::function<void(const std::string& why)> onFailure);

// The line onFailure gets for a launcher's exit code and what it wrote to
// its standard error (its last line of text is kept).
std::string ShellFailureText(const std::string& launcher, int exitCode, const std::string& errorOutput);

// The program ShellOpen starts; tests point it to a recorder. "" restores
// "xdg-open".
void SetShellLauncher(const std::string& program);
std::string ShellLauncher();

} // namespace Platform
