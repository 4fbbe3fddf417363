/*
 * Draws frames of textured, coloured quads or triangles with direct OpenGL calls, all made through
 * one table of function pointers. Setting up fills that table, links two programs and records the
 * vertex layout in a vertex array; drawing then uploads the corners once, extends the index
 * pattern if needed and walks the runs in order, choosing a program for each. A one-texel white
 * picture stands in where a run has none, so both programs can sample unconditionally. The GL
 * context must be current for every step, and init must succeed before textures are made or
 * anything is drawn.
 */
#include "FloorRenderer.h"

#include <GL/glcorearb.h>

#include <algorithm>

namespace floorbench {

namespace {

// The few entry points the floor uses, loaded from the current context.
#define FLOOR_GL_FUNCTIONS(X)                                                                                   \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                            \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, CreateProgram)                  \
    X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                              \
    X(PFNGLDELETESHADERPROC, DeleteShader) X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                          \
    X(PFNGLUSEPROGRAMPROC, UseProgram) X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                    \
    X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM2FPROC, Uniform2f)                                        \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays) X(PFNGLGENBUFFERSPROC, GenBuffers)                    \
    X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData)                                    \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers) X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLDRAWELEMENTSPROC, DrawElements)             \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)             \
    X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)                                \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXPARAMETERIPROC, TexParameteri)                              \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures) X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                      \
    X(PFNGLENABLEPROC, Enable) X(PFNGLDISABLEPROC, Disable) X(PFNGLBLENDFUNCPROC, BlendFunc)                 \
    X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLCOLORMASKPROC, ColorMask)          \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)

// The function list is expanded twice, once to declare the pointers and once to look them up, so a
// new entry in the list needs no other change here.
struct Functions {
#define FLOOR_DECLARE(type, name) type name = nullptr;
    FLOOR_GL_FUNCTIONS(FLOOR_DECLARE)
#undef FLOOR_DECLARE
    bool load(FloorRenderer::ProcAddress getProc)
    {
        // Turns false at the first lookup that fails, or at once for a null getProc; the remaining
        // pointers are then set to null without being looked up.
        bool all = getProc != nullptr;
#define FLOOR_LOAD(type, name)                                                                                  \
    name = all ? reinterpret_cast<type>(getProc("gl" #name)) : nullptr;                                       \
    all = all && name != nullptr;
        FLOOR_GL_FUNCTIONS(FLOOR_LOAD)
#undef FLOOR_LOAD
        return all;
    }
};

// Shared by all renderers in the process: each init loads it again, replacing the pointers for the
// others too.
Functions gl;

// Attribute slots agreed between the programs, which bind their input names to them, and the
// vertex array, which feeds them. One vertex layout therefore serves both programs.
enum : GLuint { kPosition = 0, kUv = 1, kColour = 2 };

// Pixels to clip space: x from 0..width, y from 0..height upward, each
// pixel's centre on its whole coordinate plus a half, as GL rasterises.
const char* kVertexTextured = R"(#version 330 core
in vec2 aPos;
in vec2 aUv;
uniform vec2 uScale;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPos * uScale - 1.0, 0.0, 1.0);
}
)";
const char* kFragmentTextured = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";
const char* kVertexModulated = R"(#version 330 core
in vec2 aPos;
in vec2 aUv;
in vec4 aColour;
uniform vec2 uScale;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = vec4(aPos * uScale - 1.0, 0.0, 1.0);
}
)";
const char* kFragmentModulated = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv) * vColour; }
)";

// Returns 0 on failure, with the shader deleted and the driver's log in error, cut to what fits in
// the buffer.
GLuint compile(GLenum kind, const char* source, std::string& error)
{
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("floor shader: ") + log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles and links a pair of shaders; 0 means failure, with the reason in error. On success the
// new program is left in use.
GLuint program(const char* vertex, const char* fragment, std::string& error)
{
    GLuint v = compile(GL_VERTEX_SHADER, vertex, error);
    // The fragment shader is not tried after a failed vertex shader, so error keeps the first
    // reason.
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!f) {
        if (v)
            gl.DeleteShader(v);
        return 0;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, v);
    gl.AttachShader(p, f);
    // Bindings take effect only at linking, so they must come before it. Naming aColour is allowed
    // even for the textured program, which has no such input.
    gl.BindAttribLocation(p, kPosition, "aPos");
    gl.BindAttribLocation(p, kUv, "aUv");
    gl.BindAttribLocation(p, kColour, "aColour");
    gl.LinkProgram(p);
    // A shader still attached is only marked for deletion; GL frees it when the program goes.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "floor program did not link";
        gl.DeleteProgram(p);
        return 0;
    }
    // Uniform1i writes to the program in use, hence the order. Unit 0 matches the GL_TEXTURE0 that
    // draw selects.
    gl.UseProgram(p);
    gl.Uniform1i(gl.GetUniformLocation(p, "uPicture"), 0);
    return p;
}

} // namespace

bool FloorRenderer::init(ProcAddress getProc, std::string& error)
{
    if (!gl.load(getProc)) {
        error = "the floor's OpenGL functions are not there";
        return false;
    }
    textured_ = program(kVertexTextured, kFragmentTextured, error);
    modulated_ = textured_ ? program(kVertexModulated, kFragmentModulated, error) : 0;
    if (!modulated_)
        return false;
    texturedScale_ = gl.GetUniformLocation(textured_, "uScale");
    modulatedScale_ = gl.GetUniformLocation(modulated_, "uScale");
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers set below.
    gl.GenVertexArrays(1, &vao_);
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    // A corner takes 20 bytes: position at 0, texture coordinates at 8, colour at 16. The offsets
    // below are written out by hand, so a change to FloorVertex must be carried over here.
    const GLsizei stride = sizeof(FloorVertex);
    gl.EnableVertexAttribArray(kPosition);
    gl.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    gl.EnableVertexAttribArray(kUv);
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8));
    // The colour bytes are normalised, so the shader sees 0 to 1: a byte of 0x80 arrives as
    // 128/255, about 0.5.
    gl.EnableVertexAttribArray(kColour);
    // ARGB in a 32-bit word is the bytes B, G, R, A.
    gl.VertexAttribPointer(kColour, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(16));
    const uint32_t white = 0xFFFFFFFFu;
    white_ = makeTexture(1, 1, &white);
    return true;
}

void FloorRenderer::release()
{
    // A nonzero vertex array marks a finished init. Zeroing the names afterwards makes a second
    // release do nothing and draw return early.
    if (vao_) {
        gl.DeleteBuffers(1, &vbo_);
        gl.DeleteBuffers(1, &ibo_);
        gl.DeleteVertexArrays(1, &vao_);
        gl.DeleteProgram(textured_);
        gl.DeleteProgram(modulated_);
        deleteTexture(white_);
    }
    vao_ = vbo_ = ibo_ = textured_ = modulated_ = white_ = 0;
    // A later init makes a new, empty index buffer, so the count must start over for the pattern
    // to be written again.
    indexedQuads_ = 0;
}

// Only grows, so smaller frames reuse the pattern already there. The renderer's vertex array must
// be bound, since the index buffer is reached through it.
void FloorRenderer::ensureIndices(int quads)
{
    if (quads <= indexedQuads_)
        return;
    std::vector<uint32_t> indices(size_t(quads) * 6);
    for (int q = 0; q < quads; ++q) {
        // Two triangles share the diagonal from bottom right to top left, both wound the same way:
        // quad 1 starts at corner 4 and gives 4, 5, 6 and 5, 7, 6.
        const uint32_t a = uint32_t(4 * q);
        uint32_t* i = &indices[size_t(6) * q];
        i[0] = a;
        i[1] = a + 1;
        i[2] = a + 2;
        i[3] = a + 1;
        i[4] = a + 3;
        i[5] = a + 2;
    }
    // Replaces the whole store, which is why the pattern is rebuilt from quad 0 and not just
    // extended.
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(),
                  GL_STATIC_DRAW);
    indexedQuads_ = quads;
}

void FloorRenderer::draw(const FloorFrame& frame, int width, int height)
{
    if (!vao_ || frame.vertices.empty())
        return;
    // Drawn in another's context (a benchmark replaying the engine's frame),
    // the floor leaves the program, vertex array and viewport as it found them.
    GLint program = 0, vertexArray = 0, viewport[4] = {};
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.GetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
    gl.GetIntegerv(GL_VIEWPORT, viewport);
    const int perPrimitive = frame.quads ? 4 : 3;
    gl.BindVertexArray(vao_);
    // A new store every frame: the driver never waits for the last frame's
    // draws to finish with the old one.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.vertices.size() * sizeof(FloorVertex)), frame.vertices.data(),
                  GL_STREAM_DRAW);
    if (frame.quads)
        ensureIndices(int(frame.vertices.size() / 4));
    gl.Viewport(0, 0, width, height);
    // Without a depth test, later runs cover earlier ones, so the order of the runs is the order
    // of painting.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.DepthMask(GL_FALSE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ActiveTexture(GL_TEXTURE0);
    // No program has the name 0, so the first run drawn sets both program and scale; following
    // runs with the same program skip that.
    GLuint current = 0;
    for (const FloorRun& run : frame.runs) {
        // Runs count primitives, the vertex list corners: for quads, first 2 and count 3 cover
        // corners 8 up to, not including, 20.
        const size_t first = size_t(run.first) * perPrimitive, end = size_t(run.first + run.count) * perPrimitive;
        if (run.count <= 0 || end > frame.vertices.size())
            continue;
        // One corner that is not opaque white sends the whole run to the modulated program; the
        // scan stops at the first it meets.
        bool white = true;
        for (size_t c = first; white && c < end; ++c)
            white = frame.vertices[c].argb == 0xFFFFFFFFu;
        const GLuint p = white ? textured_ : modulated_;
        if (p != current) {
            gl.UseProgram(p);
            // Maps pixels onto clip space: at width 1024, x = 512 becomes 512 * 2 / 1024 - 1 = 0,
            // the middle.
            gl.Uniform2f(white ? texturedScale_ : modulatedScale_, 2.0f / float(width), 2.0f / float(height));
            current = p;
        }
        gl.BindTexture(GL_TEXTURE_2D, run.texture ? run.texture : white_);
        // These settings belong to the texture object, not the draw, so they are set again for
        // each run and stay on the caller's texture afterwards. Neither filter uses mipmaps, so a
        // single level suffices.
        const GLint filter = run.linear ? GL_LINEAR : GL_NEAREST;
        const GLint wrap = run.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (run.blend) {
            gl.Enable(GL_BLEND);
            gl.BlendFunc(run.srcFactor, run.dstFactor);
        } else {
            gl.Disable(GL_BLEND);
        }
        // The indexed draw takes a byte offset into the index buffer: a run starting at quad 2
        // begins at 2 * 6 * 4 = 48. Triangles need no indices and use the corner range directly.
        if (frame.quads)
            gl.DrawElements(GL_TRIANGLES, run.count * 6, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(run.first) * 6 * sizeof(uint32_t)));
        else
            gl.DrawArrays(GL_TRIANGLES, GLint(first), GLsizei(end - first));
    }
    gl.UseProgram(GLuint(program));
    gl.BindVertexArray(GLuint(vertexArray));
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

unsigned FloorRenderer::makeTexture(int width, int height, const uint32_t* argbPixels)
{
    GLuint t = 0;
    gl.GenTextures(1, &t);
    gl.BindTexture(GL_TEXTURE_2D, t);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, argbPixels);
    // GL's default minifying filter expects mipmaps, and with only one level the texture would be
    // incomplete. The new texture stays bound on return.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

void FloorRenderer::deleteTexture(unsigned texture)
{
    if (texture) {
        GLuint t = texture;
        gl.DeleteTextures(1, &t);
    }
}

} // namespace floorbench
