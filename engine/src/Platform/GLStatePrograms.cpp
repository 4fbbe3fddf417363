/*
 * Turns a fixed-function drawing state into a GLSL 330 program and keeps the result for the next
 * draw with the same needs. A state is first reduced to the few facts that change the shader text,
 * those facts become a string key, and the key finds a kept program or leads to two generated
 * sources being compiled and linked. Values such as matrices, colours and fog distances stay out
 * of the key and reach the program as uniforms. The key, the shader texts and the uniform
 * declarations all rest on the same reduced facts, so a new feature has to be added to each of
 * them. Kept programs belong to the GL context and last until the cache is emptied.
 */
#include "Platform/GLStatePrograms.h"

#include "Platform/GLFunctions.h"
#include "Platform/GLShaderProgram.h"

#include <algorithm>
#include <sstream>

namespace Platform {

namespace {

// Compared element by element with a stage's texture matrix, so that an identity costs neither a
// uniform nor a multiplication in the shader.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// What one stage of a program does.
struct StageNeeds {
    StageState ops;        // operations, arguments, coordinate set, projection
    bool textured = false; // else the stage's picture is opaque white
    bool matrix = false;   // its coordinates go through a texture matrix
};

// Everything a state program carries; what the state does not use is left
// out, since a software rasteriser pays for every varying, instruction and
// discard on every pixel.
struct Needs {
    // Counts the leading stages in use; entries of stage from this index on keep their defaults
    // and are not read.
    int stages = 0;
    StageNeeds stage[DrawState::kStages];
    bool discard = false;
    int fog = 0; // 1 exp, 2 exp squared, 3 linear
    bool fogPerVertex = false;
    int clipPlanes = 0;
    // lit and blending are set only together with mesh, since only the mesh vertex text has code
    // for them.
    bool mesh = false, lit = false, blending = false;
    bool whiteDiffuse = false; // every vertex colour is opaque white
    // Point sprites: each vertex is a square of aUv0.x pixels around its
    // position, and the stages sample the rectangle uPointUv (origin, span)
    // across it, so the square's corners are not shaded one by one.
    bool pointSprite = false;

    // Coordinate set 3 is the eye-space position instead of a vertex attribute, and fog per vertex
    // measures eye depth. Either one needs the view matrix on its own.
    bool eye() const
    {
        for (int i = 0; i < stages; ++i)
            if (stage[i].textured && stage[i].ops.coordSet == 3)
                return true;
        return fog && fogPerVertex;
    }
    // When this is false the vertex shader multiplies once by uWorldViewProj. Meshes, clip planes
    // and eye-space values need the world position in between, so the product is split into uWorld
    // and uViewProj.
    bool world() const { return mesh || clipPlanes > 0 || eye(); }
    bool texMatrices() const
    {
        for (int i = 0; i < stages; ++i)
            if (stage[i].textured && stage[i].matrix)
                return true;
        return false;
    }
    // Looks at the arguments without asking whether the operation reads them. At worst this
    // declares a uniform that the shader does not use, which GLSL allows.
    bool usesFactor() const
    {
        for (int i = 0; i < stages; ++i) {
            const StageState& s = stage[i].ops;
            if (s.colorArg1 == StageArg::Factor || s.colorArg2 == StageArg::Factor ||
                s.alphaArg1 == StageArg::Factor || s.alphaArg2 == StageArg::Factor)
                return true;
        }
        return false;
    }
};

// An alpha test at 1 removes only fragments below half a step of alpha; with
// blending by the source alpha onto the screen such a fragment changes no
// stored byte, and without depth writes it leaves nothing else behind, so
// the test (a discard, costly on every pixel) is dropped there.
bool needsDiscard(const DrawState& s)
{
    // The rounded alpha is at least 0, so a reference of 0 or less could not reject a fragment.
    if (s.alphaRef <= 0)
        return false;
    // With a reference of 1, alpha 0.001 gives floor(0.255 + 0.5) = 0 and would be rejected, while
    // blending it adds at most 0.255 of a colour step.
    const bool fadesToNothing = s.blend && s.srcBlend == GLBlend::SrcAlpha &&
                                (s.dstBlend == GLBlend::InvSrcAlpha || s.dstBlend == GLBlend::One);
    return !(s.alphaRef == 1 && fadesToNothing && !s.depthWrite);
}

// Brings states that would give the same shader text to the same Needs, so that they share one key
// and one program. The two vertex hints apply to plain vertices only and are ignored for a mesh.
Needs needsOf(const DrawState& s, const MeshState* mesh, bool whiteVertices, bool pointSprite)
{
    Needs n;
    n.whiteDiffuse = whiteVertices && !mesh;
    n.pointSprite = pointSprite && !mesh;
    n.stages = activeStages(s);
    for (int i = 0; i < n.stages; ++i) {
        const StageState& st = s.stages[i];
        n.stage[i].ops = st;
        // A kind other than Flat counts as textured even when the texture name is 0.
        n.stage[i].textured = st.texture != 0 || st.kind != GLTextureKind::Flat;
        n.stage[i].matrix = !std::equal(st.texMatrix, st.texMatrix + 16, kIdentity);
        // Resetting these to neutral values keeps leftover settings of a pictureless stage out of
        // the key. It also stops a leftover coordinate set 3 from demanding the view matrix.
        if (!n.stage[i].textured) {
            // no picture: the coordinates are not used
            n.stage[i].ops.coordSet = 0;
            n.stage[i].ops.projected = false;
            n.stage[i].matrix = false;
        }
    }
    n.discard = needsDiscard(s);
    // A fog mode outside 1..3 counts as no fog, so the shader text only has to tell three formulas
    // apart.
    n.fog = s.fog && s.fogMode >= 1 && s.fogMode <= 3 ? s.fogMode : 0;
    n.fogPerVertex = n.fog && s.fogPerVertex;
    // The count sizes arrays in the shader, so it is held between 0 and kClipPlanes; -1 becomes 0.
    n.clipPlanes = s.clipPlaneCount < 0 ? 0 : std::min(s.clipPlaneCount, int(DrawState::kClipPlanes));
    if (mesh) {
        n.mesh = true;
        n.lit = mesh->lighting;
        n.blending = mesh->blending;
    }
    return n;
}

// The key of a program, written into key (its storage reused).
void keyOf(const Needs& n, std::string& key)
{
    // Everything that alters the generated text must appear in the key, or two different states
    // would share one program. Each stage gives ten characters and a bar. The tail holds discard,
    // fog mode, fog source and clip planes: "-0T0" for none of them, "A3V2" for a discard, linear
    // fog per vertex and two planes.
    key.clear();
    for (int i = 0; i < n.stages; ++i) {
        const StageNeeds& st = n.stage[i];
        const uint8_t parts[] = {uint8_t(st.ops.colorOp),  uint8_t(st.ops.colorArg1), uint8_t(st.ops.colorArg2),
                                 uint8_t(st.ops.alphaOp),  uint8_t(st.ops.alphaArg1), uint8_t(st.ops.alphaArg2),
                                 uint8_t(st.ops.coordSet), uint8_t(st.ops.projected), uint8_t(st.textured),
                                 uint8_t(st.matrix)};
        for (uint8_t p : parts)
            key += char('0' + p);
        key += '|';
    }
    key += n.discard ? 'A' : '-';
    key += char('0' + n.fog);
    key += n.fogPerVertex ? 'V' : 'T';
    key += char('0' + n.clipPlanes);
    // These letters are appended only when they apply, and always in this order, so equal needs
    // give equal strings.
    if (n.mesh)
        key += std::string("M") + (n.lit ? 'L' : '-') + (n.blending ? 'B' : '-');
    if (n.whiteDiffuse)
        key += 'W';
    if (n.pointSprite)
        key += 'P';
}

const char* argText(StageArg a)
{
    // The texts get a swizzle appended, which is why the inverse is in parentheses: ".rgb" must
    // apply to the whole difference. It inverts alpha as well as colour.
    switch (a) {
    case StageArg::Current: return "cur";
    case StageArg::Texture: return "tex";
    case StageArg::InvTexture: return "(vec4(1.0) - tex)";
    case StageArg::Diffuse: return "diffuse";
    case StageArg::Factor: return "uFactor";
    }
    return "cur";
}

// One stage operation as GLSL over the swizzle (".rgb" or ".a"). Every
// operand lies in 0..1, so only sums and differences need clamping.
std::string opText(StageOp op, StageArg a1, StageArg a2, const char* sw)
{
    // mix(B, A, t) gives A at t = 1, so the first argument is the one that shows where alpha is
    // full. With A = 1, B = 0 and a diffuse alpha of 0.25 the result is 0.25. Disable passes the
    // running value on, which matters for an alpha operation switched off in a stage whose colour
    // operation is active.
    std::string A = std::string(argText(a1)) + sw, B = std::string(argText(a2)) + sw;
    switch (op) {
    case StageOp::Disable: return std::string("cur") + sw;
    case StageOp::SelectArg1: return A;
    case StageOp::SelectArg2: return B;
    case StageOp::Modulate: return A + " * " + B;
    case StageOp::Add: return "clamp(" + A + " + " + B + ", 0.0, 1.0)";
    case StageOp::Subtract: return "clamp(" + A + " - " + B + ", 0.0, 1.0)";
    case StageOp::BlendDiffuseAlpha: return "mix(" + B + ", " + A + ", diffuse.a)";
    case StageOp::BlendTextureAlpha: return "mix(" + B + ", " + A + ", tex.a)";
    }
    return std::string("cur") + sw;
}

// A stage's coordinates reach the pixel stage as two components, or four
// when they are divided by w there.
const char* texType(const StageNeeds& st) { return st.ops.projected ? "vec4" : "vec2"; }

// Mesh vertices: the fixed-function lighting of a material by up to eight
// lights (colour = emissive + the lights' ambient and diffuse terms), and
// indexed vertex blending over three weights with the fourth derived. Sets
// world (the world position) and vColor.
const char* kMeshInputs = R"(in vec3 aPos;
in vec3 aNormal;
in vec2 aUv0;
in vec4 aWeights;
in vec4 aIndices;
uniform mat4 uWorld;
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
)";

// The text is pasted at the start of main, and later lines read its world variable. Weights 0.5,
// 0.25 and 0.125 leave 0.125 for the fourth matrix; the indices must lie in 0..63. Light type 2 is
// directional, 1 a spot, and others shine from a point. Attenuation terms 1, 0, 0.25 at distance 2
// give k = 2 and half the light. A spot with inner 0.9, outer 0.8 and rho 0.85 gets 0.5 raised to
// the falloff. A light at the vertex itself uses a fixed direction, avoiding a division by zero.
const char* kMeshBody = R"(    mat4 worldMatrix = uWorld;
#if BLEND
    float w3 = 1.0 - aWeights.x - aWeights.y - aWeights.z;
    worldMatrix = uBlend[int(aIndices.x)] * aWeights.x + uBlend[int(aIndices.y)] * aWeights.y +
                  uBlend[int(aIndices.z)] * aWeights.z + uBlend[int(aIndices.w)] * w3;
#endif
    vec4 world = worldMatrix * vec4(aPos, 1.0);
#if LIT
    vec3 n = normalize(mat3(worldMatrix) * aNormal);
    vec3 colour = uMatEmissive.rgb;
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float att = 1.0;
        if (uLightPos[i].w == 2.0) {
            l = normalize(-uLightDir[i].xyz);
        } else {
            vec3 d = uLightPos[i].xyz - world.xyz;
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
)";

// Writes declarations first and then main, both under the same conditions on Needs. The out
// variables must agree in name and type with the inputs that fragmentShader declares, or the link
// fails.
std::string vertexShader(const Needs& n)
{
    std::ostringstream v;
    v << "#version 330 core\n";
    if (n.mesh) {
        v << "#define LIT " << (n.lit ? 1 : 0) << "\n#define BLEND " << (n.blending ? 1 : 0) << "\n" << kMeshInputs;
    } else {
        v << "in vec3 aPos;\nin vec4 aColor;\n";
        // Several stages may read the same coordinate set, and declaring its attribute twice would
        // not compile. Set 3 has no attribute, so the test set < 3 also keeps the index inside
        // this array.
        bool declared[3] = {};
        if (n.pointSprite) {
            declared[0] = true; // carries the point's size
            v << "in vec2 aUv0;\n";
        }
        for (int i = 0; i < n.stages; ++i) {
            const int set = n.stage[i].ops.coordSet;
            if (n.stage[i].textured && set < 3 && !declared[set]) {
                declared[set] = true;
                v << "in vec2 aUv" << set << ";\n";
            }
        }
        v << (n.world() ? "uniform mat4 uWorld;\n" : "uniform mat4 uWorldViewProj;\n");
    }
    if (n.world())
        v << "uniform mat4 uViewProj;\n";
    if (n.eye())
        v << "uniform mat4 uView;\n";
    if (n.texMatrices())
        v << "uniform mat4 uTexMat[3];\n";
    v << "uniform vec3 uPixel;\n";
    if (n.clipPlanes)
        v << "uniform vec4 uClip[" << n.clipPlanes << "];\nout float gl_ClipDistance[" << n.clipPlanes << "];\n";
    if (!n.whiteDiffuse)
        v << "out vec4 vColor;\n";
    // Point sprites pass no coordinates on, because the pixel stage derives them from
    // gl_PointCoord.
    for (int i = 0; i < n.stages; ++i)
        if (n.stage[i].textured && !n.pointSprite)
            v << "out " << texType(n.stage[i]) << " vTex" << i << ";\n";
    if (n.fog)
        v << "out float vFogZ;\n";
    v << "void main() {\n";
    if (n.mesh) {
        v << kMeshBody;
    } else {
        if (n.world())
            v << "    vec4 world = uWorld * vec4(aPos, 1.0);\n";
        if (!n.whiteDiffuse)
            v << "    vColor = aColor;\n";
    }
    v << (n.world() ? "    vec4 clip = uViewProj * world;\n" : "    vec4 clip = uWorldViewProj * vec4(aPos, 1.0);\n");
    if (n.eye())
        v << "    vec4 eye = uView * world;\n";
    if (n.pointSprite)
        v << "    gl_PointSize = aUv0.x;\n";
    for (int i = 0; i < n.stages; ++i) {
        const StageNeeds& st = n.stage[i];
        if (!st.textured || n.pointSprite)
            continue;
        // Mesh vertices carry one coordinate set, so sets 0 to 2 all read aUv0; set 3 remains the
        // eye position.
        const int set = n.mesh && st.ops.coordSet < 3 ? 0 : st.ops.coordSet;
        // The third component is 1 and the fourth 0, so a texture matrix moves two-component
        // coordinates by its third column, not its fourth.
        std::string source = set == 3 ? std::string("eye") : "vec4(aUv" + std::to_string(set) + ", 1.0, 0.0)";
        if (st.matrix)
            source = "(uTexMat[" + std::to_string(i) + "] * " + source + ")";
        v << "    vTex" << i << " = ";
        if (st.ops.projected)
            v << source << ";\n";
        else if (!st.matrix && set < 3)
            v << "aUv" << set << ";\n";
        else
            v << source << ".xy;\n";
    }
    // This must come before the depth remap below: without fog per vertex the fog distance is the
    // depth in 0..1.
    if (n.fog)
        v << (n.fogPerVertex ? "    vFogZ = eye.z;\n" : "    vFogZ = clip.z / clip.w;\n");
    // A negative distance lies on the cut side of the plane. The dot product uses the world
    // position, so the planes must be given in world space.
    for (int i = 0; i < n.clipPlanes; ++i)
        v << "    gl_ClipDistance[" << i << "] = dot(uClip[" << i << "], world);\n";
    // Pixel centres sit on whole coordinates and depth runs 0..1, as the
    // engine's projections expect; shift and remap into GL's conventions.
    v << "    clip.y *= uPixel.z;\n"
         "    clip.xy += uPixel.xy * clip.w;\n"
         "    clip.z = clip.z * 2.0 - clip.w;\n"
         "    gl_Position = clip;\n}\n";
    return v.str();
}

// Runs the stages as a chain over cur, then the alpha test, then fog. cur starts as the vertex
// colour, so the first stage sees that colour as Current, and with no stages it is the output.
std::string fragmentShader(const Needs& n)
{
    std::ostringstream f;
    f << "#version 330 core\n";
    if (!n.whiteDiffuse)
        f << "in vec4 vColor;\n";
    for (int i = 0; i < n.stages; ++i)
        if (n.stage[i].textured)
            f << (n.pointSprite ? "" : std::string("in ") + texType(n.stage[i]) + " vTex" + std::to_string(i) + ";\n")
              << "uniform sampler2D uTex" << i << ";\n";
    if (n.pointSprite)
        f << "uniform vec4 uPointUv;\n";
    if (n.fog)
        f << "in float vFogZ;\nuniform vec4 uFog;\nuniform vec3 uFogColor;\n";
    if (n.usesFactor())
        f << "uniform vec4 uFactor;\n";
    if (n.discard)
        f << "uniform float uAlphaRef;\n";
    f << "out vec4 fragColor;\n"
         "void main() {\n"
         << (n.whiteDiffuse ? "    vec4 diffuse = vec4(1.0);\n" : "    vec4 diffuse = vColor;\n")
      << "    vec4 cur = diffuse;\n    vec4 tex;\n";
    // These locals take the names that the varyings have otherwise, so the sampling lines below
    // need no second form. An origin of (0.5, 0) and a span of (0.25, 0.25) put the sprite's
    // centre at (0.625, 0.125).
    if (n.pointSprite)
        for (int i = 0; i < n.stages; ++i)
            if (n.stage[i].textured)
                f << "    vec2 vTex" << i << " = uPointUv.xy + gl_PointCoord * uPointUv.zw;\n";
    for (int i = 0; i < n.stages; ++i) {
        const StageNeeds& st = n.stage[i];
        if (st.textured)
            f << "    tex = texture(uTex" << i << ", vTex" << i << (st.ops.projected ? ".xy / vTex" + std::to_string(i) + ".w" : "")
              << ");\n";
        else
            f << "    tex = vec4(1.0);\n";
        // Colour and alpha are computed in one expression, so both operations read the cur of the
        // stage before.
        f << "    cur = vec4(" << opText(st.ops.colorOp, st.ops.colorArg1, st.ops.colorArg2, ".rgb") << ", "
          << opText(st.ops.alphaOp, st.ops.alphaArg1, st.ops.alphaArg2, ".a") << ");\n";
    }
    // Alpha is rounded to the 0..255 scale of the reference before comparing. With a reference of
    // 128, alpha 0.5 gives 128 and is kept, while 0.498 gives 127 and is discarded.
    if (n.discard)
        f << "    if (floor(cur.a * 255.0 + 0.5) < uAlphaRef) discard;\n";
    if (n.fog) {
        // ff is the share of the fragment's own colour that remains. The absolute value lets eye
        // depth have either sign. Linear fog from 10 to 50 at distance 20 gives 30 / 40 = 0.75;
        // the lower bound of 1e-6 avoids dividing by zero when start and end coincide. Alpha is
        // left as it was.
        f << "    float d = abs(vFogZ);\n    float ff;\n";
        if (n.fog == 3)
            f << "    ff = (uFog.y - d) / max(uFog.y - uFog.x, 1e-6);\n";
        else if (n.fog == 1)
            f << "    ff = exp(-d * uFog.z);\n";
        else
            f << "    ff = exp(-(d * uFog.z) * (d * uFog.z));\n";
        f << "    cur.rgb = mix(uFogColor, cur.rgb, clamp(ff, 0.0, 1.0));\n";
    }
    f << "    fragColor = cur;\n}\n";
    return f.str();
}

// Slots take effect only at the next link, so this has to run before it. Fixed slots let one
// vertex layout serve different programs, and names a shader does not declare do no harm.
void bindStateAttributes(unsigned program)
{
    gl.BindAttribLocation(program, kStatePosition, "aPos");
    gl.BindAttribLocation(program, kStateColor, "aColor");
    gl.BindAttribLocation(program, kStateUv0, "aUv0");
    gl.BindAttribLocation(program, kStateUv0 + 1, "aUv1");
    gl.BindAttribLocation(program, kStateUv0 + 2, "aUv2");
    gl.BindAttribLocation(program, kMeshNormal, "aNormal");
    gl.BindAttribLocation(program, kMeshWeights, "aWeights");
    gl.BindAttribLocation(program, kMeshIndices, "aIndices");
}

} // namespace

// Tells whether the caller has to send the values. True also records them as sent, so a caller
// that then skips the upload would have the same values suppressed next time. A changed count
// always sends, and a NaN does too because it equals nothing.
bool GLUniformCache::update(const float* v, int n)
{
    if (n > kFloats)
        return true; // too large to keep: always sent
    if (count == n && std::equal(v, v + n, values))
        return false;
    std::copy(v, v + n, values);
    count = n;
    return true;
}

// The first stage with a disabled colour operation ends the chain, whatever follows it: Modulate,
// Disable, Add counts as one stage.
int activeStages(const DrawState& s)
{
    int n = 0;
    while (n < DrawState::kStages && s.stages[n].colorOp != StageOp::Disable)
        ++n;
    return n;
}

// Looks for a more general program that is already current and can draw this state, which saves a
// program switch. The result matches only if the caller supplies what that program reads: opaque
// white vertex colours, and an opaque white picture for each stage that has none. It compiles
// nothing, and it overwrites key_.
GLStateProgram* GLStatePrograms::inUseAlike(const DrawState& state, bool whiteVertices, bool pointSprite,
                                            unsigned current)
{
    // Failed programs are kept with the name 0, so a current name of 0 must not reach the
    // comparison below.
    if (!current)
        return nullptr;
    const Needs own = needsOf(state, nullptr, whiteVertices, pointSprite);
    bool untextured = false;
    for (int i = 0; i < own.stages; ++i)
        untextured = untextured || !own.stage[i].textured;
    // 1: with the vertex colour, 2: sampling every stage, 3: both.
    for (int variant = 1; variant <= 3; ++variant) {
        // A variant is tried only where it differs from the state's own needs: bit 1 requires
        // white vertices, bit 2 at least one stage without a picture.
        if (((variant & 1) && !own.whiteDiffuse) || ((variant & 2) && !untextured))
            continue;
        Needs alike = own;
        if (variant & 1)
            alike.whiteDiffuse = false;
        if (variant & 2)
            for (int i = 0; i < alike.stages; ++i)
                alike.stage[i].textured = true; // (an untextured stage's coordinates are set 0 already)
        keyOf(alike, key_);
        GLStateProgram* p = find(key_);
        if (p && p->id == current)
            return p;
    }
    return nullptr;
}

// Tries a short list of recent programs before the full map. A hit in the map replaces the oldest
// entry of that list, in ring order. The result may be a failed program whose id is 0.
GLStateProgram* GLStatePrograms::find(const std::string& key)
{
    for (const Recent& r : recent_)
        if (r.program && r.key == key)
            return r.program;
    auto it = programs_.find(key);
    if (it == programs_.end())
        return nullptr;
    Recent& r = recent_[size_t(nextRecent_)];
    nextRecent_ = (nextRecent_ + 1) % kRecent;
    r.key = key;
    r.program = &it->second; // a map's elements stay where they are
    return r.program;
}

GLStateProgram* GLStatePrograms::get(const DrawState& state, const MeshState* mesh, std::string& error,
                                     bool whiteVertices, bool pointSprite)
{
    const Needs needs = needsOf(state, mesh, whiteVertices, pointSprite);
    keyOf(needs, key_);
    // A program that failed before returns null here without another compile, and error is left
    // untouched.
    if (GLStateProgram* kept = find(key_))
        return kept->id ? kept : nullptr;

    // The entry is made before compiling and its id is set only after a successful link. A failure
    // therefore stays in the map, and a broken state is not compiled again on each draw.
    GLStateProgram& p = programs_[key_];
    std::string err;
    GLuint v = GLShaderProgram::compileShader(GL_VERTEX_SHADER, vertexShader(needs), err);
    // The fragment shader is skipped when the vertex shader failed, so err still holds the vertex
    // compiler's text.
    GLuint f = v ? GLShaderProgram::compileShader(GL_FRAGMENT_SHADER, fragmentShader(needs), err) : 0;
    if (!v || !f) {
        error = "shader compile failed: " + err;
        if (v)
            gl.DeleteShader(v);
        return nullptr;
    }
    GLuint prog = GLShaderProgram::linkShaders(v, f, bindStateAttributes, err);
    // The shaders are not needed once linking is over, so they are deleted before the result is
    // checked and a failed link leaves none behind.
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    if (!prog) {
        error = "shader link failed: " + err;
        return nullptr;
    }
    p.id = prog;
    p.clipPlanes = needs.clipPlanes;
    // A uniform that this program does not declare or use gets location -1, and GL ignores values
    // sent there. Setting code can therefore treat all programs alike.
    p.world = gl.GetUniformLocation(prog, "uWorld");
    p.viewProj = gl.GetUniformLocation(prog, "uViewProj");
    p.worldViewProj = gl.GetUniformLocation(prog, "uWorldViewProj");
    p.view = gl.GetUniformLocation(prog, "uView");
    p.texMat = gl.GetUniformLocation(prog, "uTexMat");
    p.pixel = gl.GetUniformLocation(prog, "uPixel");
    p.clip = gl.GetUniformLocation(prog, "uClip");
    p.factor = gl.GetUniformLocation(prog, "uFactor");
    p.alphaRef = gl.GetUniformLocation(prog, "uAlphaRef");
    p.fog = gl.GetUniformLocation(prog, "uFog");
    p.fogColor = gl.GetUniformLocation(prog, "uFogColor");
    p.pointUv = gl.GetUniformLocation(prog, "uPointUv");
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
    // Uniform1i acts on the current program, so the new one is made current for a moment and the
    // previous one restored. Stage i reads texture unit i, and since a program keeps its uniform
    // values this is set only once.
    GLint previous = 0;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl.UseProgram(prog);
    for (int i = 0; i < DrawState::kStages; ++i) {
        const GLint sampler = gl.GetUniformLocation(prog, ("uTex" + std::to_string(i)).c_str());
        if (sampler >= 0)
            gl.Uniform1i(sampler, i);
    }
    gl.UseProgram(GLuint(previous));
    // The pointer stays valid until destroy or forget empties the map.
    return &p;
}

void GLStatePrograms::destroy()
{
    // Needs the context that owns the programs to be current. Failed entries have the name 0,
    // which GL ignores on deletion.
    for (auto& p : programs_)
        gl.DeleteProgram(p.second.id);
    forget();
}

// Drops the records without deleting any GL program. The recent list points into the map, so both
// must be emptied together.
void GLStatePrograms::forget()
{
    programs_.clear();
    recent_ = {};
    nextRecent_ = 0;
}

} // namespace Platform
