/*
 * Draws what callers hand over using state set by earlier calls, so the order of calls matters:
 * matrices, blending, colour and pictures are chosen first, and the draws that follow use them.
 * Geometry arrives either as corners and vertex arrays given with the call, or in buffers that are
 * created, filled, drawn and released in separate steps. Binding a picture to stage 0 replaces the
 * previous set-up of the stages, so higher stages and colour modulation come after it. Lights,
 * clip rectangles and shader constants also stay in the device until they are reset, popped or
 * overwritten.
 */
#pragma once
// The engine's abstract render device: transforms, states, picture binding,
// immediate drawing, vertex buffers and the frame. One implementation exists
// for the whole run, reached through Render::device. Operations that a
// device may leave out have harmless default bodies here.
#include "math/Color.h"
#include "math/FPoint.h"
#include "math/FRect.h"
#include "math/IPoint.h"
#include "math/IRect.h"
#include "math/Matrix4.h"
#include "math/Vector3.h"
#include "Platform/GLSquare.h"

#include <cstdint>
#include <vector>

namespace Platform {
class Window;
}

namespace Render {

class DeviceTexture;
class Target;
class VertexBuffer;
class VertexBufferIndexed;
struct Vertex;
struct Vertex2Uv;
struct Vertex3Uv;

// An upright square of the bound picture (a particle): centre and side in
// units, ARGB colour.
using SquareSprite = Platform::GLSquare;

// A light handed to AddLight.
class LightDescription {
public:
    // AddLight takes the base by reference and asks lightType() for the kind, so a spot or
    // directional light must override that method.
    virtual ~LightDescription() = default;
    // The device accepts 0 to 2 and treats any other answer as a point light.
    virtual int lightType() const { return 0; } // 0 point, 1 spot, 2 directional
    math::Vector3 position;
    math::Vector3 direction;
    float ambient[4] = {0, 0, 0, 0};
    float diffuse[4] = {0, 0, 0, 0};
    float specular[4] = {0, 0, 0, 0};
    // A light starts switched off, and AddLight ignores it without using up a light slot until
    // this is set.
    bool enabled = false;
    float range = 0.0f;
    // The three factors are handed on in this order as one array. They start at zero, so a light
    // that should fade has to set them.
    float attenuation0 = 0.0f, attenuation1 = 0.0f, attenuation2 = 0.0f;
    float innerCone = 0.0f, outerCone = 0.0f;
    float falloff = 0.0f;
};

class RenderDeviceInterface {
public:
    RenderDeviceInterface() = default;
    virtual ~RenderDeviceInterface() {}

    virtual void SetViewport(int, int, int, int) {}
    virtual IRect GetViewport() const { return IRect(0, 0, 0, 0); }
    virtual void SetFullViewport() = 0;
    virtual void SetOrtho(float, float, float, float) {}
    // Takes a separate texture coordinate for each corner, so the picture can be turned or skewed
    // on the quad; DrawQuad below can only map an upright part of it.
    virtual void DrawQuadUvPoints(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                                  const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                                  const FPoint& uv1, const FPoint& uv2, const FPoint& uv3, const FPoint& uv4) = 0;
    // The four texture values are two ranges, both u values first and then both v values, not two
    // points. The whole picture is 0, 1, 0, 1.
    virtual void DrawQuad(const math::Vector3& p1, const math::Vector3& p2, const math::Vector3& p3,
                          const math::Vector3& p4, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                          float uStart, float uEnd, float vStart, float vEnd) = 0;
    virtual void DrawLine(const math::Vector3& a, const math::Vector3& b) = 0;
    virtual void SetLookAt(float ex, float ey, float ez, float tx, float ty, float tz) = 0;
    virtual bool Init(Platform::Window*, int, int) { return false; }
    virtual void AddLight(const LightDescription& light) = 0;
    // The count is given with the call, so a buffer can be drawn in part; the indexed draw below
    // takes no count of its own.
    virtual void DrawVertexBuffer(VertexBuffer& buffer, int count) = 0;
    virtual void DrawIndexedVertexBuffer(VertexBufferIndexed& buffer) = 0;
    // Upright squares of the bound picture in order, its coordinates from
    // (uMin, vMin) at the squares' smallest x and y to (uMax, vMax) at their
    // largest. False, drawing nothing, when the device cannot draw them so;
    // the caller then draws them as quads.
    virtual bool DrawSquares(const SquareSprite*, int, float /*uMin*/, float /*vMin*/, float /*uMax*/, float /*vMax*/)
    {
        return false;
    }
    virtual void DrawStrip(const std::vector<Vertex>& vertices) = 0;
    virtual void DrawFan(const std::vector<Vertex>& vertices) = 0;
    virtual void DrawTriangleUv2(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& a1,
                                 const FPoint& a2, const FPoint& a3, const FPoint& b1, const FPoint& b2,
                                 const FPoint& b3) = 0;
    virtual void DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1,
                              const FPoint& uv2, const FPoint& uv3) = 0;
    virtual void DrawTriangleColors(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& uv1,
                                    const FPoint& uv2, const FPoint& uv3, uint32_t c1, uint32_t c2,
                                    uint32_t c3) = 0;
    // Creating a buffer takes only its size. The contents go over separately with UploadVertices
    // or UploadIndices, which must happen before the buffer is drawn.
    virtual void CreateVertexBuffer(VertexBuffer& buffer, int vertexCount) = 0;
    virtual void CreateIndexBuffer(VertexBufferIndexed& buffer, int indexCount) = 0;
    virtual void Upload(DeviceTexture& texture) = 0;
    virtual void UploadVertices(VertexBuffer& buffer, int count) = 0;
    virtual void UploadIndices(VertexBufferIndexed& buffer) = 0;
    virtual void Release() = 0;
    virtual void ReleaseTexture(DeviceTexture& texture) = 0;
    virtual void ReleaseVertexBuffer(VertexBuffer& buffer) = 0;
    virtual void ReleaseIndexBuffer(VertexBufferIndexed& buffer) = 0;
    // Mode 0 takes the default combination. Otherwise the low byte picks the alpha operation and
    // the next byte the colour operation: 0x0201 takes alpha from the texture (code 1) and
    // multiplies the current colour by it (code 2). Bind also reads bit 0x10000 as projected
    // coordinates. A null picture or a negative stage is ignored.
    virtual void BindTarget(Target* target, int stage, int mode) = 0;
    virtual void Bind(DeviceTexture* texture, int stage, int mode) = 0;
    // The mask calls work on stage 0 only and take the first colour operand from the diffuse
    // colour instead of the picture.
    virtual void BindTargetMask(Target* target) = 0;
    virtual void BindMask(DeviceTexture* texture) = 0;
    // The arguments are the first register, the values and their number. The number counts floats,
    // four to a register, so one matrix is 16 and not 4.
    virtual void SetPixelShaderConstants(int, const float*, int) {}
    virtual void SetVertexShaderConstants(int, const float*, int) {}
    virtual void SetPerspective(float left, float right, float bottom, float top, float zn, float zf) = 0;
    // Matrix modes: 1 world (the mode at construction), 2 projection, 3 to 10
    // the texture stages 0 to 7; any other mode makes the matrix calls do nothing.
    static constexpr int kWorldMatrixMode = 1;
    static constexpr int kProjectionMatrixMode = 2;
    virtual void SetMatrixMode(int mode) = 0;
    // The default answer 0 is not one of the modes 1 to 10, so passing it back to SetMatrixMode
    // would leave the matrix calls without effect.
    virtual int GetMatrixMode() const { return 0; }
    virtual void LoadIdentity() = 0;
    virtual void MultMatrix(const Matrix4& m) = 0;
    virtual void LoadMatrix(const Matrix4& m) = 0;
    virtual void Translate(const math::Vector3& v) = 0;
    // The angle is in degrees, unlike the standard maths functions, which take radians.
    virtual void Rotate(const math::Vector3& axis, float degrees) = 0;
    virtual void Scale(float x, float y, float z) = 0;
    virtual void ScaleUniform(float s) = 0;
    virtual void SetWorldMatrices(const std::vector<Matrix4>& matrices) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    // Takes the mode as an argument, so a stack can be examined without first making it the
    // current one.
    virtual int GetMatrixStackDepth(int mode) const = 0;
    virtual void SaveMatrices() = 0;
    virtual Matrix4 GetWorldMatrix() const { return Matrix4(); }
    virtual Matrix4 GetViewProjectionMatrix() const = 0;
    virtual Matrix4 GetWorldViewProjectionMatrix() const { return Matrix4(); }
    virtual Matrix4 GetViewMatrix() const { return Matrix4(); }
    virtual Matrix4 GetProjectionMatrix() const { return Matrix4(); }
    virtual IPoint ProjectPoint(const math::Vector3& p) const = 0;
    virtual void EnableTexturing(bool on) = 0;
    virtual void SetCulling(bool on) = 0;
    virtual void SetBlendMode(int mode) = 0;
    virtual int GetBlendMode() const = 0;
    virtual void EnableFog(bool on) = 0;
    virtual bool IsFogEnabled() const = 0;
    virtual void EnableAlphaBlend(bool on) = 0;
    virtual void SetColorWriteMask(bool red, bool green, bool blue, bool alpha) = 0;
    virtual void EnableLighting(bool on) = 0;
    virtual bool IsLightingEnabled() const = 0;
    virtual void SetAlpha(int alpha) = 0;
    virtual void SetAlphaTest(int reference) = 0;
    virtual int GetAlphaTest() const = 0;
    virtual void SetColor(const Color& color) = 0;
    virtual Color GetColor() const = 0;
    virtual void SetColorArgb(uint32_t argb) = 0;
    virtual uint32_t GetColorArgb() const = 0;
    virtual void DrawQuadStripUv3(const Vertex3Uv* vertices) = 0;
    virtual void DrawQuadStripUv2(const Vertex2Uv* vertices) = 0;
    virtual void DrawQuadStrip(const Vertex* vertices) = 0;
    virtual void DrawTriangles(const Vertex* vertices, int count) = 0;
    virtual void Begin2D() = 0;
    virtual void Begin2DViewport(int x, int y, int width, int height) = 0;
    virtual void SetScreenViewport() = 0;
    virtual void End2D() = 0;
    virtual bool CheckDeviceLost() = 0;
    virtual void BeginFrame() = 0;
    virtual void ClearAndPresent() = 0;
    // Switches the depth test and depth writing together. A caller that changes it for one drawing
    // should read IsDepthEnabled first and restore that value.
    virtual void EnableDepth(bool on) = 0;
    // Whether the depth test is on, so that a drawing that needs it can put it back.
    virtual bool IsDepthEnabled() const { return false; }
    virtual void ClearDepth() = 0;
    virtual void EndFrame() = 0;
    virtual void Present() = 0;
    virtual void Reset(int windowed, int width, int height) = 0;
    virtual void ReadCaps() = 0;
    virtual bool IsPow2Only() const = 0;
    virtual void RegisterTexture(DeviceTexture* texture) = 0;
    virtual void UnregisterTexture(DeviceTexture* texture) = 0;
    virtual int GetUsedVideoMemoryMb() const { return 0; }
    // The three coordinate helpers work from the texture bound at the time, so they belong after
    // Bind. They change their arguments in place, and a second call on the same values would scale
    // them twice.
    virtual void ScaleUvPoints(FPoint& a, FPoint& b) = 0;
    virtual void ScaleUvRect(FRect& uv) = 0;
    virtual void AdjustRectUv(FRect& rect, FRect& uv) = 0;
    virtual void LogDriverInfo() = 0;
    virtual bool IsTallScreen() const = 0;
    virtual bool IsWideScreen() const = 0;
    virtual FRect GetScreenRect() const { return FRect(0, 0, 0, 0); }
    virtual FRect GetScreenPixelRect() const { return FRect(0, 0, 0, 0); }
    virtual int GetWidth() const { return 0; }
    virtual int GetHeight() const { return 0; }
    virtual int GetBackBufferWidth() const = 0;
    virtual int GetBackBufferHeight() const = 0;
    // These give the last range an implementation has stored, not the defaults below, and both are
    // 0 until one is stored.
    virtual float GetNear() const { return lastNear; }
    virtual float GetFar() const { return lastFar; }
    virtual IRect ChooseDisplayMode(int, int) { return IRect(0, 0, 0, 0); }
    virtual DeviceTexture* GetBoundTexture() const = 0;
    virtual void SetBoundTexture(DeviceTexture* texture) = 0;
    // The four flags choose which edges cut. The rectangle goes through the world matrix as it is
    // at the call, so later matrix changes do not move it. Each push needs its own PopClipRect, in
    // reverse order.
    virtual void PushClipRect(const IRect& rect, bool left, bool top, bool right, bool bottom) = 0;
    virtual void PopClipRect() = 0;
    virtual Target* CreateTarget(int width, int height, bool alpha, bool multisampled, bool depth) = 0;
    // The pointer is taken by reference, so an implementation can change the caller's own
    // variable; other copies of the pointer stay as they were.
    virtual void DeleteTarget(Target*& target) = 0;
    virtual void BeginTarget(Target* target, const Color& clear) = 0;
    virtual void EndTarget() = 0;
    // The default is null, so callers must check before using the target.
    virtual Target* GetPickTarget() const { return nullptr; }
    // Call this after binding: it replaces an operand of stage 0 that a new bind would set again.
    virtual void ModulateByColor() = 0;
    // The arguments are start, end, density, mode, kind and colour. Modes other than 1 to 3 become
    // 0, and kind 1 asks for fog per vertex.
    virtual void SetFog(float, float, float, int, int, const Color&) {}
    virtual bool ReadTarget(Target*, DeviceTexture*) { return false; }
    virtual void SetMultisample(int level) = 0;
    virtual void SetVSync(bool on) = 0;
    // Answers no unless a device says otherwise, which makes callers such as CanSkinOnGpu fall
    // back.
    virtual bool SupportsVertexShader(int, int) const { return false; }
    virtual bool SupportsPixelShader(int, int) const { return false; }
    virtual bool SupportsCubeTextures() const = 0;
    virtual bool SupportsVolumeTextures() const = 0;
    virtual int GetMaxTextureStages() const { return 0; }
    virtual void BeginThreadedUpload() {}
    virtual void EndThreadedUpload() {}
    virtual void ClearBinding() = 0;

protected:
    bool flagA = false, flagB = false;
    float defaultNear = -1000.0f;
    float defaultFar = 1000.0f;
    float lastNear = 0.0f, lastFar = 0.0f;
};

// The one device of the run.
extern RenderDeviceInterface* device;

} // namespace Render
