#pragma once
// A textured triangle mesh whose vertices move by key frames: the positions
// of every vertex are given per key frame and blended linearly in between as
// the mesh plays. It draws through the render device's matrix stacks, with
// a picture of the resources or a render canvas as its texture.
#include <string>
#include <vector>

#include "Core/XmlUtils.h"
#include "Render/Vertex.h"
#include "math/FPoint.h"
#include "math/Vector3.h"

class RenderCanvas;
namespace Render {
class Texture;
}

class FrameMesh
{
public:
    enum State { Stopped = 0, Paused = 1, Playing = 2, Finished = 3 };

    struct Face
    {
        int a = 0, b = 0, c = 0;
    };

    // Reads a "mesh" element: its name, faces, picture and texture
    // coordinates, and key frames. The picture's number indexes the
    // "textures" list beside the mesh. A face naming a vertex the mesh does
    // not have is dropped, and a key frame of another vertex count than the
    // first is cut or filled from the first, each with a log line. False
    // only without an element.
    bool Load(const Core::XmlNode* mesh);
    // The first "mesh" of the file with that name; false when the file
    // cannot be read or holds no such mesh.
    bool LoadFromFile(const std::string& path, const std::string& meshName);

    // Restart sets the time to 0; the mesh plays to its end, or with a stop
    // frame pauses there.
    void Play(bool restart);
    void PlayUntil(int stopFrame, bool restart);
    void Pause() { state = Paused; }
    void Rewind();
    // Key frame k (kept within the frames), its positions shown unless the
    // mesh is playing.
    void SetFrame(int k);
    // The time at that fraction of the duration; while playing only the time
    // moves, the positions follow on the next update.
    void SetProgress(float x);
    void SetDuration(float d);
    // The duration that plays the key frames at fps frames a second.
    void SetFrameRate(float fps);
    void Update(float dt);
    // In its own world transform (position, then scale, then the turns about
    // x, y and z), whatever model transform the caller has set.
    void Draw();

    void SetTexture(Render::Texture* picture) { texture = picture; }
    Render::Texture* GetTexture() const { return texture; }
    // The canvas is drawn in place of the picture; the mesh does not own it.
    void SetCanvas(RenderCanvas* picture) { canvas = picture; }
    void SetVisible(bool on) { visible = on; }
    void SetScale(const math::Vector3& v) { scale = v; }
    void SetRotation(const math::Vector3& radians) { rotation = radians; }
    void SetPosition(const math::Vector3& v) { position = v; }

    const std::string& GetName() const { return name; }
    int FrameCount() const { return int(keyFrames.size()); }
    int CurrentFrame() const { return frame; }
    float Fraction() const { return fraction; }
    float Time() const { return time; }
    float Duration() const { return duration; }
    float Progress() const { return duration > 0.0f ? time / duration : 0.0f; }
    bool IsPlaying() const { return state == Playing; }
    bool IsPaused() const { return state == Paused; }
    bool IsFinished() const { return state == Finished; }
    bool IsStopped() const { return state == Stopped; }
    bool IsVisible() const { return visible; }
    // The positions shown now, one per vertex, and the triangles as drawn:
    // three vertices per face.
    const std::vector<math::Vector3>& CurrentPositions() const;
    const std::vector<Render::Vertex>& Triangles() const { return buffer; }
    const std::vector<Face>& Faces() const { return faces; }

private:
    void clear();
    // Seconds between two key frames; 0 with fewer than two.
    float step() const;
    void AdvanceFrame();
    void Refresh();
    void FillUvs();

    float time = 0.0f;
    float duration = 1.0f;
    bool visible = true;
    int stopFrame = -1;
    int frame = 0;
    float fraction = 0.0f;
    std::vector<Render::Vertex> buffer;
    std::vector<math::Vector3> blended;
    // Key frame `frame` itself while the fraction is 0, else the blend.
    bool showsBlend = false;
    std::vector<std::vector<math::Vector3>> keyFrames;
    std::vector<FPoint> uvs;
    std::vector<Face> faces;
    int state = Stopped;
    std::string name;
    Render::Texture* texture = nullptr;
    RenderCanvas* canvas = nullptr;
    math::Vector3 scale{1.0f, 1.0f, 1.0f};
    math::Vector3 rotation;
    math::Vector3 position;
};
