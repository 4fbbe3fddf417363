/*
 * Compiles shader source files and keeps the checked text with its name-to-register tables, from
 * which the render device builds and drives the program. A program takes registers from its
 * resource entry first, then load() checks the sources and adds their constants, and upload()
 * hands it to the device; CreateShaderProgram runs these steps in order. A registry of shared
 * pointers keeps finished programs alive and findable by id. Calls that need the device do nothing
 * there when none exists.
 */
#include "Render/ShaderProgram.h"

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Platform/GLShaderProgram.h"
#include "Render/FileStream.h"
#include "Render/RenderDeviceImpl.h"

#include <cstring>

namespace Render {

namespace {

std::map<std::string, boost::shared_ptr<ShaderProgram>>& registry()
{
    static std::map<std::string, boost::shared_ptr<ShaderProgram>> programs;
    return programs;
}

std::string attribute(const rapidxml::xml_node<char>* node, const char* name)
{
    // The length is passed along because rapidxml strings need not end in a zero, depending on how
    // the document was parsed.
    const rapidxml::xml_attribute<char>* a = node->first_attribute(name);
    return a ? std::string(a->value(), a->value_size()) : std::string();
}

} // namespace

ShaderProgramDX9::ShaderProgramDX9() = default;

ShaderProgramDX9::ShaderProgramDX9(const rapidxml::xml_node<char>* entry)
{
    if (!entry)
        return;
    // An element such as VSParam with name "bones" and register "8" gives vertexParams_["bones"] =
    // 8. Text, comments and elements of other names are passed over.
    for (const rapidxml::xml_node<char>* child = entry->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element)
            continue;
        std::string kind(child->name(), child->name_size());
        if (kind == "VSParam")
            vertexParams_[attribute(child, "name")] = Core::StrToInt(attribute(child, "register"));
        else if (kind == "PSParam")
            pixelParams_[attribute(child, "name")] = Core::StrToInt(attribute(child, "register"));
    }
}

// Inside a destructor the call resolves to this class's own release(), so the device is told while
// the members still exist.
ShaderProgramDX9::~ShaderProgramDX9() { release(); }

// Both stages are tried even when the first fails, so the log shows the errors of both. A stage
// that was asked for but has no device or no 2.0 support counts as a failure, while two empty
// paths succeed. After a false result one stage may still hold its new code.
bool ShaderProgramDX9::load(const std::string& vertexPath, const std::string& pixelPath)
{
    bool result = true;
    RenderDeviceImpl* device = deviceImpl();
    if (!vertexPath.empty()) {
        if (device && device->SupportsVertexShader(2, 0)) {
            if (!compileStage(vertexPath, "vs_2_0", vertexCode_, vertexParams_))
                result = false;
        } else {
            result = false;
        }
    }
    if (!pixelPath.empty()) {
        if (device && device->SupportsPixelShader(2, 0)) {
            if (!compileStage(pixelPath, "ps_2_0", pixelCode_, pixelParams_))
                result = false;
        } else {
            result = false;
        }
    }
    return result;
}

// Code and params change only once the source has compiled; a failure leaves them as they were.
bool ShaderProgramDX9::compileStage(const std::string& path, const char* profile, std::string& code,
                                    std::map<std::string, int>& params)
{
    Core::globalLog.Write("Loading shader file " + path);
    std::string source;
    {
        FileStream file = FileStream::FileStreamFileOnly(path);
        size_t size = file.IsOpen() ? file.FileSize() : 0;
        if (size > 0) {
            source.resize(size);
            // Cuts the text to the bytes really read, so a short read leaves no trailing zeros for
            // the compiler.
            source.resize(file.Read(&source[0], size));
        }
        file.Close();
    }
    Core::globalLog.Write("Compiling shader...");
    // The profile names the stage; the data's sources are GLSL for our device.
    bool vertex = std::strncmp(profile, "vs", 2) == 0;
    std::string errors;
    std::vector<Platform::GLStageConstant> constants;
    // A missing, empty or unreadable file leaves the source empty and fails here without reaching
    // the compiler, so no error text follows in the log.
    bool ok = !source.empty() && Platform::GLShaderProgram::compileStage(vertex, source, errors, constants);
    if (!ok) {
        Core::globalLog.Write("Shader Failed!");
        if (!errors.empty())
            Core::globalLog.Write(errors);
        return false;
    }
    code = source;
    // Names found in the source win over the entry's registers of the same name.
    for (const auto& c : constants)
        params[c.name] = c.registerIndex;
    Core::globalLog.Write("Shader Successful!");
    return true;
}

void ShaderProgramDX9::upload()
{
    if (RenderDeviceImpl* device = deviceImpl())
        device->UploadProgram(this);
}

void ShaderProgramDX9::release()
{
    // The device goes first, while deviceProgram still exists. The source text and the tables
    // stay, so upload() can build the program again.
    if (RenderDeviceImpl* device = deviceImpl())
        device->ReleaseProgram(this);
    deviceProgram.reset();
    vertexShader = pixelShader = false;
}

void ShaderProgramDX9::bind()
{
    if (RenderDeviceImpl* device = deviceImpl())
        device->BindProgram(this);
}

void ShaderProgramDX9::unbind()
{
    // Null unbinds whatever program is bound, even if it is not this one.
    if (RenderDeviceImpl* device = deviceImpl())
        device->BindProgram(nullptr);
}

void ShaderProgramDX9::setVertexParam(const std::string& name, const float* data, int n)
{
    // The lookup inserts a missing name with register 0, after which hasVertexParam answers true
    // for it. With register 10 and n = 8, registers 10 and 11 are set.
    int reg = vertexParams_[name];
    if (RenderDeviceImpl* device = deviceImpl())
        device->SetVertexShaderConstants(reg, data, n);
}

void ShaderProgramDX9::setPixelParam(const std::string& name, const float* data, int n)
{
    int reg = pixelParams_[name];
    if (RenderDeviceImpl* device = deviceImpl())
        device->SetPixelShaderConstants(reg, data, n);
}

void RegisterShader(const std::string& id, const boost::shared_ptr<ShaderProgram>& program)
{
    // A null program is ignored and leaves the earlier entry in place. A program replaced under
    // the same id is destroyed unless someone else still holds it.
    if (program)
        registry()[id] = program;
}

void UnregisterShader(const std::string& id) { registry().erase(id); }

ShaderProgram* GetShader(const std::string& id)
{
    auto it = registry().find(id);
    // The caller gets no ownership: the pointer is good only while the registry or another shared
    // pointer holds the program.
    return it == registry().end() ? nullptr : it->second.get();
}

boost::shared_ptr<ShaderProgramDX9> CreateShaderProgram(const std::string& id, const std::string& vertexPath,
                                                        const std::string& pixelPath,
                                                        const rapidxml::xml_node<char>* entry)
{
    boost::shared_ptr<ShaderProgramDX9> program(new ShaderProgramDX9(entry));
    // On failure the new program is destroyed here, and one already registered under the id stays
    // untouched.
    if (!program->load(vertexPath, pixelPath))
        return boost::shared_ptr<ShaderProgramDX9>();
    program->upload();
    RegisterShader(id, program);
    return program;
}

} // namespace Render
