#pragma once
// Shader programs: a vertex and a pixel stage compiled from the data's
// source files, each with a name-to-register table through which the engine
// sets constants by name. The render device uploads, binds and releases them.
#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidxml.hpp>

namespace Platform {
class GLShaderProgram;
}

namespace Render {

class ShaderProgram {
public:
    virtual ~ShaderProgram() = default;
    // Compiles the stages of the two source paths (an empty path skips its stage).
    virtual bool load(const std::string& vertexPath, const std::string& pixelPath) = 0;
    virtual void upload() = 0;
    virtual void release() = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    // n floats from the parameter's register on: n / 4 registers. A name the
    // table lacks is entered with register 0: ask hasVertexParam first.
    virtual void setVertexParam(const std::string& name, const float* data, int n) = 0;
    virtual bool hasVertexParam(const std::string& name) const = 0;
    virtual void setPixelParam(const std::string& name, const float* data, int n) = 0;
    virtual bool hasPixelParam(const std::string& name) const = 0;
    virtual int pixelParamRegister(const std::string& name) = 0;
    virtual int reserved() { return 0; }
};

// The device's program (the name stays from the engine's first device). Its
// "code" is the checked source text: the device builds its objects from it,
// and again after it lost them.
class ShaderProgramDX9 : public ShaderProgram {
public:
    ShaderProgramDX9();
    // From a resource entry: its "VSParam" and "PSParam" children
    // ("name", "register") in document order; a later name overrides.
    explicit ShaderProgramDX9(const rapidxml::xml_node<char>* entry);
    ~ShaderProgramDX9() override;

    bool load(const std::string& vertexPath, const std::string& pixelPath) override;
    void upload() override;
    void release() override;
    void bind() override;
    void unbind() override;
    void setVertexParam(const std::string& name, const float* data, int n) override;
    bool hasVertexParam(const std::string& name) const override { return vertexParams_.count(name) != 0; }
    void setPixelParam(const std::string& name, const float* data, int n) override;
    bool hasPixelParam(const std::string& name) const override { return pixelParams_.count(name) != 0; }
    int pixelParamRegister(const std::string& name) override { return pixelParams_[name]; }

    void setVertexRegister(const std::string& name, int reg) { vertexParams_[name] = reg; }
    void setPixelRegister(const std::string& name, int reg) { pixelParams_[name] = reg; }
    const std::map<std::string, int>& vertexParams() const { return vertexParams_; }
    const std::map<std::string, int>& pixelParams() const { return pixelParams_; }
    const std::string& vertexCode() const { return vertexCode_; }
    const std::string& pixelCode() const { return pixelCode_; }

    // Device side: the linked program and which stages it holds.
    std::unique_ptr<Platform::GLShaderProgram> deviceProgram;
    bool vertexShader = false;
    bool pixelShader = false;

private:
    bool compileStage(const std::string& path, const char* profile, std::string& code,
                      std::map<std::string, int>& params);

    std::string vertexCode_, pixelCode_;
    std::map<std::string, int> vertexParams_, pixelParams_;
};

// Programs by resource id, for the lookups of the scene graph ("SkinningDefault").
void RegisterShader(const std::string& id, const boost::shared_ptr<ShaderProgram>& program);
void UnregisterShader(const std::string& id);
ShaderProgram* GetShader(const std::string& id);
// A program from its two source files: built from the entry (may be null),
// loaded, uploaded and registered under the id. Empty when load fails.
boost::shared_ptr<ShaderProgramDX9> CreateShaderProgram(const std::string& id, const std::string& vertexPath,
                                                        const std::string& pixelPath,
                                                        const rapidxml::xml_node<char>* entry = nullptr);

} // namespace Render
