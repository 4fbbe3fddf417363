#include "App/DesktopOpen.h"

#include <filesystem>
#include <system_error>

#include "Core/Log.h"
#include "Core/PlayerNotices.h"
#include "Core/ShownPath.h"
#include "Platform/Paths.h"
#include "Platform/Shell.h"

namespace {

void failed(const std::string& title, const std::string& target, const std::string& why)
{
    Core::LogError(title, "Cannot open " + target + ": " + why);
    // Each click on the thing answers again: the player asked each time.
    Core::TellPlayerAgain(WhereItIsText(target));
}

} // namespace

std::string WhereItIsText(const std::string& target)
{
    if (Platform::IsWebAddress(target))
        return "This page cannot be opened on this computer; its address is " + target;
    // Named under the game's or the player's folder, as the other boxes
    // name files: the machine's whole path means nothing to the player.
    std::error_code ec;
    const char* kind = std::filesystem::is_directory(Platform::ResolveDataPath(target), ec) ? "folder" : "file";
    return std::string("This ") + kind + " cannot be opened on this computer; it is " + Core::ShownPath(target);
}

bool OpenWithDesktop(const std::string& title, const std::string& target)
{
    const bool started = Platform::ShellOpen(
        target, [title, target](const std::string& why) { failed(title, target, why); });
    if (!started)
        failed(title, target, "the desktop's opener \"" + Platform::ShellLauncher() + "\" cannot be started");
    return started;
}
