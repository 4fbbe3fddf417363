#pragma once
// Key-frame meshes that animate as one: every mesh of the set has the same
// number of key frames, and playing, timing and placing the set does so to
// every mesh in file order. Queries answer for the first mesh.
#include <memory>
#include <string>
#include <vector>

#include "Tasks/FrameMesh.h"

class FrameMeshSet
{
public:
    FrameMeshSet() = default;
    ~FrameMeshSet() { Clear(); }
    FrameMeshSet(const FrameMeshSet&) = delete;
    FrameMeshSet& operator=(const FrameMeshSet&) = delete;

    // Every "mesh" of the file in order. The first mesh whose key frame
    // count differs from the set's is dropped, logged, and ends the loading.
    // True when the last mesh offered was taken; false for an unreadable
    // file or one without meshes.
    bool LoadFile(const std::string& path);
    // Takes the count of the first mesh it is asked about; after that true
    // only for meshes of that count.
    bool Accepts(const FrameMesh& mesh);
    // Appended when accepted (the set then owns it); false and deleted
    // otherwise.
    bool AddMesh(std::unique_ptr<FrameMesh> mesh);
    bool LoadMesh(const std::string& path, const std::string& meshName);
    // The last mesh of that name.
    void RemoveMesh(const std::string& name);
    void Clear();

    // Every mesh of the name.
    void SetVisible(const std::string& name, bool on);
    // The first mesh of the name; the setters answer whether there is one.
    bool SetMeshTexture(const std::string& name, Render::Texture* texture);
    Render::Texture* GetMeshTexture(const std::string& name) const;
    bool SetMeshCanvas(const std::string& name, RenderCanvas* canvas);

    void SetScale(const math::Vector3& v);
    void SetRotation(const math::Vector3& radians);
    void SetPosition(const math::Vector3& v);
    const math::Vector3& GetScale() const { return scale; }
    const math::Vector3& GetRotation() const { return rotation; }
    const math::Vector3& GetPosition() const { return position; }

    void Play(bool restart);
    void PlayUntil(int stopFrame, bool restart);
    void Pause();
    void Rewind();
    void Update(float dt);
    void Draw();
    void SetDuration(float d);
    void SetProgress(float x);
    void SetFrameRate(float fps);
    void SetFrame(int k);

    int FrameCount() const;
    float Progress() const;
    bool IsPlaying() const;
    bool IsPaused() const;
    bool IsFinished() const;
    bool IsStopped() const;
    float CurrentFrame() const;

    int MeshCount() const { return int(meshes.size()); }
    // The first mesh of the name, or null.
    FrameMesh* Find(const std::string& name) const;

private:
    template <class Action>
    void each(Action action)
    {
        for (const std::unique_ptr<FrameMesh>& mesh : meshes)
            action(*mesh);
    }

    int keyFrameCount = -1;
    std::vector<std::unique_ptr<FrameMesh>> meshes;
    math::Vector3 scale{1.0f, 1.0f, 1.0f};
    math::Vector3 rotation;
    math::Vector3 position;
};
