/*
 * Fills the global table of OpenGL entry points through SDL, once unless a reload is asked for,
 * with loadLock guarding the loaded flag.
 */
#include "Platform/GLFunctions.h"

#include <SDL.h>

#include <mutex>

namespace Platform {

GLFunctions gl;

namespace {

std::mutex loadLock;
bool loaded = false;

} // namespace

bool loadGLFunctions(bool reload, std::string* missing)
{
    std::lock_guard<std::mutex> guard(loadLock);
    if (loaded && !reload)
        return true;
    // Filled aside, so an absent entry point leaves gl untouched. The loop-free macro visits every
    // name, and the report lists them together, as in "glGetError, glFinish".
    GLFunctions table;
    std::string absent;
#define ORCHAVEL_GL_LOAD(type, name)                                       \
    table.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!table.name)                                                       \
        absent += (absent.empty() ? "gl" : ", gl") + std::string(#name);
    ORCHAVEL_GL_FUNCTIONS(ORCHAVEL_GL_LOAD)
#undef ORCHAVEL_GL_LOAD
    if (!absent.empty()) {
        if (missing)
            *missing = absent;
        return false;
    }
    gl = table;
    loaded = true;
    return true;
}

bool glFunctionsLoaded()
{
    std::lock_guard<std::mutex> guard(loadLock);
    return loaded;
}

} // namespace Platform
