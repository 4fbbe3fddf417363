/*
 * Shows a message in SDL's modal box, wrapped to fit, or writes it unwrapped to stderr when
 * running headless or when SDL reports failure. Wrapping goes paragraph by paragraph, so existing
 * line breaks survive.
 */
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

// Appends one line of the text (no line break in it), broken as WrapForBox says.
void wrapLine(const std::string& line, std::size_t columns, std::string& out)
{
    std::size_t start = 0;
    while (line.size() - start > columns) {
        // The search includes the position just past a full line, so a word that ends exactly at
        // the limit still fits: "hello world" at 5 columns gives "hello" and "world". The space at
        // the cut is dropped.
        std::size_t cut = line.rfind(' ', start + columns);
        // No space after the line's first character: cutting at full width makes sure start moves
        // on. "abcdefgh" at 3 gives "abc", "def", "gh".
        if (cut == std::string::npos || cut <= start) {
            out += line.substr(start, columns) + "\n";
            start += columns;
            continue;
        }
        out += line.substr(start, cut - start) + "\n";
        start = cut + 1;
    }
    out += line.substr(start);
}

} // namespace

std::string WrapForBox(const std::string& text, std::size_t columns)
{
    // With a width of 0 the loop in wrapLine would never advance.
    if (columns == 0)
        return text;
    std::string out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        wrapLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start), columns, out);
        if (end == std::string::npos)
            return out;
        out += '\n';
        start = end + 1;
    }
}

bool ShowMessageBox(const std::string& title, const std::string& text, MessageBoxKind kind, const Window* parent)
{
    // The system's box would still try to reach a desktop from a headless
    // run (and wait there for a click nobody gives).
    if (VideoSubsystem::isHeadless()) {
        toStderr(title, text);
        return false;
    }
    // Without a parent window the box is shown with no owner.
    SDL_Window* owner = parent ? static_cast<SDL_Window*>(parent->nativeHandle()) : nullptr;
    if (SDL_ShowSimpleMessageBox(flagsFor(kind), title.c_str(), WrapForBox(text).c_str(), owner) != 0) {
        toStderr(title, text);
        return false;
    }
    return true;
}

} // namespace Platform
