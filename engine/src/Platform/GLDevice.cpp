#include "Platform/GLDevice.h"
#include "Platform/GLShaderProgram.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

namespace Platform {

namespace {

// The entry points, loaded once per process through the window library; they
// are the same for every context of the one driver, so a worker thread's
// shared context uses this table too.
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
    X(PFNGLCREATESHADERPROC, CreateShader) X(PFNGLSHADERSOURCEPROC, ShaderSource)                        \
    X(PFNGLCOMPILESHADERPROC, CompileShader) X(PFNGLGETSHADERIVPROC, GetShaderiv)                        \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog) X(PFNGLCREATEPROGRAMPROC, CreateProgram)              \
    X(PFNGLATTACHSHADERPROC, AttachShader) X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)            \
    X(PFNGLLINKPROGRAMPROC, LinkProgram) X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                          \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog) X(PFNGLDELETESHADERPROC, DeleteShader)              \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram) X(PFNGLUSEPROGRAMPROC, UseProgram)                          \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation) X(PFNGLUNIFORM1IPROC, Uniform1i)                  \
    X(PFNGLUNIFORM1FPROC, Uniform1f) X(PFNGLUNIFORM3FPROC, Uniform3f) X(PFNGLUNIFORM4FPROC, Uniform4f)   \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv) X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                   \
    X(PFNGLGETSTRINGIPROC, GetStringi) X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, CompressedTexImage2D)           \
    X(PFNGLTEXIMAGE3DPROC, TexImage3D) X(PFNGLGETTEXIMAGEPROC, GetTexImage)                             \
    X(PFNGLGETTEXLEVELPARAMETERIVPROC, GetTexLevelParameteriv)

struct Functions {
#define ORCHAVEL_GL_MEMBER(type, name) type name = nullptr;
    ORCHAVEL_GL_FUNCTIONS(ORCHAVEL_GL_MEMBER)
#undef ORCHAVEL_GL_MEMBER
};

Functions gl;
std::mutex loadLock;
bool loaded = false;

enum Attribute { kPos = 0, kColor = 1, kUv0 = 2 };

GLenum blendFactor(GLBlend b)
{
    switch (b) {
    case GLBlend::Zero: return GL_ZERO;
    case GLBlend::One: return GL_ONE;
    case GLBlend::SrcColor: return GL_SRC_COLOR;
    case GLBlend::InvSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case GLBlend::SrcAlpha: return GL_SRC_ALPHA;
    case GLBlend::InvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case GLBlend::DestColor: return GL_DST_COLOR;
    case GLBlend::InvDestColor: return GL_ONE_MINUS_DST_COLOR;
    case GLBlend::DestAlpha: return GL_DST_ALPHA;
    case GLBlend::InvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

GLenum primitiveMode(GLPrimitive p)
{
    switch (p) {
    case GLPrimitive::Points: return GL_POINTS;
    case GLPrimitive::Lines: return GL_LINES;
    case GLPrimitive::LineStrip: return GL_LINE_STRIP;
    case GLPrimitive::Triangles: return GL_TRIANGLES;
    case GLPrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case GLPrimitive::TriangleFan: return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

void multiply(const float* a, const float* b, float* out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float s = 0;
            for (int k = 0; k < 4; ++k)
                s += a[r * 4 + k] * b[k * 4 + c];
            out[r * 4 + c] = s;
        }
}

void unpackArgb(uint32_t argb, float* rgba)
{
    rgba[0] = ((argb >> 16) & 0xFF) / 255.0f;
    rgba[1] = ((argb >> 8) & 0xFF) / 255.0f;
    rgba[2] = (argb & 0xFF) / 255.0f;
    rgba[3] = ((argb >> 24) & 0xFF) / 255.0f;
}

const char* argText(StageArg a)
{
    switch (a) {
    case StageArg::Current: return "cur";
    case StageArg::Texture: return "tex";
    case StageArg::InvTexture: return "(vec4(1.0) - tex)";
    case StageArg::Diffuse: return "diffuse";
    case StageArg::Factor: return "uFactor";
    }
    return "cur";
}

// One stage operation as GLSL over the swizzle (".rgb" or ".a").
std::string opText(StageOp op, StageArg a1, StageArg a2, const char* sw)
{
    std::string A = std::string(argText(a1)) + sw, B = std::string(argText(a2)) + sw;
    switch (op) {
    case StageOp::Disable: return std::string("cur") + sw;
    case StageOp::SelectArg1: return A;
    case StageOp::SelectArg2: return B;
    case StageOp::Modulate: return A + " * " + B;
    case StageOp::Add: return A + " + " + B;
    case StageOp::Subtract: return A + " - " + B;
    case StageOp::BlendDiffuseAlpha: return "mix(" + B + ", " + A + ", diffuse.a)";
    case StageOp::BlendTextureAlpha: return "mix(" + B + ", " + A + ", tex.a)";
    }
    return std::string("cur") + sw;
}

int activeStages(const DrawState& s)
{
    int n = 0;
    while (n < DrawState::kStages && s.stages[n].colorOp != StageOp::Disable)
        ++n;
    return n;
}

std::string programKey(const DrawState& s)
{
    std::string key;
    int n = activeStages(s);
    for (int i = 0; i < n; ++i) {
        const StageState& st = s.stages[i];
        const uint8_t parts[] = {uint8_t(st.colorOp), uint8_t(st.colorArg1), uint8_t(st.colorArg2),
                                 uint8_t(st.alphaOp), uint8_t(st.alphaArg1), uint8_t(st.alphaArg2),
                                 uint8_t(st.coordSet), uint8_t(st.projected)};
        for (uint8_t p : parts)
            key += char('0' + p);
        key += '|';
    }
    key += s.alphaRef > 0 ? 'A' : '-';
    int fog = s.fog && s.fogMode >= 1 && s.fogMode <= 3 ? s.fogMode : 0;
    key += char('0' + fog);
    key += s.fogPerVertex ? 'V' : 'T';
    return key;
}

const char* kVertexShader = R"(#version 330 core
in vec3 aPos;
in vec4 aColor;
in vec2 aUv0;
in vec2 aUv1;
in vec2 aUv2;
uniform mat4 uWorld;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uTexMat[3];
uniform vec3 uPixel;
uniform vec4 uClip[6];
uniform int uClipCount;
out vec4 vColor;
out vec4 vTex[3];
out float vFogZ;
out float gl_ClipDistance[6];
vec4 coords(int set, vec4 eye) {
    if (set == 1) return vec4(aUv1, 1.0, 0.0);
    if (set == 2) return vec4(aUv2, 1.0, 0.0);
    if (set == 3) return eye;
    return vec4(aUv0, 1.0, 0.0);
}
void main() {
    vec4 world = uWorld * vec4(aPos, 1.0);
    vec4 eye = uView * world;
    vec4 clip = uViewProj * world;
    vColor = aColor;
    vTex[0] = uTexMat[0] * coords(SET0, eye);
    vTex[1] = uTexMat[1] * coords(SET1, eye);
    vTex[2] = uTexMat[2] * coords(SET2, eye);
    vFogZ = FOG_PER_VERTEX ? eye.z : clip.z / clip.w;
    for (int i = 0; i < 6; ++i)
        gl_ClipDistance[i] = i < uClipCount ? dot(uClip[i], world) : 1.0;
    // Pixel centres sit on whole coordinates and depth runs 0..1, as the
    // engine's projections expect; shift and remap into GL's conventions.
    clip.y *= uPixel.z;
    clip.xy += uPixel.xy * clip.w;
    clip.z = clip.z * 2.0 - clip.w;
    gl_Position = clip;
}
)";

// Mesh vertices: the fixed-function lighting of a material by up to eight
// lights (colour = emissive + the lights' ambient and diffuse terms), and
// indexed vertex blending over three weights with the fourth derived.
const char* kMeshVertexShader = R"(
in vec3 aPos;
in vec3 aNormal;
in vec2 aUv0;
in vec4 aWeights;
in vec4 aIndices;
uniform mat4 uWorld;
uniform mat4 uViewProj;
uniform mat4 uView;
uniform mat4 uTexMat[3];
uniform vec3 uPixel;
uniform vec4 uClip[6];
uniform int uClipCount;
uniform mat4 uBlend[64];
uniform vec4 uMatAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatEmissive;
uniform vec4 uColorFactor;
uniform int uLightCount;
uniform vec4 uLightPos[8];     // xyz, w the type
uniform vec4 uLightDir[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightAtten[8];   // range, constant, linear, quadratic
uniform vec4 uLightSpot[8];    // cos of half the inner and outer cone, falloff
out vec4 vColor;
out vec4 vTex[3];
out float vFogZ;
out float gl_ClipDistance[6];
vec4 coords(int set, vec4 eye) {
    if (set == 3) return eye;
    return vec4(aUv0, 1.0, 0.0);
}
void main() {
    mat4 world = uWorld;
#if BLEND
    float w3 = 1.0 - aWeights.x - aWeights.y - aWeights.z;
    world = uBlend[int(aIndices.x)] * aWeights.x + uBlend[int(aIndices.y)] * aWeights.y +
            uBlend[int(aIndices.z)] * aWeights.z + uBlend[int(aIndices.w)] * w3;
#endif
    vec4 wpos = world * vec4(aPos, 1.0);
#if LIT
    vec3 n = normalize(mat3(world) * aNormal);
    vec3 colour = uMatEmissive.rgb;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w == 2.0) {
            l = normalize(-uLightDir[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - wpos.xyz;
            float dist = length(d);
            l = dist > 0.0 ? d / dist : vec3(0.0, 0.0, 1.0);
            float k = uLightAtten[i].y + uLightAtten[i].z * dist + uLightAtten[i].w * dist * dist;
            att = (uLightAtten[i].x > 0.0 && dist > uLightAtten[i].x) ? 0.0 : (k > 0.0 ? 1.0 / k : 1.0);
            if (uLightPos[i].w == 1.0) {
                float rho = dot(normalize(uLightDir[i].xyz), -l);
                float inner = uLightSpot[i].x, outer = uLightSpot[i].y;
                float spot = rho > inner ? 1.0 : (rho <= outer ? 0.0 :
                             pow((rho - outer) / max(inner - outer, 1e-6), uLightSpot[i].z));
                att *= spot;
            }
        }
        colour += att * (uLightAmbient[i].rgb * uMatAmbient.rgb +
                         uLightDiffuse[i].rgb * uMatDiffuse.rgb * max(dot(n, l), 0.0));
    }
    vColor = clamp(vec4(colour, uMatDiffuse.a), 0.0, 1.0);
#else
    vColor = vec4(1.0);
#endif
    vColor *= uColorFactor;
    vec4 eye = uView * wpos;
    vec4 clip = uViewProj * wpos;
    vTex[0] = uTexMat[0] * coords(SET0, eye);
    vTex[1] = uTexMat[1] * coords(SET1, eye);
    vTex[2] = uTexMat[2] * coords(SET2, eye);
    vFogZ = FOG_PER_VERTEX ? eye.z : clip.z / clip.w;
    for (int i = 0; i < 6; ++i)
        gl_ClipDistance[i] = i < uClipCount ? dot(uClip[i], wpos) : 1.0;
    clip.y *= uPixel.z;
    clip.xy += uPixel.xy * clip.w;
    clip.z = clip.z * 2.0 - clip.w;
    gl_Position = clip;
}
)";

std::string fragmentShader(const DrawState& s)
{
    std::ostringstream f;
    f << "#version 330 core\n"
         "in vec4 vColor;\nin vec4 vTex[3];\nin float vFogZ;\n"
         "uniform sampler2D uTex0;\nuniform sampler2D uTex1;\nuniform sampler2D uTex2;\n"
         "uniform vec4 uFactor;\nuniform float uAlphaRef;\nuniform vec4 uFog;\nuniform vec3 uFogColor;\n"
         "out vec4 fragColor;\n"
         "void main() {\n"
         "    vec4 diffuse = vColor;\n    vec4 cur = diffuse;\n    vec4 tex;\n";
    int n = activeStages(s);
    for (int i = 0; i < n; ++i) {
        const StageState& st = s.stages[i];
        f << "    tex = texture(uTex" << i << ", vTex[" << i << "].xy"
          << (st.projected ? " / vTex[" + std::to_string(i) + "].w" : std::string()) << ");\n";
        f << "    {\n        vec3 c = clamp(" << opText(st.colorOp, st.colorArg1, st.colorArg2, ".rgb")
          << ", 0.0, 1.0);\n";
        f << "        float a = clamp(" << opText(st.alphaOp, st.alphaArg1, st.alphaArg2, ".a")
          << ", 0.0, 1.0);\n        cur = vec4(c, a);\n    }\n";
    }
    if (s.alphaRef > 0)
        f << "    if (floor(cur.a * 255.0 + 0.5) < uAlphaRef) discard;\n";
    int fog = s.fog && s.fogMode >= 1 && s.fogMode <= 3 ? s.fogMode : 0;
    if (fog) {
        f << "    float d = abs(vFogZ);\n    float ff;\n";
        if (fog == 3)
            f << "    ff = (uFog.y - d) / max(uFog.y - uFog.x, 1e-6);\n";
        else if (fog == 1)
            f << "    ff = exp(-d * uFog.z);\n";
        else
            f << "    ff = exp(-(d * uFog.z) * (d * uFog.z));\n";
        f << "    cur.rgb = mix(uFogColor, cur.rgb, clamp(ff, 0.0, 1.0));\n";
    }
    f << "    fragColor = cur;\n}\n";
    return f.str();
}

unsigned compile(GLenum kind, const std::string& source, std::string& error)
{
    GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

bool GLDevice::loadEntryPoints(std::string* error) { return loadEntryPoints(error, false); }

bool GLDevice::loadEntryPoints(std::string* error, bool reload)
{
    std::lock_guard<std::mutex> guard(loadLock);
    if (loaded && !reload)
        return true;
    Functions table;
    std::string missing;
#define ORCHAVEL_GL_LOAD(type, name)                                            \
    table.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));      \
    if (!table.name)                                                            \
        missing += (missing.empty() ? "gl" : ", gl") + std::string(#name);
    ORCHAVEL_GL_FUNCTIONS(ORCHAVEL_GL_LOAD)
#undef ORCHAVEL_GL_LOAD
    if (!missing.empty()) {
        if (error)
            *error = "missing OpenGL entry points: " + missing;
        return false;
    }
    gl = table;
    loaded = true;
    return true;
}

GLDevice::~GLDevice()
{
    // The context may already be gone at exit; objects die with it.
}

bool GLDevice::init()
{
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
    if (major * 10 + minor < 33) {
        error_ = "OpenGL 3.3 is required, the context offers " + std::to_string(major) + "." + std::to_string(minor);
        return false;
    }
    programs_.clear();
    GLShaderProgram::loadEntryPoints(true);
    s3tc_ = false;
    GLint extensions = 0;
    gl.GetIntegerv(GL_NUM_EXTENSIONS, &extensions);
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
    gl.GenVertexArrays(1, &meshVao_);
    gl.GenVertexArrays(1, &vao_);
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
    if (backW_ == 0)
        setBackBufferSize(vp[2], vp[3]);
    target_ = nullptr;
    ready_ = true;
    return true;
}

void GLDevice::shutdown()
{
    if (!ready_)
        return;
    for (auto& p : programs_)
        gl.DeleteProgram(p.second.id);
    programs_.clear();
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

unsigned GLDevice::createTexture(int width, int height, bool alpha, const void* bgra)
{
    if (!loaded || width <= 0 || height <= 0)
        return 0;
    GLuint t = 0;
    gl.GenTextures(1, &t);
    gl.BindTexture(GL_TEXTURE_2D, t);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA8 : GL_RGB8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (gl.GetError() != GL_NO_ERROR) {
        gl.DeleteTextures(1, &t);
        return 0;
    }
    return t;
}

void GLDevice::updateTexture(unsigned texture, int x, int y, int width, int height, const void* bgra, int pitchBytes)
{
    if (!loaded || !texture || !bgra)
        return;
    gl.BindTexture(GL_TEXTURE_2D, texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, pitchBytes > 0 ? pitchBytes / 4 : 0);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GLDevice::deleteTexture(unsigned texture)
{
    if (loaded && texture) {
        GLuint t = texture;
        gl.DeleteTextures(1, &t);
    }
}

bool GLDevice::readTexture(unsigned texture, int width, int height, std::vector<uint8_t>& bgra)
{
    if (!ready_ || !texture || width <= 0 || height <= 0)
        return false;
    GLint previous = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.BindFramebuffer(GL_FRAMEBUFFER, readFbo_);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        bgra.resize(size_t(width) * height * 4);
        gl.ReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    }
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, previous);
    return ok;
}

namespace {

GLenum textureTarget(GLTextureKind kind)
{
    switch (kind) {
    case GLTextureKind::Cube: return GL_TEXTURE_CUBE_MAP;
    case GLTextureKind::Volume: return GL_TEXTURE_3D;
    case GLTextureKind::Flat: break;
    }
    return GL_TEXTURE_2D;
}

GLenum blockFormat(GLPixelLayout layout)
{
    switch (layout) {
    case GLPixelLayout::Dxt1: return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case GLPixelLayout::Dxt3: return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    case GLPixelLayout::Dxt5: return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    case GLPixelLayout::Bgra8: break;
    }
    return 0;
}

} // namespace

unsigned GLDevice::createTextureImages(GLTextureKind kind, GLPixelLayout layout, bool alpha, int levels,
                                       const std::vector<GLTextureImage>& images)
{
    const int faces = kind == GLTextureKind::Cube ? 6 : 1;
    const bool blocks = layout != GLPixelLayout::Bgra8;
    if (!loaded || levels <= 0 || images.size() != size_t(faces) * size_t(levels) ||
        (blocks && (!s3tc_ || kind == GLTextureKind::Volume)))
        return 0;
    const GLenum target = textureTarget(kind);
    while (gl.GetError() != GL_NO_ERROR) {
    }
    GLuint t = 0;
    gl.GenTextures(1, &t);
    gl.BindTexture(target, t);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int face = 0; face < faces; ++face)
        for (int level = 0; level < levels; ++level) {
            const GLTextureImage& image = images[size_t(face) * levels + level];
            const GLenum imageTarget = kind == GLTextureKind::Cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
            if (blocks)
                gl.CompressedTexImage2D(imageTarget, level, blockFormat(layout), image.width, image.height, 0,
                                        GLsizei(image.size), image.data);
            else if (kind == GLTextureKind::Volume)
                gl.TexImage3D(target, level, alpha ? GL_RGBA8 : GL_RGB8, image.width, image.height, image.depth, 0,
                              GL_BGRA, GL_UNSIGNED_BYTE, image.data);
            else
                gl.TexImage2D(imageTarget, level, alpha ? GL_RGBA8 : GL_RGB8, image.width, image.height, 0, GL_BGRA,
                              GL_UNSIGNED_BYTE, image.data);
        }
    gl.TexParameteri(target, GL_TEXTURE_MAX_LEVEL, levels - 1);
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const bool ok = gl.GetError() == GL_NO_ERROR;
    gl.BindTexture(target, 0);
    if (!ok) {
        gl.DeleteTextures(1, &t);
        return 0;
    }
    return t;
}

bool GLDevice::readTextureImage(unsigned texture, GLTextureKind kind, int face, int level,
                                std::vector<uint8_t>& bgra, int& width, int& height, int& depth)
{
    width = height = depth = 0;
    if (!loaded || !texture || level < 0 || face < 0 || face >= (kind == GLTextureKind::Cube ? 6 : 1))
        return false;
    const GLenum target = textureTarget(kind);
    const GLenum imageTarget = kind == GLTextureKind::Cube ? GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face) : target;
    while (gl.GetError() != GL_NO_ERROR) {
    }
    gl.BindTexture(target, texture);
    GLint w = 0, h = 0, d = 1;
    gl.GetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_WIDTH, &w);
    gl.GetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_HEIGHT, &h);
    if (kind == GLTextureKind::Volume)
        gl.GetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_DEPTH, &d);
    bool ok = w > 0 && h > 0 && d > 0;
    if (ok) {
        bgra.resize(size_t(w) * h * d * 4);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.GetTexImage(imageTarget, level, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
        ok = gl.GetError() == GL_NO_ERROR;
    }
    gl.BindTexture(target, 0);
    if (ok) {
        width = w;
        height = h;
        depth = d;
    }
    return ok;
}

bool GLDevice::createTarget(GLTarget& target, int width, int height, bool alpha, bool depth)
{
    target = GLTarget();
    if (!ready_ || width <= 0 || height <= 0)
        return false;
    target.width = width;
    target.height = height;
    target.alpha = alpha;
    target.texture = createTexture(width, height, alpha, nullptr);
    if (!target.texture)
        return false;
    GLint previous = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    gl.GenFramebuffers(1, &target.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
    if (depth) {
        gl.GenRenderbuffers(1, &target.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, previous);
    if (!ok)
        deleteTarget(target);
    return ok;
}

void GLDevice::deleteTarget(GLTarget& target)
{
    if (loaded) {
        if (target_ == &target)
            bindTarget(nullptr);
        if (target.framebuffer)
            gl.DeleteFramebuffers(1, &target.framebuffer);
        if (target.depth)
            gl.DeleteRenderbuffers(1, &target.depth);
        deleteTexture(target.texture);
    }
    target = GLTarget();
}

void GLDevice::bindTarget(const GLTarget* target)
{
    if (!ready_)
        return;
    target_ = target && target->framebuffer ? target : nullptr;
    gl.BindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->framebuffer : 0);
    surfaceW_ = target_ ? target_->width : backW_;
    surfaceH_ = target_ ? target_->height : backH_;
    setViewport(0, 0, surfaceW_, surfaceH_);
}

void GLDevice::setBackBufferSize(int width, int height)
{
    backW_ = width;
    backH_ = height;
    if (!target_) {
        surfaceW_ = width;
        surfaceH_ = height;
    }
}

unsigned GLDevice::createBuffer(size_t bytes, bool index)
{
    if (!ready_ || bytes == 0)
        return 0;
    GLuint b = 0;
    GLenum kind = index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &b);
    gl.BindBuffer(kind, b);
    gl.BufferData(kind, GLsizeiptr(bytes), nullptr, GL_DYNAMIC_DRAW);
    if (gl.GetError() != GL_NO_ERROR) {
        gl.DeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

bool GLDevice::uploadBuffer(unsigned buffer, bool index, size_t offset, const void* data, size_t bytes)
{
    if (!ready_ || !buffer || !data)
        return false;
    GLenum kind = index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    gl.BindVertexArray(vao_);
    gl.BindBuffer(kind, buffer);
    gl.BufferSubData(kind, GLintptr(offset), GLsizeiptr(bytes), data);
    return gl.GetError() == GL_NO_ERROR;
}

void GLDevice::deleteBuffer(unsigned buffer)
{
    if (loaded && buffer) {
        GLuint b = buffer;
        gl.DeleteBuffers(1, &b);
    }
}

void GLDevice::setViewport(int x, int y, int width, int height)
{
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
    if (!ready_)
        return;
    // Back buffer rows count from the bottom in GL; a target is drawn upside
    // down so its texel row 0 is the top, and its rows need no turning.
    int glY = target_ ? y : surfaceH_ - y - height;
    gl.Viewport(x, glY, width, height);
}

void GLDevice::setScissor(bool on, int x, int y, int width, int height)
{
    if (!ready_)
        return;
    if (!on) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x, target_ ? y : surfaceH_ - y - height, width, height);
}

void GLDevice::clear(bool color, uint32_t argb, bool depth, float depthValue, bool stencil, int stencilValue)
{
    if (!ready_)
        return;
    GLbitfield bits = 0;
    if (color) {
        float c[4];
        unpackArgb(argb, c);
        gl.ClearColor(c[0], c[1], c[2], c[3]);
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
    if (bits)
        gl.Clear(bits);
}

const GLDevice::Program* GLDevice::programFor(const DrawState& state, const MeshState* mesh)
{
    std::string key = programKey(state);
    if (mesh)
        key += std::string("M") + (mesh->lighting ? 'L' : '-') + (mesh->blending ? 'B' : '-');
    auto it = programs_.find(key);
    if (it != programs_.end())
        return it->second.id ? &it->second : nullptr;

    Program& p = programs_[key];
    std::string defines = "#version 330 core\n";
    for (int i = 0; i < DrawState::kStages; ++i)
        defines += "#define SET" + std::to_string(i) + " " + std::to_string(state.stages[i].coordSet) + "\n";
    defines += std::string("#define FOG_PER_VERTEX ") + (state.fogPerVertex ? "true" : "false") + "\n";
    std::string vs;
    if (mesh) {
        defines += std::string("#define LIT ") + (mesh->lighting ? "1" : "0") + "\n";
        defines += std::string("#define BLEND ") + (mesh->blending ? "1" : "0") + "\n";
        vs = defines + kMeshVertexShader;
    } else {
        vs = defines + (kVertexShader + std::strlen("#version 330 core\n"));
    }
    std::string err;
    GLuint v = compile(GL_VERTEX_SHADER, vs, err);
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fragmentShader(state), err) : 0;
    if (!v || !f) {
        error_ = "shader compile failed: " + err;
        if (v)
            gl.DeleteShader(v);
        return nullptr;
    }
    GLuint prog = gl.CreateProgram();
    gl.AttachShader(prog, v);
    gl.AttachShader(prog, f);
    gl.BindAttribLocation(prog, kPos, "aPos");
    gl.BindAttribLocation(prog, kColor, "aColor");
    gl.BindAttribLocation(prog, kUv0, "aUv0");
    gl.BindAttribLocation(prog, kUv0 + 1, "aUv1");
    gl.BindAttribLocation(prog, kUv0 + 2, "aUv2");
    gl.BindAttribLocation(prog, kMeshNormal, "aNormal");
    gl.BindAttribLocation(prog, kMeshWeights, "aWeights");
    gl.BindAttribLocation(prog, kMeshIndices, "aIndices");
    gl.LinkProgram(prog);
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    GLint ok = 0;
    gl.GetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl.GetProgramInfoLog(prog, sizeof log, nullptr, log);
        error_ = std::string("shader link failed: ") + log;
        gl.DeleteProgram(prog);
        return nullptr;
    }
    p.id = prog;
    p.world = gl.GetUniformLocation(prog, "uWorld");
    p.viewProj = gl.GetUniformLocation(prog, "uViewProj");
    p.view = gl.GetUniformLocation(prog, "uView");
    p.texMat = gl.GetUniformLocation(prog, "uTexMat");
    p.pixel = gl.GetUniformLocation(prog, "uPixel");
    p.clip = gl.GetUniformLocation(prog, "uClip");
    p.clipCount = gl.GetUniformLocation(prog, "uClipCount");
    p.factor = gl.GetUniformLocation(prog, "uFactor");
    p.alphaRef = gl.GetUniformLocation(prog, "uAlphaRef");
    p.fog = gl.GetUniformLocation(prog, "uFog");
    p.fogColor = gl.GetUniformLocation(prog, "uFogColor");
    p.blend = gl.GetUniformLocation(prog, "uBlend");
    p.matAmbient = gl.GetUniformLocation(prog, "uMatAmbient");
    p.matDiffuse = gl.GetUniformLocation(prog, "uMatDiffuse");
    p.matEmissive = gl.GetUniformLocation(prog, "uMatEmissive");
    p.colorFactor = gl.GetUniformLocation(prog, "uColorFactor");
    p.lightCount = gl.GetUniformLocation(prog, "uLightCount");
    p.lightPos = gl.GetUniformLocation(prog, "uLightPos");
    p.lightDir = gl.GetUniformLocation(prog, "uLightDir");
    p.lightAmbient = gl.GetUniformLocation(prog, "uLightAmbient");
    p.lightDiffuse = gl.GetUniformLocation(prog, "uLightDiffuse");
    p.lightAtten = gl.GetUniformLocation(prog, "uLightAtten");
    p.lightSpot = gl.GetUniformLocation(prog, "uLightSpot");
    gl.UseProgram(prog);
    for (int i = 0; i < DrawState::kStages; ++i)
        gl.Uniform1i(gl.GetUniformLocation(prog, ("uTex" + std::to_string(i)).c_str()), i);
    return &p;
}

void GLDevice::applyState(const DrawState& s, const Program& p)
{
    gl.UseProgram(p.id);
    float viewProj[16];
    multiply(s.view, s.projection, viewProj);
    gl.UniformMatrix4fv(p.world, 1, GL_FALSE, s.world);
    gl.UniformMatrix4fv(p.viewProj, 1, GL_FALSE, viewProj);
    gl.UniformMatrix4fv(p.view, 1, GL_FALSE, s.view);
    float texMats[DrawState::kStages * 16];
    for (int i = 0; i < DrawState::kStages; ++i)
        std::memcpy(texMats + 16 * i, s.stages[i].texMatrix, sizeof(float) * 16);
    gl.UniformMatrix4fv(p.texMat, DrawState::kStages, GL_FALSE, texMats);
    float pixel[3];
    pixelAdjust(pixel);
    gl.Uniform3f(p.pixel, pixel[0], pixel[1], pixel[2]);
    gl.Uniform4fv(p.clip, DrawState::kClipPlanes, &s.clipPlanes[0][0]);
    // All distances stay enabled and unused ones are written positive: some
    // drivers keep clipping by a distance the program still writes after it
    // was disabled.
    gl.Uniform1i(p.clipCount, s.clipPlaneCount);
    for (int i = 0; i < DrawState::kClipPlanes; ++i)
        gl.Enable(GL_CLIP_DISTANCE0 + i);
    float c[4];
    unpackArgb(s.textureFactor, c);
    gl.Uniform4f(p.factor, c[0], c[1], c[2], c[3]);
    gl.Uniform1f(p.alphaRef, float(s.alphaRef));
    gl.Uniform4f(p.fog, s.fogStart, s.fogEnd, s.fogDensity, 0.0f);
    unpackArgb(s.fogColor, c);
    gl.Uniform3f(p.fogColor, c[0], c[1], c[2]);
    applyRaster(s);
}

void GLDevice::pixelAdjust(float out[3]) const
{
    float vw = float(viewport_[2] > 0 ? viewport_[2] : 1), vh = float(viewport_[3] > 0 ? viewport_[3] : 1);
    out[0] = 1.0f / vw;
    out[1] = target_ ? 1.0f / vh : -1.0f / vh;
    out[2] = target_ ? -1.0f : 1.0f;
}

// The state of a draw that does not live in a program: textures of the
// stages, blending, colour mask, depth and culling.
void GLDevice::applyRaster(const DrawState& s)
{
    int n = activeStages(s);
    for (int i = 0; i < DrawState::kStages; ++i) {
        gl.ActiveTexture(GL_TEXTURE0 + i);
        const GLTextureKind kind = i < n ? s.stages[i].kind : GLTextureKind::Flat;
        if (unitKinds_[i] != GLTextureKind::Flat && unitKinds_[i] != kind)
            gl.BindTexture(textureTarget(unitKinds_[i]), 0);
        unitKinds_[i] = kind;
        if (i >= n) {
            gl.BindTexture(GL_TEXTURE_2D, 0);
            continue;
        }
        const StageState& st = s.stages[i];
        if (kind != GLTextureKind::Flat) {
            // Cube and volume pictures are sampled by data programs only; the
            // flat sampler of the unit sees no picture.
            const GLenum target = textureTarget(kind);
            gl.BindTexture(GL_TEXTURE_2D, 0);
            gl.BindTexture(target, st.texture);
            GLint wrap = st.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            gl.TexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
            gl.TexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
            gl.TexParameteri(target, GL_TEXTURE_WRAP_R, wrap);
            gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER,
                             kind == GLTextureKind::Cube ? (st.linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR)
                                                         : (st.linear ? GL_LINEAR : GL_NEAREST));
            gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, st.linear ? GL_LINEAR : GL_NEAREST);
            continue;
        }
        // A stage without a picture samples opaque white, so untextured
        // drawing shows the vertex colour.
        gl.BindTexture(GL_TEXTURE_2D, st.texture ? st.texture : whiteTexture_);
        if (st.texture) {
            GLint wrap = st.clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            GLint filter = st.linear ? GL_LINEAR : GL_NEAREST;
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
    }
    gl.ActiveTexture(GL_TEXTURE0);

    if (s.blend) {
        gl.Enable(GL_BLEND);
        gl.BlendFunc(blendFactor(s.srcBlend), blendFactor(s.dstBlend));
    } else {
        gl.Disable(GL_BLEND);
    }
    gl.ColorMask(s.colorWrite[0], s.colorWrite[1], s.colorWrite[2], s.colorWrite[3]);
    if (s.depthTest) {
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthFunc(s.depthLessEqual ? GL_LEQUAL : GL_LESS);
    } else {
        gl.Disable(GL_DEPTH_TEST);
    }
    gl.DepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cullClockwise) {
        // Clockwise on a screen whose y runs down is counter-clockwise in GL's
        // window space; a target is drawn turned over, so there it stays clockwise.
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_BACK);
        gl.FrontFace(target_ ? GL_CCW : GL_CW);
    } else {
        gl.Disable(GL_CULL_FACE);
    }
}

void GLDevice::bindLayout(const VertexLayout& layout, const char* base)
{
    GLsizei stride = layout.stride();
    gl.EnableVertexAttribArray(kPos);
    gl.VertexAttribPointer(kPos, 3, GL_FLOAT, GL_FALSE, stride, base);
    gl.EnableVertexAttribArray(kColor);
    // The colour is stored as a 32-bit ARGB word, that is bytes B, G, R, A.
    gl.VertexAttribPointer(kColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 12);
    for (int i = 0; i < 3; ++i) {
        if (i < layout.uvSets) {
            gl.EnableVertexAttribArray(kUv0 + i);
            gl.VertexAttribPointer(kUv0 + i, 2, GL_FLOAT, GL_FALSE, stride, base + 16 + 8 * i);
        } else {
            gl.DisableVertexAttribArray(kUv0 + i);
            gl.VertexAttrib2f(kUv0 + i, 0.0f, 0.0f);
        }
    }
}

void GLDevice::draw(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                    const void* vertices, int vertexCount, const void* indices, int indexCount, bool indices32)
{
    if (!ready_ || !vertices || vertexCount <= 0)
        return;
    const Program* p = programFor(state);
    if (!p)
        return;
    applyState(state, *p);
    gl.BindVertexArray(vao_);
    size_t bytes = size_t(vertexCount) * layout.stride();
    gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    if (bytes > streamVboSize_) {
        streamVboSize_ = bytes * 2;
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamVboSize_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices);
    bindLayout(layout, nullptr);
    if (indices && indexCount > 0) {
        size_t ib = size_t(indexCount) * (indices32 ? 4 : 2);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
        if (ib > streamIboSize_) {
            streamIboSize_ = ib * 2;
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(streamIboSize_), nullptr, GL_STREAM_DRAW);
        }
        gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), indices);
        gl.DrawElements(primitiveMode(primitive), indexCount, indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    } else {
        gl.DrawArrays(primitiveMode(primitive), 0, vertexCount);
    }
}

void GLDevice::drawBuffers(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                           unsigned vertexBuffer, int vertexCount, unsigned indexBuffer, int indexCount, bool indices32)
{
    if (!ready_ || !vertexBuffer || vertexCount <= 0)
        return;
    const Program* p = programFor(state);
    if (!p)
        return;
    applyState(state, *p);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    bindLayout(layout, nullptr);
    if (indexBuffer && indexCount > 0) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.DrawElements(primitiveMode(primitive), indexCount, indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    } else {
        gl.DrawArrays(primitiveMode(primitive), 0, vertexCount);
    }
}

void GLDevice::bindMeshLayout(int kind)
{
    // Byte offsets of the three mesh vertex kinds: position, blend weights,
    // index bytes, normal, texture coordinates.
    GLsizei stride = kind == 1 ? 48 : kind == 2 ? 52 : 32;
    int weights = kind == 1 ? 3 : kind == 2 ? 4 : 0;
    size_t normal = kind == 0 ? 12 : 12 + 4 * size_t(weights) + 4;
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    for (GLuint i = 0; i < 8; ++i)
        gl.DisableVertexAttribArray(i);
    gl.EnableVertexAttribArray(kMeshPosition);
    gl.VertexAttribPointer(kMeshPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    gl.EnableVertexAttribArray(kMeshNormal);
    gl.VertexAttribPointer(kMeshNormal, 3, GL_FLOAT, GL_FALSE, stride, at(normal));
    gl.EnableVertexAttribArray(kMeshTexCoord);
    gl.VertexAttribPointer(kMeshTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(normal + 12));
    if (weights) {
        gl.EnableVertexAttribArray(kMeshWeights);
        gl.VertexAttribPointer(kMeshWeights, weights, GL_FLOAT, GL_FALSE, stride, at(12));
        gl.EnableVertexAttribArray(kMeshIndices);
        gl.VertexAttribPointer(kMeshIndices, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(12 + 4 * size_t(weights)));
    }
}

void GLDevice::drawMesh(const DrawState& state, const MeshState& mesh, GLPrimitive primitive, unsigned vertexBuffer,
                        int vertexCount, unsigned indexBuffer, int indexCount, bool indices32,
                        GLShaderProgram* program, const float* vertexRegisters, int vertexRegisterCount,
                        const float* pixelRegisters, int pixelRegisterCount)
{
    if (!ready_ || !vertexBuffer || vertexCount <= 0)
        return;
    if (program && program->isBuilt()) {
        float pixel[3];
        pixelAdjust(pixel);
        program->apply(vertexRegisters, vertexRegisterCount, pixelRegisters, pixelRegisterCount, pixel);
        applyRaster(state);
    } else {
        const Program* p = programFor(state, &mesh);
        if (!p)
            return;
        applyState(state, *p);
        float c[4];
        unpackArgb(mesh.colorFactor, c);
        gl.Uniform4f(p->colorFactor, c[0], c[1], c[2], c[3]);
        if (mesh.lighting) {
            gl.Uniform4fv(p->matAmbient, 1, mesh.ambient);
            gl.Uniform4fv(p->matDiffuse, 1, mesh.diffuse);
            gl.Uniform4fv(p->matEmissive, 1, mesh.emissive);
            int n = std::min(mesh.lightCount, int(MeshState::kLights));
            float pos[32] = {}, dir[32] = {}, amb[32] = {}, dif[32] = {}, att[32] = {}, spot[32] = {};
            for (int i = 0; i < n; ++i) {
                const MeshLight& l = mesh.lights[i];
                std::memcpy(pos + 4 * i, l.position, sizeof l.position);
                pos[4 * i + 3] = float(l.type);
                std::memcpy(dir + 4 * i, l.direction, sizeof l.direction);
                std::memcpy(amb + 4 * i, l.ambient, sizeof l.ambient);
                std::memcpy(dif + 4 * i, l.diffuse, sizeof l.diffuse);
                att[4 * i] = l.range;
                std::memcpy(att + 4 * i + 1, l.attenuation, sizeof l.attenuation);
                spot[4 * i] = std::cos(l.innerCone / 2.0f);
                spot[4 * i + 1] = std::cos(l.outerCone / 2.0f);
                spot[4 * i + 2] = l.falloff;
            }
            gl.Uniform1i(p->lightCount, n);
            if (n > 0) {
                gl.Uniform4fv(p->lightPos, n, pos);
                gl.Uniform4fv(p->lightDir, n, dir);
                gl.Uniform4fv(p->lightAmbient, n, amb);
                gl.Uniform4fv(p->lightDiffuse, n, dif);
                gl.Uniform4fv(p->lightAtten, n, att);
                gl.Uniform4fv(p->lightSpot, n, spot);
            }
        }
        if (mesh.blending && mesh.blendMatrices && mesh.blendMatrixCount > 0)
            gl.UniformMatrix4fv(p->blend, std::min(mesh.blendMatrixCount, int(MeshState::kBlendMatrices)), GL_FALSE,
                                mesh.blendMatrices);
    }
    gl.BindVertexArray(meshVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    bindMeshLayout(mesh.vertexKind);
    if (indexBuffer && indexCount > 0) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.DrawElements(primitiveMode(primitive), indexCount, indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    } else {
        gl.DrawArrays(primitiveMode(primitive), 0, vertexCount);
    }
    gl.BindVertexArray(vao_);
}

bool GLDevice::readPixels(int x, int y, int width, int height, std::vector<uint8_t>& bgra)
{
    if (!ready_ || width <= 0 || height <= 0)
        return false;
    bgra.resize(size_t(width) * height * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    if (target_) {
        gl.ReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
        return true;
    }
    std::vector<uint8_t> rows(bgra.size());
    gl.ReadPixels(x, surfaceH_ - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    size_t pitch = size_t(width) * 4;
    for (int r = 0; r < height; ++r)
        std::memcpy(&bgra[r * pitch], &rows[(height - 1 - r) * pitch], pitch);
    return true;
}

void GLDevice::present(void* nativeWindow)
{
    if (ready_ && nativeWindow)
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(nativeWindow));
}

void GLDevice::finish()
{
    if (ready_)
        gl.Finish();
}

} // namespace Platform
