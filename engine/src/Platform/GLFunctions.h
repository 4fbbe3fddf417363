#pragma once
// The OpenGL entry points the drawing device and the data programs call,
// loaded once per process through the window library. They are the same for
// every context of the one driver, so a worker thread's shared context uses
// this table too.
#include <GL/glcorearb.h>

#include <string>

namespace Platform {

#define ORCHAVEL_GL_FUNCTIONS(X)                                                                         \
    X(PFNGLGETSTRINGPROC, GetString) X(PFNGLGETINTEGERVPROC, GetIntegerv) X(PFNGLGETERRORPROC, GetError) \
    X(PFNGLGENTEXTURESPROC, GenTextures) X(PFNGLBINDTEXTUREPROC, BindTexture)                            \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D) X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                          \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri) X(PFNGLDELETETEXTURESPROC, DeleteTextures)                  \
    X(PFNGLPIXELSTOREIPROC, PixelStorei) X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                        \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers) X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)            \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                               \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers) X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)        \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                         \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                           \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers) X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers) \
    X(PFNGLGENBUFFERSPROC, GenBuffers) X(PFNGLBINDBUFFERPROC, BindBuffer) X(PFNGLBUFFERDATAPROC, BufferData) \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData) X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                   \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays) X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)            \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                         \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer) X(PFNGLVERTEXATTRIB2FPROC, VertexAttrib2f)      \
    X(PFNGLVIEWPORTPROC, Viewport) X(PFNGLSCISSORPROC, Scissor) X(PFNGLENABLEPROC, Enable)               \
    X(PFNGLDISABLEPROC, Disable) X(PFNGLCLEARCOLORPROC, ClearColor) X(PFNGLCLEARDEPTHPROC, ClearDepth)   \
    X(PFNGLCLEARSTENCILPROC, ClearStencil) X(PFNGLCLEARPROC, Clear) X(PFNGLBLENDFUNCPROC, BlendFunc)     \
    X(PFNGLCOLORMASKPROC, ColorMask) X(PFNGLDEPTHMASKPROC, DepthMask) X(PFNGLDEPTHFUNCPROC, DepthFunc)   \
    X(PFNGLCULLFACEPROC, CullFace) X(PFNGLFRONTFACEPROC, FrontFace) X(PFNGLDRAWARRAYSPROC, DrawArrays)   \
    X(PFNGLDRAWELEMENTSPROC, DrawElements) X(PFNGLREADPIXELSPROC, ReadPixels) X(PFNGLFINISHPROC, Finish) \
    X(PFNGLGETBUFFERSUBDATAPROC, GetBufferSubData) X(PFNGLGETFLOATVPROC, GetFloatv) \
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                        \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                        \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, CreateProgram)              \
    X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)            \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                          \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)              \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLUSEPROGRAMPROC, UseProgram)                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)    \
    X(PFNGLUNIFORM1IPROC, Uniform1i) X(PFNGLUNIFORM1IVPROC, Uniform1iv) X(PFNGLUNIFORM1FPROC, Uniform1f) \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv) X(PFNGLUNIFORM2FVPROC, Uniform2fv) X(PFNGLUNIFORM3FPROC, Uniform3f) \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv) X(PFNGLUNIFORM4FPROC, Uniform4f) X(PFNGLUNIFORM4FVPROC, Uniform4fv) \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv) X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)       \
    X(PFNGLGETSTRINGIPROC, GetStringi) X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, CompressedTexImage2D)           \
    X(PFNGLTEXIMAGE3DPROC, TexImage3D) X(PFNGLGETTEXIMAGEPROC, GetTexImage)                             \
    X(PFNGLGETTEXLEVELPARAMETERIVPROC, GetTexLevelParameteriv)

struct GLFunctions {
#define ORCHAVEL_GL_MEMBER(type, name) type name = nullptr;
    ORCHAVEL_GL_FUNCTIONS(ORCHAVEL_GL_MEMBER)
#undef ORCHAVEL_GL_MEMBER
};

// The table; empty until loadGLFunctions succeeded.
extern GLFunctions gl;

// Loads the table from the current context's driver (again when reload is
// true: the window library may have loaded the driver anew). False, with the
// missing names in missing when given, when an entry point is absent; the
// table then stays as it was.
bool loadGLFunctions(bool reload, std::string* missing = nullptr);
// Whether the table has been loaded.
bool glFunctionsLoaded();

} // namespace Platform
