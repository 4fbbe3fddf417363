#pragma once
// An OpenGL 3.3 core context on a Window: make-current, present, vsync, and
// the entry-point loader the render device builds its function table with.
// The window must outlive the context.
#include "Platform/Window.h"

#include <memory>
#include <string>

namespace Platform {

class GLContext {
public:
    // Creates the context on the window. With shareWithCurrent the new
    // context shares textures and buffers with the one current on this
    // thread, and that one stays current afterwards (for a worker's upload
    // context); otherwise the new context is current on this thread.
    explicit GLContext(Window& window, bool shareWithCurrent = false);
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool isValid() const { return context != nullptr; }
    const std::string& error() const { return errorText; }

    // Makes the context current on the calling thread, on its window.
    bool makeCurrent();
    // Leaves the calling thread without a current context.
    static void releaseCurrent();
    bool isCurrent() const;

    // Shows the frame drawn into the back buffer. At most two frames are left
    // for the device to finish: a swap that does not wait (no vsync, an
    // off-screen surface, a software device) would otherwise let frames pile
    // up faster than they are drawn, and every later wait on the device (a
    // worker's upload fence, the context's own end) would wait behind them.
    void present();
    // Waits for the display's refresh when presenting; false when the
    // driver cannot do the asked thing.
    bool setVSync(bool on);
    bool vsync() const;

    // Size of the drawable in pixels (can differ from the client size on
    // high-density screens).
    WindowSize drawableSize() const;

    int majorVersion() const { return major; }
    int minorVersion() const { return minor; }

private:
    struct FrameFences;

    Window& window;
    void* context = nullptr;
    std::unique_ptr<FrameFences> frames;
    int major = 0;
    int minor = 0;
    std::string errorText;
};

// Address of an OpenGL function (core or extension) for the current
// context's driver; null when unknown.
void* GetGLProcAddress(const char* name);

// The OpenGL version this machine draws with, as (major << 16) | minor, found
// by making a 3.3 core context on a hidden window of its own and asking it;
// 0 when no such context can be made (no display, an older driver). Call it
// with no context current: the thread is left without one.
unsigned InstalledGLVersion();

// Sets the pixel-format and version requests a window needs before it is
// created for OpenGL (3.3 core, double buffer, 24-bit depth, 8-bit stencil,
// RGBA 8888). Window calls it; the render device need not.
void PrepareGLWindowAttributes();

} // namespace Platform
