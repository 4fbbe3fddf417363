/*
 * Runs real OpenGL contexts on small windows and checks drawing, frame pacing, sharing between
 * threads and the reported version. The drawing tests follow one order: open a window, make a
 * GLContext on it, then build a GLCalls, which loads its function pointers as it is constructed.
 * Each step is asserted before the next, since a later step is of no use without the earlier one.
 * The sharing test adds a second context on a hidden window and uses it from another thread.
 */
#include "Platform/GLContext.h"
#include "Platform/Window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

// The few entry points the tests need, loaded the way the render device
// loads all of its own.
struct GLCalls {
    using ClearColor = void (*)(GLfloat, GLfloat, GLfloat, GLfloat);
    using Clear = void (*)(GLbitfield);
    using ReadPixels = void (*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    using GetString = const GLubyte* (*)(GLenum);
    using GenTextures = void (*)(GLsizei, GLuint*);
    using BindTexture = void (*)(GLenum, GLuint);
    using IsTexture = GLboolean (*)(GLuint);
    using Finish = void (*)();
    using FenceSync = GLsync (*)(GLenum, GLbitfield);
    using ClientWaitSync = GLenum (*)(GLsync, GLbitfield, GLuint64);
    using DeleteSync = void (*)(GLsync);

    // The initialisers run when a GLCalls is constructed, and the tests do that only after a valid
    // context exists.
    ClearColor clearColor = load<ClearColor>("glClearColor");
    Clear clear = load<Clear>("glClear");
    ReadPixels readPixels = load<ReadPixels>("glReadPixels");
    GetString getString = load<GetString>("glGetString");
    GenTextures genTextures = load<GenTextures>("glGenTextures");
    BindTexture bindTexture = load<BindTexture>("glBindTexture");
    IsTexture isTexture = load<IsTexture>("glIsTexture");
    Finish finish = load<Finish>("glFinish");
    FenceSync fenceSync = load<FenceSync>("glFenceSync");
    ClientWaitSync clientWaitSync = load<ClientWaitSync>("glClientWaitSync");
    DeleteSync deleteSync = load<DeleteSync>("glDeleteSync");

    // F is the exact function pointer type, because the loader returns one generic type for every
    // name. A null result is stored as it is and found by complete().
    template <class F>
    static F load(const char* name)
    {
        return reinterpret_cast<F>(Platform::GetGLProcAddress(name));
    }
    // Has to be asserted before any of the pointers is used, since calling through a null one
    // would crash the whole test program.
    bool complete() const
    {
        return clearColor && clear && readPixels && getString && genTextures && bindTexture && isTexture && finish &&
               fenceSync && clientWaitSync && deleteSync;
    }
};

// Leaves openGL at its default. The tests that expect a context rely on that, and the one that
// expects none switches it off afterwards.
Platform::WindowDesc glWindow(int w, int h, bool visible = true)
{
    Platform::WindowDesc desc;
    desc.title = "GL";
    desc.width = w;
    desc.height = h;
    desc.visible = visible;
    return desc;
}

TEST(GLContext, ClearsToAColourAndReadsItBack)
{
    Platform::Window window(glWindow(64, 48));
    ASSERT_TRUE(window.isOpen()) << window.error();
    Platform::GLContext gl(window);
    ASSERT_TRUE(gl.isValid()) << gl.error();
    EXPECT_TRUE(gl.isCurrent());
    // Folds the version into one number, so 3.3 becomes 33 and 4.1 becomes 41.
    EXPECT_GE(gl.majorVersion() * 10 + gl.minorVersion(), 33);
    EXPECT_EQ(gl.drawableSize().width, 64);
    EXPECT_EQ(gl.drawableSize().height, 48);

    GLCalls calls;
    ASSERT_TRUE(calls.complete());
    ASSERT_NE(calls.getString(GL_VERSION), nullptr);

    struct Case {
        float r, g, b;
        unsigned char expected[4];
    };
    // 0.5 scales to 127.5 in an 8-bit channel and may be stored as 127 or 128, which is why the
    // comparison below allows a difference of 1.
    const Case cases[] = {
        {1.0f, 0.0f, 0.0f, {255, 0, 0, 255}},
        {0.0f, 0.5f, 1.0f, {0, 128, 255, 255}},
    };
    for (const Case& c : cases) {
        calls.clearColor(c.r, c.g, c.b, 1.0f);
        calls.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // These starting bytes match neither expected colour, so a read that writes nothing is
        // noticed.
        unsigned char px[4] = {1, 2, 3, 4};
        calls.readPixels(10, 20, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(px[i], c.expected[i], 1) << "channel " << i;
        // Presenting comes after the read because the content of the back buffer is undefined once
        // it has been swapped. It also makes the second colour run on a frame that follows a swap.
        gl.present();
    }
}

TEST(GLContext, VSyncCanBeAskedForWithoutHarm)
{
    Platform::Window window(glWindow(16, 16));
    ASSERT_TRUE(window.isOpen()) << window.error();
    Platform::GLContext gl(window);
    ASSERT_TRUE(gl.isValid()) << gl.error();
    // Headless drivers may refuse vsync; what they accept must read back.
    if (gl.setVSync(false)) {
        EXPECT_FALSE(gl.vsync());
    }
    // The two requests are independent: a driver may accept one and refuse the other, and a
    // refusal skips only its own check.
    if (gl.setVSync(true)) {
        EXPECT_TRUE(gl.vsync());
    }
    gl.present();
}

// A swap that waits for nothing (no vsync, an off-screen surface, a software
// device) must not let frames pile up in the device faster than it draws
// them: everything waiting on the device later would wait behind them. Once
// a present returns, the frame presented two before it has been drawn.
TEST(GLContext, APresentReturnsOnlyOnceTheFrameTwoBeforeIsDrawn)
{
    Platform::Window window(glWindow(1024, 768));
    ASSERT_TRUE(window.isOpen()) << window.error();
    Platform::GLContext gl(window);
    ASSERT_TRUE(gl.isValid()) << gl.error();
    // The result is ignored because a driver may refuse. What matters is that waiting for the
    // display should not do the pacing this test looks for.
    gl.setVSync(false);
    GLCalls calls;
    ASSERT_TRUE(calls.complete());

    // A fence after each frame's drawing, before its present.
    std::vector<GLsync> drawn;
    for (int frame = 0; frame < 40; ++frame) {
        calls.clearColor(float(frame % 2), 0.5f, 0.0f, 1.0f);
        calls.clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The fence is signalled once the device has finished all commands issued before it, which
        // here includes this frame's clear.
        drawn.push_back(calls.fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
        ASSERT_NE(drawn.back(), nullptr);
        gl.present();
        if (frame >= 2) {
            // A timeout of 0 only polls: the call returns at once and reports GL_TIMEOUT_EXPIRED
            // if the drawing is still pending. After the present of frame 5, for instance, the
            // fence of frame 3 must be done. Frames 0 and 1 have no frame two before them.
            EXPECT_NE(calls.clientWaitSync(drawn[frame - 2], 0, 0), GLenum(GL_TIMEOUT_EXPIRED)) << "frame " << frame;
        }
    }
    for (GLsync fence : drawn)
        calls.deleteSync(fence);
}

TEST(GLContext, WindowWithoutOpenGLGetsNoContext)
{
    Platform::WindowDesc desc = glWindow(16, 16);
    desc.openGL = false;
    Platform::Window window(desc);
    ASSERT_TRUE(window.isOpen()) << window.error();
    Platform::GLContext gl(window);
    EXPECT_FALSE(gl.isValid());
    // A refused context must still explain itself, and makeCurrent on it must report failure.
    EXPECT_FALSE(gl.error().empty());
    EXPECT_FALSE(gl.makeCurrent());
}

// A worker uploads through a context of its own on a hidden window; what it
// makes must be visible to the main context.
TEST(GLContext, SharedContextOnAWorkerSeesTheSameObjects)
{
    Platform::Window main(glWindow(32, 32));
    ASSERT_TRUE(main.isOpen()) << main.error();
    Platform::GLContext mainGl(main);
    ASSERT_TRUE(mainGl.isValid()) << mainGl.error();

    // A context needs a window to belong to, but nothing is drawn here, so one hidden pixel is
    // enough.
    Platform::Window hidden(glWindow(1, 1, false));
    ASSERT_TRUE(hidden.isOpen()) << hidden.error();
    Platform::GLContext workerGl(hidden, true);
    ASSERT_TRUE(workerGl.isValid()) << workerGl.error();
    EXPECT_TRUE(mainGl.isCurrent()) << "making a shared context must keep the caller's current";

    GLCalls calls;
    ASSERT_TRUE(calls.complete());
    GLuint texture = 0;
    // A plain bool is enough, as the worker writes it before it ends and this thread reads it only
    // after join.
    bool workerCurrent = false;
    std::thread worker([&] {
        // A context is current per thread, so this has to happen on the worker. The result is
        // carried out in a variable because an ASSERT in here would leave only the lambda, not the
        // test.
        workerCurrent = workerGl.makeCurrent();
        if (workerCurrent) {
            calls.genTextures(1, &texture);
            // glGenTextures merely reserves a name. glIsTexture answers true only after the name
            // has been bound for the first time.
            calls.bindTexture(GL_TEXTURE_2D, texture);
            // Waits until the commands are complete, so the main context does not look at the
            // texture too early.
            calls.finish();
        }
        // Lets go of the context before the thread ends, so that it is no longer current there
        // when workerGl is destroyed on the main thread.
        Platform::GLContext::releaseCurrent();
    });
    // Must come before the assertions below: a failing one returns from the test, and destroying a
    // thread that is still joinable terminates the program.
    worker.join();
    ASSERT_TRUE(workerCurrent) << workerGl.error();
    ASSERT_NE(texture, 0u);
    EXPECT_TRUE(calls.isTexture(texture));
}

TEST(GLContext, TheInstalledVersionIsThreeThreeOrLater)
{
    const unsigned version = Platform::InstalledGLVersion();
    // The major version is in the upper 16 bits and the minor in the lower, so packed values
    // compare in version order: 3.3 is 196611 and 4.0 is 262144.
    EXPECT_GE(version, (3u << 16) | 3u) << (version >> 16) << "." << (version & 0xFFFF);
}

} // namespace
