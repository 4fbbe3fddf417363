/*
 * Loads three system pointers at construction and picks among them through one shared slot
 * mapping. The visibility functions at the end use SDL's global state and need no SystemCursors
 * object.
 */
#include "Platform/Cursor.h"

#include <SDL.h>

namespace Platform {

namespace {

int index(SystemCursor which)
{
    switch (which) {
    case SystemCursor::Arrow: return 0;
    case SystemCursor::Hand: return 1;
    case SystemCursor::No: return 2;
    }
    // A value outside the enum gets the arrow's slot, so the table index stays within 0 to 2.
    return 0;
}

} // namespace

SystemCursors::SystemCursors()
{
    // The table then stays all null, which makes has() and set() return false.
    if (!video.isUp())
        return;
    cursors[0] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    cursors[1] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    cursors[2] = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_NO);
}

SystemCursors::~SystemCursors()
{
    for (void* c : cursors)
        if (c)
            SDL_FreeCursor(static_cast<SDL_Cursor*>(c));
}

bool SystemCursors::has(SystemCursor which) const
{
    return cursors[index(which)] != nullptr;
}

bool SystemCursors::set(SystemCursor which)
{
    void* c = cursors[index(which)];
    if (!c)
        return false;
    SDL_SetCursor(static_cast<SDL_Cursor*>(c));
    return true;
}

bool ShowSystemCursor(bool show)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    return SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE) >= 0;
}

bool IsSystemCursorShown()
{
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

} // namespace Platform
