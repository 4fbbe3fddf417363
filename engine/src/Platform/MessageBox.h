#pragma once
// A modal message box for fatal start-up problems and the like. Without a
// display (or when the box cannot be shown) the text goes to stderr as
// "title: text"; the caller writes it to the log either way.
#include <string>

namespace Platform {

class Window;

enum class MessageBoxKind { Error, Warning, Information };

// True when the box was shown, false when the text went to stderr.
bool ShowMessageBox(const std::string& title, const std::string& text,
                    MessageBoxKind kind = MessageBoxKind::Error, const Window* parent = nullptr);

} // namespace Platform
