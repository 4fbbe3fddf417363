/*
 * Compiles and links GLSL programs and sets their uniforms from two register files, one per stage,
 * of four floats per register. compileStage checks a single stage and lists its uniforms as a
 * table of register and sampler numbers. build links a vertex and a pixel stage and matches the
 * active uniforms by name with two such tables, which gives bindings_. apply then puts the program
 * in use and copies the registers into the uniforms. All of this needs a current OpenGL context on
 * the calling thread.
 */
#include "Platform/GLShaderProgram.h"

#include "Platform/GLFunctions.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <cctype>
// GCC 12 reports a function member of the standard regex's automaton states
// as maybe used uninitialised where it is not (its own headers, at -O2).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

namespace Platform {

namespace {

// The context is tested first, because the entry points are loaded from the driver of the current
// one.
bool ready()
{
    return SDL_GL_GetCurrentContext() && GLShaderProgram::loadEntryPoints(false);
}

// The pixel offset is multiplied by w so that it is still the same offset after the perspective
// divide. Depth goes from 0..w to -w..w: with w = 1, a z of 0.25 becomes -0.5.
const char* kDeviceHelpers =
    "uniform vec3 uDevicePixel;\n"
    "// Pixel centres on whole coordinates, depth 0..1 and the surface's row\n"
    "// order, as every other draw of the engine.\n"
    "vec4 devicePosition(vec4 clip) {\n"
    "    clip.y *= uDevicePixel.z;\n"
    "    clip.xy += uDevicePixel.xy * clip.w;\n"
    "    clip.z = clip.z * 2.0 - clip.w;\n"
    "    return clip;\n"
    "}\n";

// Has no inputs, so it links with whatever a vertex stage puts out. It serves as the partner in
// compileStage and as the pixel stage when build gets an empty source.
const char* kPlainPixel = "#version 330 core\nout vec4 fragColor;\nvoid main() { fragColor = vec4(1.0); }\n";

// Gives the mesh attributes fixed locations, so one vertex array layout fits every program linked
// here. Names that a shader does not use do no harm.
void bindMeshAttributes(unsigned program)
{
    gl.BindAttribLocation(program, kMeshPosition, "aPosition");
    gl.BindAttribLocation(program, kMeshTexCoord, "aTexCoord");
    gl.BindAttribLocation(program, kMeshNormal, "aNormal");
    gl.BindAttribLocation(program, kMeshWeights, "aBlendWeights");
    gl.BindAttribLocation(program, kMeshIndices, "aBlendIndices");
}

GLuint linkProgram(GLuint vertex, GLuint pixel, std::string& errors)
{
    return GLShaderProgram::linkShaders(vertex, pixel, bindMeshAttributes, errors);
}

// A vertex stage that declares every input of a pixel stage, so the pixel
// stage can be linked (and its uniforms listed) on its own.
std::string partnerVertex(const std::string& pixelSource)
{
    std::string out = "#version 330 core\n";
    // Group 2 is the interpolation qualifier with its trailing space, 4 the type, 5 the name and 6
    // the array size: "flat in vec3 vTint;" becomes "flat out vec3 vTint;". The outputs are never
    // written, which is enough for a program that is linked but not drawn with.
    static const std::regex input(R"((^|[\n;])\s*((flat|smooth|noperspective)\s+)?in\s+(\w+)\s+(\w+)\s*(\[[^\]]*\])?\s*;)");
    for (auto it = std::sregex_iterator(pixelSource.begin(), pixelSource.end(), input); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        out += m[2].str() + "out " + m[4].str() + " " + m[5].str() + m[6].str() + ";\n";
    }
    out += "void main() { gl_Position = vec4(0.0); }\n";
    return out;
}

// A matrix takes one register per column, whatever its number of rows; scalars and vectors take a
// whole register each.
int registersPerElement(GLenum type)
{
    switch (type) {
    case GL_FLOAT_MAT2: case GL_FLOAT_MAT2x3: case GL_FLOAT_MAT2x4: return 2;
    case GL_FLOAT_MAT3: case GL_FLOAT_MAT3x2: case GL_FLOAT_MAT3x4: return 3;
    case GL_FLOAT_MAT4: case GL_FLOAT_MAT4x2: case GL_FLOAT_MAT4x3: return 4;
    default: return 1;
    }
}

bool isSampler(GLenum type)
{
    switch (type) {
    case GL_SAMPLER_1D: case GL_SAMPLER_2D: case GL_SAMPLER_3D: case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW: case GL_SAMPLER_2D_RECT: return true;
    default: return false;
    }
}

// Where a name is first written as a whole word: declaration order.
size_t firstUse(const std::string& source, const std::string& name)
{
    size_t pos = 0;
    // Looking for uTint in "uTint2 + uTint" skips the first hit, because a digit follows it, and
    // returns the second. A name that is not found gives npos, which sorts last.
    while ((pos = source.find(name, pos)) != std::string::npos) {
        bool before = pos == 0 || !(std::isalnum(static_cast<unsigned char>(source[pos - 1])) || source[pos - 1] == '_');
        size_t end = pos + name.size();
        bool after = end >= source.size() ||
                     !(std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_');
        if (before && after)
            return pos;
        pos = end;
    }
    return std::string::npos;
}

// GL reports an array uniform as "uBones[0]", while the tables and the source search use "uBones".
std::string baseName(const std::string& name)
{
    size_t bracket = name.find('[');
    return bracket == std::string::npos ? name : name.substr(0, bracket);
}

// Names that begin with uDevice are kept for the engine: compileStage leaves them out of the
// constants, so they take no register.
bool isDeviceUniform(const std::string& name) { return name.compare(0, 7, "uDevice") == 0; }

} // namespace

bool GLShaderProgram::loadEntryPoints(bool reload) { return loadGLFunctions(reload); }

// The shaders stay the caller's to delete. On failure the program is deleted, the log goes to
// errors and the result is 0.
unsigned GLShaderProgram::linkShaders(unsigned vertex, unsigned fragment, void (*bindAttributes)(unsigned program),
                                      std::string& errors)
{
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    // Attribute locations take effect only at the next link, so they are bound before it.
    if (bindAttributes)
        bindAttributes(program);
    gl.LinkProgram(program);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        errors = log;
        gl.DeleteProgram(program);
        return 0;
    }
    return program;
}

unsigned GLShaderProgram::compileShader(unsigned kind, const std::string& source, std::string& errors)
{
    GLuint shader = gl.CreateShader(kind);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero. At least one character is kept so that
        // &log[0] exists, and the resize below cuts the string at its zero.
        std::string log(size_t(std::max(length, 1)), '\0');
        gl.GetShaderInfoLog(shader, length, nullptr, &log[0]);
        log.resize(std::strlen(log.c_str()));
        errors = log;
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

std::string GLShaderProgram::withDeviceHelpers(const std::string& source, bool vertex)
{
    if (!vertex)
        return source;
    // GLSL wants #version ahead of everything but blanks and comments, so the helpers go in right
    // after that line. A source without one gets version 330 core.
    size_t start = source.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && source.compare(start, 8, "#version") == 0) {
        size_t lineEnd = source.find('\n', start);
        if (lineEnd == std::string::npos)
            return source + "\n" + kDeviceHelpers;
        return source.substr(0, lineEnd + 1) + kDeviceHelpers + source.substr(lineEnd + 1);
    }
    return std::string("#version 330 core\n") + kDeviceHelpers + source;
}

// Success needs both a compile and a link with a partner stage, since active uniforms can be asked
// only of a linked program. On failure constants is empty and errors holds the reason.
bool GLShaderProgram::compileStage(bool vertex, const std::string& source, std::string& errors,
                                   std::vector<GLStageConstant>& constants)
{
    constants.clear();
    if (!ready()) {
        errors = "no OpenGL context to compile on";
        return false;
    }
    std::string text = withDeviceHelpers(source, vertex);
    GLuint stage = compileShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER, text, errors);
    if (!stage)
        return false;
    std::string partnerText = vertex ? std::string(kPlainPixel) : partnerVertex(source);
    GLuint partner = compileShader(vertex ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER, partnerText, errors);
    if (!partner) {
        gl.DeleteShader(stage);
        return false;
    }
    GLuint program = vertex ? linkProgram(stage, partner, errors) : linkProgram(partner, stage, errors);
    // Once linked, the program no longer needs them: GL frees the shaders when the program they
    // are attached to is deleted.
    gl.DeleteShader(stage);
    gl.DeleteShader(partner);
    if (!program)
        return false;

    struct Found {
        std::string name;
        GLenum type;
        int size;
        size_t order;
    };
    std::vector<Found> found;
    GLint count = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
        std::string base = baseName(name);
        // Device uniforms, GL built-ins and members of structs, whose names contain a dot, get no
        // register.
        if (base.empty() || isDeviceUniform(base) || base.compare(0, 3, "gl_") == 0 || base.find('.') != std::string::npos)
            continue;
        // The place is looked up in the source as given, without the helpers, because GL promises
        // no order for its uniform list.
        found.push_back({base, type, std::max(size, 1), firstUse(source, base)});
    }
    gl.DeleteProgram(program);
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.order < b.order; });
    // Registers and samplers are counted apart. With mat4 uWorld, sampler2D uMap, vec3 uLights[4]
    // declared in this order and all in use, uWorld takes registers 0 to 3, uLights 4 to 7, and
    // uMap is sampler 0. A uniform the linker dropped takes no number, so the later ones move up.
    int nextRegister = 0, nextSampler = 0;
    for (const Found& f : found) {
        GLStageConstant c;
        c.name = f.name;
        c.sampler = isSampler(f.type);
        if (c.sampler) {
            c.registerIndex = nextSampler++;
        } else {
            c.registerIndex = nextRegister;
            c.registerCount = registersPerElement(f.type) * f.size;
            nextRegister += c.registerCount;
        }
        constants.push_back(c);
    }
    return true;
}

GLShaderProgram::~GLShaderProgram()
{
    // Objects die with their context when it is already gone.
    destroy();
}

void GLShaderProgram::destroy()
{
    // Without a context there is nothing to delete from, but the members are cleared all the same,
    // so a second call does nothing.
    if (id_ && ready())
        gl.DeleteProgram(id_);
    id_ = 0;
    bindings_.clear();
}

// Drops the former program first, so after a failure the object holds none and apply returns at
// once. The tables are matched by name and used only during the call.
bool GLShaderProgram::build(const std::string& vertexSource, const std::string& pixelSource,
                            const std::vector<GLStageConstant>& vertexTable,
                            const std::vector<GLStageConstant>& pixelTable, std::string& errors)
{
    destroy();
    if (!ready()) {
        errors = "no OpenGL context";
        return false;
    }
    GLuint v = compileShader(GL_VERTEX_SHADER, withDeviceHelpers(vertexSource, true), errors);
    if (!v)
        return false;
    GLuint f = compileShader(GL_FRAGMENT_SHADER, pixelSource.empty() ? std::string(kPlainPixel) : pixelSource, errors);
    if (!f) {
        gl.DeleteShader(v);
        return false;
    }
    id_ = linkProgram(v, f, errors);
    gl.DeleteShader(v);
    gl.DeleteShader(f);
    if (!id_)
        return false;
    // This is -1 when the vertex stage makes no use of devicePosition; apply then leaves it out.
    pixelLocation_ = gl.GetUniformLocation(id_, "uDevicePixel");

    GLint count = 0;
    gl.GetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
    // The samplers are set on the new program; the drawing device keeps
    // track of the program in use, so the one before is put back.
    GLint previous = 0;
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &previous);
    gl.UseProgram(id_);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveUniform(id_, GLuint(i), sizeof name, nullptr, &size, &type, name);
        std::string base = baseName(name);
        // The vertex table first: a name both stages use reads the vertex registers.
        const GLStageConstant* entry = nullptr;
        bool vertexFile = true;
        for (const auto& c : vertexTable)
            if (c.name == base)
                entry = &c;
        if (!entry) {
            vertexFile = false;
            for (const auto& c : pixelTable)
                if (c.name == base)
                    entry = &c;
        }
        // An active uniform in neither table, uDevicePixel for one, is not fed from the registers.
        if (!entry)
            continue;
        Binding b;
        // The bare name gives the location of element 0, from which apply uploads the whole array
        // in one call.
        b.location = gl.GetUniformLocation(id_, base.c_str());
        b.type = type;
        b.size = std::max(size, 1);
        b.vertexFile = vertexFile;
        b.registerIndex = entry->registerIndex;
        b.sampler = isSampler(type);
        if (b.location < 0)
            continue;
        // The texture unit is stored in the program itself, so it is set once here and samplers do
        // not enter bindings_.
        if (b.sampler)
            gl.Uniform1i(b.location, b.registerIndex);
        else
            bindings_.push_back(b);
    }
    gl.UseProgram(GLuint(previous));
    return true;
}

// The counts are in registers, not floats. The program stays in use afterwards, ready for the
// draw.
void GLShaderProgram::apply(const float* vertexRegisters, int vertexCount, const float* pixelRegisters, int pixelCount,
                            const float pixel[3])
{
    if (!id_ || !ready())
        return;
    gl.UseProgram(id_);
    if (pixelLocation_ >= 0)
        gl.Uniform3f(pixelLocation_, pixel[0], pixel[1], pixel[2]);
    std::vector<float> scratch;
    std::vector<int> ints;
    for (const Binding& b : bindings_) {
        const float* file = b.vertexFile ? vertexRegisters : pixelRegisters;
        // Keeps the upload within the registers given: a mat4 array of 8 at register 10, with 30
        // registers in the file, has 20 left and so sends 20 / 4 = 5 elements. A start past the
        // end sends nothing.
        int available = (b.vertexFile ? vertexCount : pixelCount) - b.registerIndex;
        int per = registersPerElement(b.type);
        int elements = std::min(b.size, available / per);
        if (!file || elements <= 0)
            continue;
        const float* r = file + size_t(b.registerIndex) * 4;
        switch (b.type) {
        // These two have the layout of the registers and go up without a copy; each register of a
        // matrix becomes one GLSL column.
        case GL_FLOAT_VEC4: gl.Uniform4fv(b.location, elements, r); break;
        case GL_FLOAT_MAT4: gl.UniformMatrix4fv(b.location, elements, GL_FALSE, r); break;
        case GL_FLOAT:
        case GL_FLOAT_VEC2:
        case GL_FLOAT_VEC3: {
            int width = b.type == GL_FLOAT ? 1 : b.type == GL_FLOAT_VEC2 ? 2 : 3;
            // GL wants narrower types packed, while each element fills a register of four floats.
            // For two vec3, floats 0 to 2 and 4 to 6 become six in a row.
            scratch.assign(size_t(elements) * width, 0.0f);
            for (int e = 0; e < elements; ++e)
                for (int k = 0; k < width; ++k)
                    scratch[size_t(e) * width + k] = r[e * 4 + k];
            if (width == 1)
                gl.Uniform1fv(b.location, elements, scratch.data());
            else if (width == 2)
                gl.Uniform2fv(b.location, elements, scratch.data());
            else
                gl.Uniform3fv(b.location, elements, scratch.data());
            break;
        }
        case GL_FLOAT_MAT3: {
            // Three registers per matrix, the fourth float of each left out: the last row of
            // element 1 starts at r[(3 + 2) * 4] = r[20].
            scratch.assign(size_t(elements) * 9, 0.0f);
            for (int e = 0; e < elements; ++e)
                for (int row = 0; row < 3; ++row)
                    for (int k = 0; k < 3; ++k)
                        scratch[size_t(e) * 9 + row * 3 + k] = r[(e * 3 + row) * 4 + k];
            gl.UniformMatrix3fv(b.location, elements, GL_FALSE, scratch.data());
            break;
        }
        case GL_INT:
        case GL_BOOL: {
            ints.assign(size_t(elements), 0);
            // The fraction is cut off, so 2.9 becomes 2, and a bool held as 0.5 becomes false.
            for (int e = 0; e < elements; ++e)
                ints[e] = int(r[e * 4]);
            gl.Uniform1iv(b.location, elements, ints.data());
            break;
        }
        default: break; // other kinds have no register form
        }
    }
}

} // namespace Platform
