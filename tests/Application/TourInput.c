/* A Lua module that the end-to-end tour loads into the running game with
 * package.loadlib: it hands the game the mouse and the keys of a player, as
 * events in the game's own window event queue, so that the tour's clicks
 * take the same road through the window, the input state and the screen
 * as a player's.
 *
 *   local input = package.loadlib(PATH, "luaopen_tourinput")()
 *   input.move(x, y)      the mouse to (x, y) of the 1024 x 768 screen, y upward
 *   input.press(x, y)     the left button down there
 *   input.release(x, y)   and up
 *   input.key(code)       a key of SDL's key codes pressed and released
 */
#include <SDL.h>
#include <lauxlib.h>
#include <lua.h>

static void windowPixel(lua_State* L, int* x, int* y)
{
    int width = 1024, height = 768;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window)
        SDL_GetWindowSize(window, &width, &height);
    const double vx = luaL_checknumber(L, 1), vy = luaL_checknumber(L, 2);
    *x = (int)(vx * width / 1024.0);
    *y = (int)((height - 1) - vy * height / 768.0);
}

static int move(lua_State* L)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    windowPixel(L, &e.motion.x, &e.motion.y);
    SDL_PushEvent(&e);
    return 0;
}

static int button(lua_State* L, Uint32 type)
{
    SDL_Event e;
    SDL_zero(e);
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    windowPixel(L, &e.button.x, &e.button.y);
    SDL_PushEvent(&e);
    return 0;
}

static int press(lua_State* L) { return button(L, SDL_MOUSEBUTTONDOWN); }

static int release(lua_State* L) { return button(L, SDL_MOUSEBUTTONUP); }

static int key(lua_State* L)
{
    const SDL_Keycode code = (SDL_Keycode)luaL_checkinteger(L, 1);
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    return 0;
}

int luaopen_tourinput(lua_State* L)
{
    static const luaL_Reg functions[] = {
        {"move", move}, {"press", press}, {"release", release}, {"key", key}, {NULL, NULL}};
    luaL_newlib(L, functions);
    return 1;
}
