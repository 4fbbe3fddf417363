/*
 * Sets the device up on the context current on this thread, takes it down again, and handles the
 * calls that concern a whole surface: viewport, scissor, clear, read-back and present. init sets
 * ready_ last, and shutdown, the queries, clear and read-back give up while it is unset. Calls
 * that change or read the surface flush the quads kept back first, so those are still drawn under
 * the state they were gathered in. Callers count rows from the top; the back buffer needs them
 * turned by surfaceH_, a bound target does not.
 */
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLShaderProgram.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace Platform {

bool GLDevice::loadEntryPoints(std::string* error) { return loadEntryPoints(error, false); }

bool GLDevice::loadEntryPoints(std::string* error, bool reload)
{
    std::string missing;
    if (loadGLFunctions(reload, &missing))
        return true;
    if (error)
        *error = "missing OpenGL entry points: " + missing;
    return false;
}

// Nothing is freed here, so the owner has to call shutdown while the context is still current to
// release the objects earlier than the context does.
GLDevice::~GLDevice()
{
    // The context may already be gone at exit; objects die with it.
}

bool GLDevice::init()
{
    // Cleared first, so a repeated init that fails leaves the device unusable instead of half set
    // up on the old objects.
    ready_ = false;
    if (!SDL_GL_GetCurrentContext()) {
        error_ = "no current OpenGL context";
        return false;
    }
    // The window library may have unloaded and loaded the driver again since
    // the last device (a window closed and a new one opened): load afresh.
    if (!loadEntryPoints(&error_, true))
        return false;
    GLint major = 0, minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    // 3.3 gives 33 and passes, 4.0 gives 40, 3.2 gives 32 and is refused. A context too old to
    // know these two queries leaves both at 0 and is refused as well.
    if (major * 10 + minor < 33) {
        error_ = "OpenGL 3.3 is required, the context offers " + std::to_string(major) + "." + std::to_string(minor);
        return false;
    }
    programs_.forget();
    pending_.quads = 0; // kept back by a device that is gone
    GLShaderProgram::loadEntryPoints(true);
    s3tc_ = false;
    GLint extensions = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    // A core context lists its extensions one name at a time, not in one string; the loop ends at
    // the first match.
    for (GLint i = 0; i < extensions && !s3tc_; ++i) {
        const GLubyte* name = gl.GetStringi(GL_EXTENSIONS, GLuint(i));
        s3tc_ = name && std::strcmp(reinterpret_cast<const char*>(name), "GL_EXT_texture_compression_s3tc") == 0;
    }
    // Drivers without the block formats exist; this runs their path anywhere.
    if (const char* off = std::getenv("ORCHAVEL_NO_BLOCK_COMPRESSION"))
        if (std::strcmp(off, "1") == 0)
            s3tc_ = false;
    for (auto& k : unitKinds_)
        k = GLTextureKind::Flat;
    clipDistances_ = -1;
    currentProgram_ = 0;
    // The new vertex array has no attributes set, while its buffers may reuse old names. Without
    // this reset bindLayout could take such a name for the one already bound and skip the setup.
    layoutBuffer_ = 0;
    gl.GenVertexArrays(1, &meshVao_);
    gl.GenVertexArrays(1, &vao_);
    // A core context needs a vertex array bound before attributes are set or a draw is made.
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &streamVbo_);
    gl.GenBuffers(1, &streamIbo_);
    streamVboSize_ = streamIboSize_ = 0;
    gl.GenFramebuffers(1, &readFbo_);
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = createTexture(1, 1, true, white);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint vp[4] = {0, 0, 0, 0};
    gl.GetIntegerv(GL_VIEWPORT, vp);
    // A size given before init stays. Otherwise the viewport of the context stands in, which on a
    // context fresh on its window is the window's size.
    if (backW_ == 0)
        setBackBufferSize(vp[2], vp[3]);
    target_ = nullptr;
    float pointSizes[2] = {0, 0};
    gl.GetFloatv(GL_POINT_SIZE_RANGE, pointSizes);
    maxPointSize_ = pointSizes[0] <= 1.0f ? pointSizes[1] : 0.0f; // a driver whose points start above 1 draws none
    GLint viewportDims[2] = {0, 0};
    gl.GetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportDims);
    maxViewport_[0] = viewportDims[0];
    maxViewport_[1] = viewportDims[1];
    guardBand_ = false;
    programPointSize_ = false;
    gl.Disable(GL_PROGRAM_POINT_SIZE);
        owner_ = std::this_thread::get_id();
    ready_ = true;
    return true;
}

void GLDevice::shutdown()
{
    if (!ready_)
        return;
    // The quads kept back are drawn with the programs and stream buffers deleted below, so they
    // have to go out first.
    flushQuads();
    programs_.destroy();
    gl.DeleteBuffers(1, &streamVbo_);
    gl.DeleteBuffers(1, &streamIbo_);
    gl.DeleteVertexArrays(1, &vao_);
    gl.DeleteVertexArrays(1, &meshVao_);
    meshVao_ = 0;
    gl.DeleteFramebuffers(1, &readFbo_);
    deleteTexture(whiteTexture_);
    whiteTexture_ = 0;
    vao_ = streamVbo_ = streamIbo_ = readFbo_ = 0;
    ready_ = false;
}

std::string GLDevice::vendor() const
{
    // An empty string stands for both a device that is not ready and a driver that returns null;
    // renderer and version do the same.
    auto s = ready_ ? gl.GetString(GL_VENDOR) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string GLDevice::renderer() const
{
    auto s = ready_ ? gl.GetString(GL_RENDERER) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

std::string GLDevice::version() const
{
    auto s = ready_ ? gl.GetString(GL_VERSION) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

int GLDevice::maxTextureSize() const
{
    GLint v = 0;
    if (ready_)
        gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &v);
    return v;
}

int GLDevice::maxTextureUnits() const
{
    GLint v = 0;
    if (ready_)
        gl.GetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &v);
    return v;
}

void GLDevice::setViewport(int x, int y, int width, int height)
{
    flushQuads();
    // Kept as given, y from the top, even before init, when nothing is sent to OpenGL yet.
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    if (!ready_)
        return;
    // Back buffer rows count from the bottom in GL; a target is drawn upside
    // down so its texel row 0 is the top, and its rows need no turning.
    int glY = target_ ? y : surfaceH_ - y - height;
    // On a back buffer 600 rows high, y 100 with height 200 starts at GL row 600 - 100 - 200 =
    // 300; on a target it stays at 100.
    gl.Viewport(x, glY, width, height);
}

void GLDevice::setScissor(bool on, int x, int y, int width, int height)
{
    if (!ready_)
        return;
    flushQuads();
    scissorOn_ = on;
    // Turning the test off leaves the last rectangle in scissor_, so its values count only while
    // scissorOn_ is set.
    if (on) {
        scissor_[0] = x;
        scissor_[1] = y;
        scissor_[2] = width;
        scissor_[3] = height;
    }
    if (!on) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x, target_ ? y : surfaceH_ - y - height, width, height);
}

// Alpha is the top byte of the word but the last float: 0x80FF0000 becomes 1, 0, 0 and 128 / 255,
// about 0.5.
void GLDevice::unpackArgb(uint32_t argb, float* rgba)
{
    rgba[0] = ((argb >> 16) & 0xFF) / 255.0f;
    rgba[1] = ((argb >> 8) & 0xFF) / 255.0f;
    rgba[2] = (argb & 0xFF) / 255.0f;
    rgba[3] = ((argb >> 24) & 0xFF) / 255.0f;
}

void GLDevice::clear(bool color, uint32_t argb, bool depth, float depthValue, bool stencil, int stencilValue)
{
    if (!ready_)
        return;
    flushQuads();
    GLbitfield bits = 0;
    if (color) {
        float c[4];
        unpackArgb(argb, c);
        gl.ClearColor(c[0], c[1], c[2], c[3]);
        // glClear obeys the write masks, so a draw that had switched colour writes off would keep
        // the clear from landing. The mask stays open afterwards, as does the depth mask below.
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        gl.ClearDepth(depthValue);
        gl.DepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (stencil) {
        gl.ClearStencil(stencilValue);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // The scissor rectangle bounds the clear while its test is on; the viewport does not.
    if (bits)
        gl.Clear(bits);
}

bool GLDevice::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& bgra)
{
    if (!ready_ || width <= 0 || height <= 0)
        return false;
    flushQuads();
    bgra.resize(size_t(width) * height * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // A target is drawn upside down, so its rows already come back top first and can go straight
    // into the result.
    if (target_) {
        gl.ReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
        return true;
    }
    std::vector<uint8_t> rows(bgra.size());
    gl.ReadPixels(x, surfaceH_ - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    size_t pitch = size_t(width) * 4;
    // GL hands out the bottom row first: with height 3, row 0 of the result is row 2 as read.
    for (int r = 0; r < height; ++r)
        std::memcpy(&bgra[r * pitch], &rows[(height - 1 - r) * pitch], pitch);
    return true;
}

void GLDevice::present(void* nativeWindow)
{
    flushQuads();
    // Without a window the quads kept back are still drawn, but nothing is swapped.
    if (ready_ && nativeWindow)
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(nativeWindow));
}

void GLDevice::finish()
{
    // glFinish waits only for commands already issued, so quads still kept back would escape the
    // wait.
    flushQuads();
    if (ready_)
        gl.Finish();
}

} // namespace Platform
