#include "Platform/GLStatePrograms.h"

#include "Platform/GLFunctions.h"
#include "Platform/GLShaderProgram.h"

#include <cstring>
#include <sstream>

namespace Platform {

namespace {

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

int activeStages(const DrawState& s)
{
    int n = 0;
    while (n < DrawState::kStages && s.stages[n].colorOp != StageOp::Disable)
        ++n;
    return n;
}

const GLStateProgram* GLStatePrograms::get(const DrawState& state, const MeshState* mesh, std::string& error)
{
    std::string key = programKey(state);
    if (mesh)
        key += std::string("M") + (mesh->lighting ? 'L' : '-') + (mesh->blending ? 'B' : '-');
    auto it = programs_.find(key);
    if (it != programs_.end())
        return it->second.id ? &it->second : nullptr;

    GLStateProgram& p = programs_[key];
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
        error = "shader compile failed: " + err;
        if (v)
            gl.DeleteShader(v);
        return nullptr;
    }
    GLuint prog = gl.CreateProgram();
    gl.AttachShader(prog, v);
    gl.AttachShader(prog, f);
    gl.BindAttribLocation(prog, kStatePosition, "aPos");
    gl.BindAttribLocation(prog, kStateColor, "aColor");
    gl.BindAttribLocation(prog, kStateUv0, "aUv0");
    gl.BindAttribLocation(prog, kStateUv0 + 1, "aUv1");
    gl.BindAttribLocation(prog, kStateUv0 + 2, "aUv2");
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
        error = std::string("shader link failed: ") + log;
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

void GLStatePrograms::destroy()
{
    for (auto& p : programs_)
        gl.DeleteProgram(p.second.id);
    programs_.clear();
}

} // namespace Platform
