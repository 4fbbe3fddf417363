// The render device's mesh side: mesh buffers and their draw, material and
// vertex blending, and the shader programs with their constant registers.
#include "Render/RenderDeviceImpl.h"

#include "Core/Log.h"
#include "Platform/GLShaderProgram.h"
#include "Render/DeviceTexture.h"
#include "Render/ShaderProgram.h"
#include "SceneGraph/DeviceBuffer.h"
#include "SceneGraph/Material.h"

#include <algorithm>
#include <cstring>

namespace Render {

// Gives null both when there is no device yet and when the device is another implementation, so
// the result has to be checked before use.
RenderDeviceImpl* deviceImpl() { return dynamic_cast<RenderDeviceImpl*>(device); }

boost::shared_ptr<SceneGraph::VertexBufferD3D9> RenderDeviceImpl::CreateVertexBuffer(int kind, int vertexSize,
                                                                                     int count)
{
    // An empty pointer is the only sign of failure, whether the device is not ready, an argument
    // is out of range or the buffer could not be made. Kinds run from 0 to 2, and kind 1 is the
    // one DrawIndexed can blend.
    if (!ready() || kind < 0 || kind > 2 || vertexSize <= 0 || count <= 0)
        return boost::shared_ptr<SceneGraph::VertexBufferD3D9>();
    // Both factors are widened before multiplying, so a large mesh does not overflow int. The last
    // argument is false for vertices and true for indices.
    unsigned buffer = gl_.createBuffer(size_t(vertexSize) * size_t(count), false);
    if (!buffer)
        return boost::shared_ptr<SceneGraph::VertexBufferD3D9>();
    return boost::shared_ptr<SceneGraph::VertexBufferD3D9>(
        new SceneGraph::VertexBufferD3D9(kind, vertexSize, count, buffer));
}

boost::shared_ptr<SceneGraph::IndexBufferD3D9> RenderDeviceImpl::CreateIndexBuffer(bool indices32, int count)
{
    if (!ready() || count <= 0)
        return boost::shared_ptr<SceneGraph::IndexBufferD3D9>();
    // An index takes 4 or 2 bytes: 300 indices need 1200 bytes in the wide form and 600 in the
    // narrow one.
    unsigned buffer = gl_.createBuffer(size_t(count) * (indices32 ? 4 : 2), true);
    if (!buffer)
        return boost::shared_ptr<SceneGraph::IndexBufferD3D9>();
    return boost::shared_ptr<SceneGraph::IndexBufferD3D9>(new SceneGraph::IndexBufferD3D9(indices32, count, buffer));
}

void RenderDeviceImpl::DrawIndexed(int primitive, boost::shared_ptr<SceneGraph::VertexBufferD3D9> vertices,
                                   boost::shared_ptr<SceneGraph::IndexBufferD3D9> indices)
{
    // The request from PrepareColourStages is good for one call. It is taken before the checks, so
    // a draw that returns early still uses it up and cannot tint a later mesh.
    bool modulate = modulateNextMesh_;
    modulateNextMesh_ = false;
    if (!vertices || !indices)
        return;
    int n = indices->elementCount(), used = 0;
    Platform::GLPrimitive kind;
    // Lists are cut to whole primitives: 7 line indices draw 6, and 8 triangle indices draw 6.
    // Points and strips use every index.
    switch (primitive) {
    case 0: kind = Platform::GLPrimitive::Points; used = n; break;
    case 1: kind = Platform::GLPrimitive::Lines; used = n / 2 * 2; break;
    case 2: kind = Platform::GLPrimitive::LineStrip; used = n; break;
    case 3: kind = Platform::GLPrimitive::Triangles; used = n / 3 * 3; break;
    case 4: kind = Platform::GLPrimitive::TriangleStrip; used = n; break;
    default: return;
    }
    Platform::MeshState& mesh = meshState_;
    mesh.vertexKind = vertices->vertexKind();
    mesh.lighting = lighting_;
    // AddLight goes on counting when the slots are full, so the count is limited here to the
    // lights really stored.
    mesh.lightCount = std::min(lightsInUse_, int(Platform::MeshState::kLights));
    mesh.blending = vertexBlending_ && mesh.vertexKind == 1;
    // Declared outside the branch because the mesh state keeps only a pointer into it, and the
    // storage must last until drawMesh has run. Each call sets that pointer again, so it is never
    // read from an earlier draw.
    std::vector<float> blend;
    if (mesh.blending) {
        int count = std::min(int(worldMatrices_.size()), int(Platform::MeshState::kBlendMatrices));
        // The array always has its full size. Places beyond the supplied matrices get the
        // identity, so a vertex that refers to one is not moved by leftover values.
        blend.resize(size_t(Platform::MeshState::kBlendMatrices) * 16);
        for (int i = 0; i < Platform::MeshState::kBlendMatrices; ++i)
            std::memcpy(&blend[size_t(i) * 16], (i < count ? worldMatrices_[i] : Matrix4::Identity).m,
                        sizeof(float) * 16);
        mesh.blendMatrices = blend.data();
        mesh.blendMatrixCount = Platform::MeshState::kBlendMatrices;
    } else {
        mesh.blendMatrices = nullptr;
        mesh.blendMatrixCount = 0;
    }
    // Opaque white leaves the colour as it is when multiplied, so it stands for no modulation.
    mesh.colorFactor = modulate ? state_.textureFactor : 0xFFFFFFFFu;
    // A null program makes the draw use the device's own programs. This happens when nothing is
    // bound and also when the bound program has no linked form.
    Platform::GLShaderProgram* program =
        currentProgram_ && currentProgram_->deviceProgram ? currentProgram_->deviceProgram.get() : nullptr;
    gl_.drawMesh(state_, mesh, kind, vertices->nativeBuffer(), vertices->elementCount(), indices->nativeBuffer(), used,
                 indices->is32Bit(), program, vertexRegisters_, kShaderRegisters, pixelRegisters_, kShaderRegisters);
}

// Call this after BindProgram, because the texture's stage depends on the current program. A null
// material changes nothing, and one without a texture sets its colours but leaves the bound
// picture in place.
void RenderDeviceImpl::SetMaterial(const boost::shared_ptr<SceneGraph::Material>& material)
{
    if (!material)
        return;
    std::memcpy(meshState_.ambient, material->ambient, sizeof meshState_.ambient);
    std::memcpy(meshState_.diffuse, material->diffuse, sizeof meshState_.diffuse);
    std::memcpy(meshState_.emissive, material->emissive, sizeof meshState_.emissive);
    // Specular light is off on this device, as by default on the first one:
    // the specular colour and power are kept by the material only.
    if (!material->texture)
        return;
    int stage = 0;
    // A program that declares this parameter reads the picture from that register, so the register
    // number serves as the stage; otherwise stage 0 is used.
    if (currentProgram_ && currentProgram_->hasPixelParam("diffuseTexture"))
        stage = currentProgram_->pixelParamRegister("diffuseTexture");
    Bind(material->texture.get(), stage, 0);
}

// Copies the colour now, so a later colour change does not reach the factor. It prepares the next
// DrawIndexed only, and asks for no modulation while a target is bound.
void RenderDeviceImpl::PrepareColourStages()
{
    state_.textureFactor = color_;
    // The factor multiplies the mesh's lit colour, which the stage then
    // combines with its texture, so a material's texture stays visible.
    modulateNextMesh_ = boundTarget_ == nullptr;
}

void RenderDeviceImpl::UploadProgram(ShaderProgram* p)
{
    ShaderProgramDX9* program = dynamic_cast<ShaderProgramDX9*>(p);
    if (!program || !ready())
        return;
    // Entered before the build, so releasePrograms also reaches programs that fail to link or have
    // only a pixel stage. Calling again for a linked program stops at the next check, while a
    // failed one is tried again.
    programs_.insert(program);
    if (program->deviceProgram && program->deviceProgram->isBuilt())
        return;
    program->pixelShader = !program->pixelCode().empty();
    if (program->vertexCode().empty())
        return; // a pixel stage alone: the device's own vertex programs draw
    auto table = [](const std::map<std::string, int>& params) {
        std::vector<Platform::GLStageConstant> out;
        for (const auto& entry : params) {
            Platform::GLStageConstant c;
            c.name = entry.first;
            c.registerIndex = entry.second;
            out.push_back(c);
        }
        return out;
    };
    std::string errors;
    // Built in a local owner and handed over only on success, so a failed link leaves no half-made
    // program behind.
    std::unique_ptr<Platform::GLShaderProgram> built(new Platform::GLShaderProgram);
    if (!built->build(program->vertexCode(), program->pixelCode(), table(program->vertexParams()),
                      table(program->pixelParams()), errors)) {
        Core::LogError("Shader program", "could not link the program: " + errors);
        program->pixelShader = false;
        return;
    }
    program->deviceProgram = std::move(built);
    // BindProgram accepts a program only with this flag, so it is set last, once the linked
    // program is in place.
    program->vertexShader = true;
}

void RenderDeviceImpl::ReleaseProgram(ShaderProgram* p)
{
    ShaderProgramDX9* program = dynamic_cast<ShaderProgramDX9*>(p);
    if (!program)
        return;
    programs_.erase(program);
    // The device does not own the program, so it must forget the pointer here, or the next draw
    // would go through a program already released.
    if (currentProgram_ == program)
        currentProgram_ = nullptr;
    if (program->deviceProgram)
        program->deviceProgram->destroy();
    program->deviceProgram.reset();
    program->vertexShader = program->pixelShader = false;
}

void RenderDeviceImpl::releasePrograms()
{
    // Works on a copy because ReleaseProgram erases from programs_, which would invalidate the
    // iterator of a loop over the set itself.
    std::set<ShaderProgramDX9*> all = programs_;
    for (ShaderProgramDX9* p : all)
        ReleaseProgram(p);
    currentProgram_ = nullptr;
}

void RenderDeviceImpl::BindProgram(ShaderProgram* p)
{
    ShaderProgramDX9* program = dynamic_cast<ShaderProgramDX9*>(p);
    // Passing null is the way back to drawing without a program.
    if (!program) {
        currentProgram_ = nullptr;
        return;
    }
    // Only a program with a vertex stage becomes current; its pixel stage
    // is linked with it.
    if (program->vertexShader)
        currentProgram_ = program;
}

ShaderProgram* RenderDeviceImpl::GetCurrentProgram() const { return currentProgram_; }

void RenderDeviceImpl::SetVertexShaderConstants(int start, const float* data, int count)
{
    if (!data)
        return;
    // Only whole registers are written: a count of 10 fills two and drops the last two floats.
    // Each register is checked by itself, so with start -1 the first four values are skipped and
    // the next four go to register 0. Values stay for later draws, even when another program is
    // bound.
    for (int r = 0; r < count / 4; ++r)
        if (start + r >= 0 && start + r < kShaderRegisters)
            std::memcpy(&vertexRegisters_[size_t(start + r) * 4], data + 4 * r, sizeof(float) * 4);
}

// Follows the same rules as the vertex constants but fills a separate bank, so equal register
// numbers do not collide.
void RenderDeviceImpl::SetPixelShaderConstants(int start, const float* data, int count)
{
    if (!data)
        return;
    for (int r = 0; r < count / 4; ++r)
        if (start + r >= 0 && start + r < kShaderRegisters)
            std::memcpy(&pixelRegisters_[size_t(start + r) * 4], data + 4 * r, sizeof(float) * 4);
}

bool RenderDeviceImpl::CanSkinOnGpu(int boneCount) const
{
    // All three conditions must hold: the shader level, at most 83 bones (83 itself passes) and a
    // shader stored under this name.
    return SupportsVertexShader(2, 0) && boneCount <= 83 && GetShader("SkinningDefault") != nullptr;
}

} // namespace Render
