/*
 * Creates an OpenGL 3.3 core context for an SDL window, makes it current, presents frames and
 * limits how far the device may lag behind. A failed constructor leaves the context null and a
 * reason in errorText, and the other methods test for that null before they use it. Each present
 * swaps first and then goes through the fences, which are touched only while this context is
 * current. The version probe at the end runs the same class on a hidden window.
 */
#include "Platform/GLContext.h"

#include <SDL.h>
#include <GL/glcorearb.h>

namespace Platform {

namespace {

// Frames presented that the device may still be drawing.
constexpr int kFramesInFlight = 2;
// A frame the device never finishes must not stop the program for good.
constexpr GLuint64 kFrameWaitNs = 1000000000ull;

} // namespace

// One fence per frame in flight, the oldest waited for before its slot is
// used again; the entry points are loaded on the first present, when the
// context is current.
struct GLContext::FrameFences {
    PFNGLFENCESYNCPROC fenceSync = nullptr;
    PFNGLCLIENTWAITSYNCPROC clientWaitSync = nullptr;
    PFNGLDELETESYNCPROC deleteSync = nullptr;
    bool loaded = false;
    GLsync pending[kFramesInFlight] = {};
    int next = 0;

    bool load()
    {
        if (!loaded) {
            // Set before the lookups, so a driver without these entry points is asked once; after
            // that framePresented returns early and frames go unthrottled.
            loaded = true;
            fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
            clientWaitSync = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
            deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
        }
        return fenceSync && clientWaitSync && deleteSync;
    }
    // After a swap: waits for the frame presented kFramesInFlight swaps ago,
    // then marks the end of this one.
    void framePresented()
    {
        if (!load())
            return;
        // With two slots, the first two presents find theirs empty; the third returns to slot 0
        // and waits for the fence of the first.
        GLsync& slot = pending[next];
        if (slot) {
            // The flush bit submits the pending commands, the fence included; without it the wait
            // could last until the timeout. The result is not examined: finished or timed out, the
            // fence is deleted and its slot reused.
            clientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNs);
            deleteSync(slot);
        }
        slot = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        next = (next + 1) % kFramesInFlight;
    }
    void release()
    {
        for (GLsync& fence : pending) {
            if (fence && deleteSync)
                deleteSync(fence);
            // Nulling the slot keeps a later call from deleting the same fence twice.
            fence = nullptr;
        }
    }
};

// SDL reads the buffer sizes when a window is created and the version and profile when a context
// is created, so these must be set before either step.
void PrepareGLWindowAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

GLContext::GLContext(Window& w, bool shareWithCurrent) : window(w)
{
    SDL_Window* native = static_cast<SDL_Window*>(window.nativeHandle());
    if (!native) {
        errorText = "Cannot create an OpenGL context: the window does not exist";
        return;
    }
    if (!(SDL_GetWindowFlags(native) & SDL_WINDOW_OPENGL)) {
        errorText = "Cannot create an OpenGL context: the window was not made for OpenGL";
        return;
    }

    // Remembered before creation, because SDL makes a new context current at once.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previous = SDL_GL_GetCurrentContext();
    const bool share = shareWithCurrent && previous != nullptr;

    PrepareGLWindowAttributes();
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, share ? 1 : 0);
    context = SDL_GL_CreateContext(native);
    // The attribute is global to SDL; left at 1, it would make contexts created later share as
    // well.
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    if (!context) {
        errorText = std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return;
    }
    // Made only once the context exists, so a non-null context implies non-null frames; the
    // destructor and present() rely on that.
    frames = std::make_unique<FrameFences>();
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    // Only a sharing context hands the thread back to the previous one. Otherwise the new context
    // stays current when the constructor returns.
    if (share)
        SDL_GL_MakeCurrent(previousWindow, previous);
}

GLContext::~GLContext()
{
    if (!context)
        return;
    // Fences can be deleted only through their own context, so they go first, while it is still
    // current; then it is detached and deleted.
    if (isCurrent()) {
        frames->release();
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window.nativeHandle()), nullptr);
    }
    SDL_GL_DeleteContext(context);
}

bool GLContext::makeCurrent()
{
    if (!context)
        return false;
    if (SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window.nativeHandle()), context) != 0) {
        errorText = std::string("Cannot make the OpenGL context current: ") + SDL_GetError();
        return false;
    }
    return true;
}

// Detaches whichever context is current on this thread, not one particular object's.
void GLContext::releaseCurrent()
{
    if (SDL_GL_GetCurrentContext())
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
}

bool GLContext::isCurrent() const
{
    return context && SDL_GL_GetCurrentContext() == context;
}

void GLContext::present()
{
    if (!context)
        return;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window.nativeHandle()));
    // The fences belong to this context's command stream.
    if (isCurrent())
        frames->framePresented();
}

bool GLContext::setVSync(bool on)
{
    // The interval belongs to whichever context is current.
    if (!isCurrent() && !makeCurrent())
        return false;
    return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

bool GLContext::vsync() const
{
    return context && SDL_GL_GetSwapInterval() != 0;
}

WindowSize GLContext::drawableSize() const
{
    WindowSize size;
    if (context)
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window.nativeHandle()), &size.width, &size.height);
    return size;
}

unsigned InstalledGLVersion()
{
    Window window(HiddenContextWindow("probe"));
    if (!window.isOpen())
        return 0;
    // Declared after the window, so it is destroyed before the window it refers to.
    GLContext context(window);
    if (!context.isValid())
        return 0;
    // What the driver made, not what was asked for.
    auto getIntegerv = reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress("glGetIntegerv"));
    GLint major = 0, minor = 0;
    if (getIntegerv) {
        getIntegerv(GL_MAJOR_VERSION, &major);
        getIntegerv(GL_MINOR_VERSION, &minor);
    }
    GLContext::releaseCurrent();
    if (major <= 0)
        return 0;
    // Major goes in the high 16 bits and minor in the low 16, so 4.6 gives 0x00040006 and versions
    // compare as plain numbers; 0 means no usable context.
    return (static_cast<unsigned>(major) << 16) | static_cast<unsigned>(minor & 0xFFFF);
}

void* GetGLProcAddress(const char* name)
{
    if (!name)
        return nullptr;
    return SDL_GL_GetProcAddress(name);
}

} // namespace Platform
