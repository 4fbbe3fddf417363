#include "Platform/MessageBox.h"

#include "Platform/VideoSubsystem.h"
#include "Platform/Window.h"

#include <SDL.h>

#include <cstdio>

namespace Platform {

namespace {

void toStderr(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

Uint32 flagsFor(MessageBoxKind kind)
{
    switch (kind) {
    case MessageBoxKind::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageBoxKind::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageBoxKind::Error: break;
    }
    return SDL_MESSAGEBOX_ERROR;
}

} // namespace

bool ShowMessageBox(const std::string& title, const std::string& text, MessageBoxKind kind, const Window* parent)
{
    // The system's box would still try to reach a desktop from a headless
    // run (and wait there for a click nobody gives).
    if (VideoSubsystem::isHeadless()) {
        toStderr(title, text);
        return false;
    }
    SDL_Window* owner = parent ? static_cast<SDL_Window*>(parent->nativeHandle()) : nullptr;
    if (SDL_ShowSimpleMessageBox(flagsFor(kind), title.c_str(), text.c_str(), owner) != 0) {
        toStderr(title, text);
        return false;
    }
    return true;
}

} // namespace Platform
