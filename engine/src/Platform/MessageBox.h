#pragma once
// A modal message box for fatal start-up problems and the like. Without a
// display (or when the box cannot be shown) the text goes to stderr as
// "title: text"; the caller writes it to the log either way.
#include <cstddef>
#include <string>

namespace Platform {

class Window;

enum class MessageBoxKind { Error, Warning, Information };

// The text broken into lines of at most columns characters, at spaces (a
// word longer than a line is cut): the system's box shows each line as one
// row however wide, so a long sentence would run off the screen. Line
// breaks already there are kept.
std::string WrapForBox(const std::string& text, std::size_t columns = 72);

// True when the box was shown, false when the text went to stderr.
bool ShowMessageBox(const std::string& title, const std::string& text,
                    MessageBoxKind kind = MessageBoxKind::Error, const Window* parent = nullptr);

} // namespace Platform
