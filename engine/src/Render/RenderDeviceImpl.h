#pragma once
// The render device on the OpenGL drawing device: placement of the virtual
// screen in the back buffer, matrix stacks, fixed-function states, picture
// binding, immediate drawing, vertex buffers, render targets, and the device's
// life cycle with loss and reset.
#include "Render/RenderDeviceInterface.h"
#include "Render/DeviceTexture.h"
#include "Platform/Display.h"
#include "Platform/GLDevice.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Platform {
class GLContext;
}

namespace SceneGraph {
class IndexBufferD3D9;
class Material;
class VertexBufferD3D9;
}

namespace Render {

class ShaderProgram;
class ShaderProgramDX9;
class CubeTexture;
class VolumeTexture;
class DdsFile;

class RenderDeviceImpl : public RenderDeviceInterface {
public:
    RenderDeviceImpl();
    ~RenderDeviceImpl() override;

    // ---- life cycle
    bool Init(Platform::Window* window, int width, int height) override;
    void Release() override;
    void Reset(int windowed, int width, int height) override;
    bool CheckDeviceLost() override;
    void ReadCaps() override;
    bool IsPow2Only() const override { return pow2Only_; }
    void LogDriverInfo() override;
    int GetUsedVideoMemoryMb() const override;
    IRect ChooseDisplayMode(int width, int height) override;
    void BeginFrame() override;
    void EndFrame() override;
    void Present() override;
    void ClearAndPresent() override;
    void ClearDepth() override;
    void SetMultisample(int level) override { multisample_ = level; }
    void SetVSync(bool on) override { vsync_ = on; }
    bool SupportsVertexShader(int major, int minor) const override;
    bool SupportsPixelShader(int major, int minor) const override;
    bool SupportsCubeTextures() const override { return ready(); }
    bool SupportsVolumeTextures() const override { return ready(); }
    int GetMaxTextureStages() const override;

    // ---- placement of the virtual screen
    bool IsTallScreen() const override;
    bool IsWideScreen() const override;
    FRect GetScreenRect() const override;
    FRect GetScreenPixelRect() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    int GetBackBufferWidth() const override { return backWidth_; }
    int GetBackBufferHeight() const override { return backHeight_; }

    // ---- transforms
    void SetViewport(int x, int y, int width, int height) override;
    IRect GetViewport() const override { return viewport_; }
    void SetFullViewport() override;
    void SetScreenViewport() override;
    void SetOrtho(float width, float height, float zn, float zf) override;
    void SetPerspective(float left, float right, float bottom, float top, float zn, float zf) override;
    void SetLookAt(float ex, float ey, float ez, float tx, float ty, float tz) override;
    void SetMatrixMode(int mode) override { matrixMode_ = mode; }
    int GetMatrixMode() const override { return matrixMode_; }
    void LoadIdentity() override;
    void MultMatrix(const Matrix4& m) override;
    void LoadMatrix(const Matrix4& m) override;
    void Translate(const math::Vector3& v) override;
    void Rotate(const math::Vector3& axis, float degrees) override;
    void Scale(float x, float y, float z) override;
    void ScaleUniform(float s) override;
    void SetWorldMatrices(const std::vector<Matrix4>& matrices) override;
    void PushMatrix() override;
    void PopMatrix() override;
    int GetMatrixStackDepth(int mode) const override;
    void SaveMatrices() override;
    Matrix4 GetWorldMatrix() const override { return matrices_[0]; }
    Matrix4 GetViewMatrix() const override { return view_; }
    Matrix4 GetProjectionMatrix() const override { return matrices_[1]; }
    Matrix4 GetViewProjectionMatrix() const override;
    Matrix4 GetWorldViewProjectionMatrix() const override;
    IPoint ProjectPoint(const math::Vector3& p) const override;
    void Begin2D() override;
    void Begin2DViewport(int x, int y, int width, int height) override;
    void End2D() override;

    // ---- states
    void EnableTexturing(bool on) override;
    void SetCulling(bool on) override { state_.cullClockwise = on; }
    void SetBlendMode(int mode) override;
    int GetBlendMode() const override { return blendMode_; }
    void EnableFog(bool on) override { state_.fog = on; }
    bool IsFogEnabled() const override { return state_.fog; }
    void SetFog(float start, float end, float density, int mode, int kind, const Color& color) override;
    void EnableAlphaBlend(bool on) override { state_.blend = on; }
    void SetColorWriteMask(bool red, bool green, bool blue, bool alpha) override;
    void EnableLighting(bool on) override { lighting_ = on; }
    bool IsLightingEnabled() const override { return lighting_; }
    void EnableDepth(bool on) override;
    bool IsDepthEnabled() const override { return state_.depthTest; }
    void SetAlpha(int alpha) override;
    void SetAlphaTest(int reference) override;
    int GetAlphaTest() const override { return alphaRef_; }
    void SetColor(const Color& color) override { color_ = color.ToARGB(); }
    Color GetColor() const override { return Color::FromARGB(color_); }
    void SetColorArgb(uint32_t argb) override { color_ = argb; }
    uint32_t GetColorArgb() const override { return color_; }
    void AddLight(const LightDescription& light) override;
    void PushClipRect(const IRect& rect, bool left, bool top, bool right, bool bottom) override;
    void PopClipRect() override;
    void ModulateByColor() override;

    // ---- pictures
    void Bind(DeviceTexture* texture, int stage, int mode) override;
    void BindMask(DeviceTexture* texture) override;
    void BindTarget(Target* target, int stage, int mode) override;
    void BindTargetMask(Target* target) override;
    void ClearBinding() override;
    DeviceTexture* GetBoundTexture() const override;
    void SetBoundTexture(DeviceTexture* texture) override;
    void ScaleUvPoints(FPoint& a, FPoint& b) override;
    void ScaleUvRect(FRect& uv) override;
    void AdjustRectUv(FRect& rect, FRect& uv) override;
    void Upload(DeviceTexture& texture) override;
    void ReleaseTexture(DeviceTexture& texture) override;
    void RegisterTexture(DeviceTexture* texture) override;
    void UnregisterTexture(DeviceTexture* texture) override;
    Target* CreateTarget(int width, int height, bool alpha, bool multisampled, bool depth) override;
    void DeleteTarget(Target*& target) override;
    void BeginTarget(Target* target, const Color& clear) override;
    void EndTarget() override;

    // ---- cube and volume textures (RenderDeviceVolumes.cpp), loaded whole from their files
    void UploadCubeTexture(CubeTexture& texture);
    void UploadVolumeTexture(VolumeTexture& texture);
    void ReleaseCubeTexture(CubeTexture& texture);
    void ReleaseVolumeTexture(VolumeTexture& texture);
    void BindCubeTexture(CubeTexture* texture, int stage, int mode);
    void BindVolumeTexture(VolumeTexture* texture, int stage, int mode);
    CubeTexture* boundCubeTexture() const { return boundCube_; }
    VolumeTexture* boundVolumeTexture() const { return boundVolume_; }

    // ---- texture contents, read-back and picking
    // Refills the whole texture from its pixels (video frames, streamed animations).
    void RefreshTexture(DeviceTexture& texture);
    // The texture's pixels to write (BGRA, row 0 first, width x height),
    // taken to the GPU by UnlockTexture; false when it has no GPU texture.
    bool LockTexture(DeviceTexture& texture, unsigned char*& pixels);
    void UnlockTexture(DeviceTexture& texture);
    // Writes the texture as a PNG file, picture's top row first; uploads it
    // first when needed. kDeviceOk or a failure code.
    long SaveTexture(DeviceTexture& texture, const std::string& path);
    void SetGlobalCompress(bool on) { globalCompress_ = on; }
    bool GetGlobalCompress() const { return globalCompress_; }
    bool ReadTarget(Target* target, DeviceTexture* texture) override;
    void BeginPicking();
    // 0xRRGGBB drawn at the point of the virtual screen; 0xFFFFFF for nothing.
    uint32_t ReadPickColor(const IPoint& point);
    bool IsPicking() const { return picking_; }
    Target* GetPickTarget() const override { return pickTarget_; }
    bool IsDrawingIntoTarget() const { return drawingIntoTarget_; }
    const std::set<DeviceTexture*>& registeredTextures() const { return textures_; }
    const std::vector<Target*>& registeredTargets() const { return targets_; }

    // ---- drawing
    void DrawLine(const math::Vector3& a, const math::Vector3& b) override;
    void DrawQuad(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                  const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float uStart,
                  float uEnd, float vStart, float vEnd) override;
    void DrawQuadUvPoints(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                          const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          const FPoint& uv1, const FPoint& uv2, const FPoint& uv3, const FPoint& uv4) override;
    void DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1, const FPoint& uv2,
                      const FPoint& uv3) override;
    void DrawTriangleUv2(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& a1, const FPoint& a2,
                         const FPoint& a3, const FPoint& b1, const FPoint& b2, const FPoint& b3) override;
    void DrawTriangleColors(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1,
                            const FPoint& uv2, const FPoint& uv3, uint32_t c1, uint32_t c2, uint32_t c3) override;
    void DrawQuadStrip(const Vertex* vertices) override;
    void DrawQuadStripUv2(const Vertex2Uv* vertices) override;
    void DrawQuadStripUv3(const Vertex3Uv* vertices) override;
    void DrawTriangles(const Vertex* vertices, int count) override;
    void DrawStrip(const std::vector<Vertex>& vertices) override;
    void DrawFan(const std::vector<Vertex>& vertices) override;

    // ---- vertex buffers
    void CreateVertexBuffer(VertexBuffer& buffer, int vertexCount) override;
    void CreateIndexBuffer(VertexBufferIndexed& buffer, int indexCount) override;
    void UploadVertices(VertexBuffer& buffer, int count) override;
    void UploadIndices(VertexBufferIndexed& buffer) override;
    void ReleaseVertexBuffer(VertexBuffer& buffer) override;
    void ReleaseIndexBuffer(VertexBufferIndexed& buffer) override;
    void DrawVertexBuffer(VertexBuffer& buffer, int count) override;
    void DrawIndexedVertexBuffer(VertexBufferIndexed& buffer) override;
    // Indexed batches of at most this many quads are drawn from memory, as
    // the pictures drawn between them are: the driver of a software
    // rasteriser then keeps to one vertex buffer, and a switch of buffers
    // twice a draw (a picture, a few particles, the next picture) costs it
    // more than copying a few quads. For the same reason they do not go as
    // point sprites, whose viewport and program the next picture changes back.
    static constexpr int kQuadsFromMemory = 64;
    bool DrawSquares(const SquareSprite* squares, int count, float uMin, float vMin, float uMax, float vMax) override;

    // ---- meshes, materials, lights and shader programs (RenderDeviceMesh.cpp)
    // Mesh buffers of a vertex kind (0..2) or of 16/32-bit indices; empty
    // when the device cannot make them.
    boost::shared_ptr<SceneGraph::VertexBufferD3D9> CreateVertexBuffer(int kind, int vertexSize, int count);
    boost::shared_ptr<SceneGraph::IndexBufferD3D9> CreateIndexBuffer(bool indices32, int count);
    // Primitive kind 0 points, 1 lines, 2 line strip, 3 triangle list, 4 strip.
    void DrawIndexed(int primitive, boost::shared_ptr<SceneGraph::VertexBufferD3D9> vertices,
                     boost::shared_ptr<SceneGraph::IndexBufferD3D9> indices);
    void SetMaterial(const boost::shared_ptr<SceneGraph::Material>& material);
    void SetVertexBlending(bool on) { vertexBlending_ = on; }
    bool IsVertexBlending() const { return vertexBlending_; }
    void SetLighting(bool on) { EnableLighting(on); }
    // The next mesh draw is modulated by the current colour.
    void PrepareColourStages();
    void PushTransform() { PushMatrix(); }
    void PopTransform() { PopMatrix(); }
    void LoadTransform(const Matrix4& m) { LoadMatrix(m); }
    Matrix4 GetWorldViewProjection() const { return GetWorldViewProjectionMatrix(); }
    Matrix4 GetViewProjection() const { return GetViewProjectionMatrix(); }
    void UploadProgram(ShaderProgram* program);
    void ReleaseProgram(ShaderProgram* program);
    void BindProgram(ShaderProgram* program);
    ShaderProgram* GetCurrentProgram() const;
    void SetVertexShaderConstants(int start, const float* data, int count) override;
    void SetPixelShaderConstants(int start, const float* data, int count) override;
    bool CanSkinOnGpu(int boneCount) const;
    static constexpr int kShaderRegisters = 256;
    float* vertexRegisters() { return vertexRegisters_; }
    float* pixelRegisters() { return pixelRegisters_; }

    // ---- for the application and for tests
    // The application's virtual-screen size (1024 x 768 unless set).
    void SetVirtualScreenSize(int width, int height);
    // The application's switch: a full-screen mode other than the desktop's
    // aspect may be chosen.
    void SetForceNativeResolution(bool on) { forceNativeResolution_ = on; }
    // The display modes, deduplicated and sorted (rebuilt from a given list).
    void SetDisplayModes(const std::vector<Platform::DisplayMode>& enumerated, const Platform::DisplayMode& desktop);
    const std::vector<Platform::DisplayMode>& GetDisplayModes() const { return modes_; }
    // A GL device is never lost by itself: these stand in for the system
    // taking the device away and handing it back, so the reset path runs.
    void SimulateDeviceLoss() { lostState_ = LostState::Lost; }
    void SimulateDeviceRestored();
    // What ends the program when no device can be made (tests replace it).
    void SetFatalExit(std::function<void(int)> exitFn) { fatalExit_ = std::move(exitFn); }
    bool IsWindowed() const { return windowed_ != 0; }
    // Pixels of the current surface, BGRA, rows from the top.
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& bgra);
    Platform::GLDevice& gl() { return gl_; }
    const Platform::DrawState& drawState() const { return state_; }
    int lightsInUse() const { return lightsInUse_; }

    // Combine mode bits into the stage's operations (exposed for tests).
    static void ApplyCombineMode(Platform::StageState& stage, int mode);

private:
    enum class LostState { Ok, Lost, NotReset };
    bool ready() const { return gl_.isReady(); }
    bool createDevice(std::string& reason);
    Matrix4* currentMatrix();
    // Copies the transforms into the draw state handed to every draw.
    void syncMatrices();
    // The same for matrices_[index] alone (nothing for one the draw state
    // does not hold), and for the matrix of the current mode.
    void syncMatrix(int index);
    void syncCurrentMatrix();
    void disableStages();
    void defaultCombination(Platform::StageState& stage, int colorOp);
    static void setFlatPicture(Platform::StageState& stage, unsigned texture, int width, int height);
    // A bind that finds no GPU texture reports it and uploads it on the spot.
    void uploadForBind(DeviceTexture& texture);
    // Begin2D over a width x height screen of the current viewport.
    void begin2D(float width, float height);
    void drawImmediate(Platform::GLPrimitive primitive, int uvSets, const void* vertices, int count);
    // Sends a batch's vertices held back at upload, before a draw takes its buffer.
    void sendPendingVertices(VertexBuffer& buffer);
    void restoreTarget(Target& target);
    // Block-compressed upload of a picture's whole mip chain; 0 on failure.
    unsigned uploadBlocks(const DeviceTexture& texture, const DeviceTexture::Blocks& blocks, size_t& bytes);
    // The GPU texture of a whole DDS file of the given kind; 0 on failure.
    unsigned uploadDdsFile(const DdsFile& file, size_t& bytes);
    template <class T>
    void bindWholeFileTexture(T* texture, int stage, int mode, bool supported, Platform::GLTextureKind kind);
    // Unbinds the texture when it is the one bound of its kind, and frees its GPU texture.
    template <class T>
    void releaseWholeFileTexture(T& texture, T*& bound);

    Platform::Window* window_ = nullptr;
    std::unique_ptr<Platform::GLContext> context_;
    Platform::GLDevice gl_;
    Platform::DrawState state_;
    std::function<void(int)> fatalExit_;
    LostState lostState_ = LostState::Ok;

    int windowed_ = 1;
    int backWidth_ = 0, backHeight_ = 0;
    int virtualWidth_ = 1024, virtualHeight_ = 768;
    bool forceNativeResolution_ = false;
    std::vector<Platform::DisplayMode> modes_;
    Platform::DisplayMode desktop_;
    int multisample_ = 0;
    bool vsync_ = false;
    bool pow2Only_ = false;
    size_t textureBytes_ = 0;

    // Transforms: index 0 world, 1 projection, 2.. texture stages 0..7.
    Matrix4 matrices_[10];
    std::vector<Matrix4> stacks_[10];
    std::vector<Matrix4> worldMatrices_;
    Matrix4 view_;
    int matrixMode_ = 1;
    Matrix4 savedWorld_, savedView_, savedProjection_;
    IRect savedViewport_;
    IRect viewport_;

    uint32_t color_ = 0xFFFFFFFF;
    int blendMode_ = 0;
    int alphaRef_ = 1;
    bool lighting_ = false;
    int lightsInUse_ = 0;
    std::vector<int> clipStack_;

    DeviceTexture* boundTexture_ = nullptr;
    CubeTexture* boundCube_ = nullptr;
    VolumeTexture* boundVolume_ = nullptr;
    Target* boundTarget_ = nullptr;
    int stagesInUse_ = 0;
    int lastBindStage_ = -1, lastBindMode_ = 0;

    std::set<DeviceTexture*> textures_;

    Platform::MeshState meshState_;
    bool vertexBlending_ = false;
    bool modulateNextMesh_ = false;
    ShaderProgramDX9* currentProgram_ = nullptr;
    std::set<ShaderProgramDX9*> programs_;
    float vertexRegisters_[kShaderRegisters * 4] = {};
    float pixelRegisters_[kShaderRegisters * 4] = {};
    void releasePrograms();
    std::vector<Target*> targets_;
    Target* currentTarget_ = nullptr;
    bool drawingIntoTarget_ = false;
    bool globalCompress_ = false;
    bool picking_ = false;
    Target* pickTarget_ = nullptr;
    DeviceTexture* lockedTexture_ = nullptr;
    std::vector<unsigned char> lockBuffer_;
};

// The one device as its implementation, or null.
RenderDeviceImpl* deviceImpl();

} // namespace Render
