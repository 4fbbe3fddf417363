#pragma once
// The system's own mouse pointers (arrow, hand, no-entry) and showing or
// hiding the pointer. The engine draws its picture cursor itself; these are
// what the user sees otherwise.
#include "Platform/VideoSubsystem.h"

namespace Platform {

enum class SystemCursor { Arrow, Hand, No };

class SystemCursors {
public:
    SystemCursors();
    ~SystemCursors();
    SystemCursors(const SystemCursors&) = delete;
    SystemCursors& operator=(const SystemCursors&) = delete;

    // False when the system has no such pointer (no display); the pointer
    // then stays as it was.
    bool has(SystemCursor which) const;
    bool set(SystemCursor which);

private:
    VideoSubsystem video;
    void* cursors[3] = {nullptr, nullptr, nullptr};
};

// Shows or hides the system pointer over our windows; one call decides,
// whatever earlier calls did. False when there is no video system.
bool ShowSystemCursor(bool show);
bool IsSystemCursorShown();

} // namespace Platform
