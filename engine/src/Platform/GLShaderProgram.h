#pragma once
// A GLSL program built from the data's own vertex and pixel sources, with the
// constant-register model the engine sets parameters through: every uniform
// of a stage occupies consecutive four-float registers (a matrix one per
// row), samplers take texture-stage numbers, and a draw copies the engine's
// register files into the uniforms.
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// Attribute slots of mesh vertices; data programs name their inputs
// "aPosition", "aTexCoord", "aNormal", "aBlendWeights", "aBlendIndices".
enum MeshAttribute { kMeshPosition = 0, kMeshTexCoord = 2, kMeshNormal = 5, kMeshWeights = 6, kMeshIndices = 7 };

// One uniform of a compiled stage: the register where it starts and how many
// registers it spans (samplers: the texture stage, span 1).
struct GLStageConstant {
    std::string name;
    int registerIndex = 0;
    int registerCount = 1;
    bool sampler = false;
};

class GLShaderProgram {
public:
    GLShaderProgram() = default;
    ~GLShaderProgram();
    GLShaderProgram(const GLShaderProgram&) = delete;
    GLShaderProgram& operator=(const GLShaderProgram&) = delete;

    // Loads this file's entry points (the device calls it whenever it loads its own).
    static bool loadEntryPoints(bool reload);

    // Compiles one shader of the GL kind (vertex or fragment) on the current
    // context: its name, or 0 with the compiler's text in errors.
    static unsigned compileShader(unsigned kind, const std::string& source, std::string& errors);
    // Links a vertex and a fragment shader, bindAttributes (when given)
    // naming the attribute slots first: the program, or 0 with the linker's
    // text in errors. The shaders stay for the caller to delete.
    static unsigned linkShaders(unsigned vertex, unsigned fragment, void (*bindAttributes)(unsigned program),
                                std::string& errors);

    // Compiles one stage (vertex true, else pixel) on the current context and
    // lists its active uniforms in declaration order with the registers they
    // get. False with the compiler's text in errors.
    static bool compileStage(bool vertex, const std::string& source, std::string& errors,
                             std::vector<GLStageConstant>& constants);

    // Links the two stages; an empty pixel source gets a plain white one.
    // The register tables say where each uniform reads its values from.
    bool build(const std::string& vertexSource, const std::string& pixelSource,
               const std::vector<GLStageConstant>& vertexTable, const std::vector<GLStageConstant>& pixelTable,
               std::string& errors);
    void destroy();
    bool isBuilt() const { return id_ != 0; }

    // Makes the program current and copies the register files (four floats a
    // register) into its uniforms; pixel is the device's placement of pixel
    // centres and of the surface's row order.
    void apply(const float* vertexRegisters, int vertexCount, const float* pixelRegisters, int pixelCount,
               const float pixel[3]);

    // The source as compiled: the device's placement helper inserted after
    // the version line.
    static std::string withDeviceHelpers(const std::string& source, bool vertex);

private:
    struct Binding {
        int location = -1;
        unsigned type = 0;
        int size = 1;
        bool vertexFile = true;
        int registerIndex = 0;
        bool sampler = false;
    };
    unsigned id_ = 0;
    int pixelLocation_ = -1;
    std::vector<Binding> bindings_;
};

} // namespace Platform
