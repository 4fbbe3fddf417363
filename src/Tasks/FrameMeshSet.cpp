/*
 * Keeps a group of meshes in step. Meshes come from a description file or one at a time, and
 * AddMesh is the one way into the list; it asks Accepts to compare key frame counts. Playback and
 * placement calls are then passed to each mesh in list order, while the state queries read the
 * front mesh and rely on the others being in step with it. Placement and timing reach the meshes
 * present at the moment of the call, so load first and set these afterwards.
 */
#include "Tasks/FrameMeshSet.h"

#include "Core/Log.h"
#include "Core/StringUtils.h"
#include "Scene/DescriptionFile.h"

namespace {

const char* const kLogTitle = "FrameMeshSet";

} // namespace

bool FrameMeshSet::LoadFile(const std::string& path)
{
    const DescriptionFile document(path, kLogTitle);
    if (!document.root())
        return false;
    bool accepted = false;
    for (const Core::XmlNode* node = document.root()->first_node("mesh"); node; node = node->next_sibling("mesh")) {
        auto mesh = std::make_unique<FrameMesh>();
        mesh->Load(node);
        // Name and count are taken before the move below, because the pointer is empty by the time
        // the log line needs them.
        const std::string name = mesh->GetName();
        const int count = mesh->FrameCount();
        accepted = AddMesh(std::move(mesh));
        if (!accepted) {
            Core::LogError(kLogTitle, path + ": mesh \"" + name + "\" has " + Core::IntToString(count) +
                                          " key frames, the set " + Core::IntToString(keyFrameCount) +
                                          "; it and the meshes after it are left out");
            break;
        }
    }
    return accepted;
}

// Asking changes the set: while keyFrameCount is negative, the first mesh asked about fixes it,
// even if the caller never adds that mesh. If the first has 30 key frames, a later mesh of 30
// passes and one of 31 is refused.
bool FrameMeshSet::Accepts(const FrameMesh& mesh)
{
    if (keyFrameCount < 0) {
        keyFrameCount = mesh.FrameCount();
        return true;
    }
    return mesh.FrameCount() == keyFrameCount;
}

bool FrameMeshSet::AddMesh(std::unique_ptr<FrameMesh> mesh)
{
    if (!mesh || !Accepts(*mesh))
        return false;
    meshes.push_back(std::move(mesh));
    return true;
}

bool FrameMeshSet::LoadMesh(const std::string& path, const std::string& meshName)
{
    auto mesh = std::make_unique<FrameMesh>();
    // The && keeps a mesh that failed to load away from AddMesh, where its count could become the
    // set's.
    return mesh->LoadFromFile(path, meshName) && AddMesh(std::move(mesh));
}

void FrameMeshSet::RemoveMesh(const std::string& name)
{
    for (auto it = meshes.rbegin(); it != meshes.rend(); ++it)
        if ((*it)->GetName() == name) {
            // The base() of a reverse iterator is one place past its element, so it is advanced
            // once before converting. For the last of three meshes, std::next(it).base() points at
            // index 2. The set's key frame count stays, even when the list becomes empty.
            meshes.erase(std::next(it).base());
            return;
        }
}

// Deletes the meshes, so pointers obtained from Find must not be used afterwards. The count goes
// back to -1, which lets the next mesh choose a new one.
void FrameMeshSet::Clear()
{
    meshes.clear();
    keyFrameCount = -1;
    scale = math::Vector3(1.0f, 1.0f, 1.0f);
    rotation = math::Vector3();
    position = math::Vector3();
}

FrameMesh* FrameMeshSet::Find(const std::string& name) const
{
    for (const std::unique_ptr<FrameMesh>& mesh : meshes)
        if (mesh->GetName() == name)
            return mesh.get();
    return nullptr;
}

void FrameMeshSet::SetVisible(const std::string& name, bool on)
{
    each([&](FrameMesh& mesh) {
        if (mesh.GetName() == name)
            mesh.SetVisible(on);
    });
}

bool FrameMeshSet::SetMeshTexture(const std::string& name, Render::Texture* texture)
{
    FrameMesh* mesh = Find(name);
    if (mesh)
        mesh->SetTexture(texture);
    return mesh != nullptr;
}

Render::Texture* FrameMeshSet::GetMeshTexture(const std::string& name) const
{
    const FrameMesh* mesh = Find(name);
    return mesh ? mesh->GetTexture() : nullptr;
}

bool FrameMeshSet::SetMeshCanvas(const std::string& name, RenderCanvas* canvas)
{
    FrameMesh* mesh = Find(name);
    if (mesh)
        mesh->SetCanvas(canvas);
    return mesh != nullptr;
}

void FrameMeshSet::SetScale(const math::Vector3& v)
{
    scale = v;
    each([&](FrameMesh& mesh) { mesh.SetScale(v); });
}

void FrameMeshSet::SetRotation(const math::Vector3& radians)
{
    rotation = radians;
    each([&](FrameMesh& mesh) { mesh.SetRotation(radians); });
}

void FrameMeshSet::SetPosition(const math::Vector3& v)
{
    position = v;
    each([&](FrameMesh& mesh) { mesh.SetPosition(v); });
}

void FrameMeshSet::Play(bool restart)
{
    each([&](FrameMesh& mesh) { mesh.Play(restart); });
}

void FrameMeshSet::PlayUntil(int stopFrame, bool restart)
{
    each([&](FrameMesh& mesh) { mesh.PlayUntil(stopFrame, restart); });
}

void FrameMeshSet::Pause()
{
    each([](FrameMesh& mesh) { mesh.Pause(); });
}

void FrameMeshSet::Rewind()
{
    each([](FrameMesh& mesh) { mesh.Rewind(); });
}

void FrameMeshSet::Update(float dt)
{
    each([&](FrameMesh& mesh) { mesh.Update(dt); });
}

void FrameMeshSet::Draw()
{
    each([](FrameMesh& mesh) { mesh.Draw(); });
}

void FrameMeshSet::SetDuration(float d)
{
    each([&](FrameMesh& mesh) { mesh.SetDuration(d); });
}

void FrameMeshSet::SetProgress(float x)
{
    each([&](FrameMesh& mesh) { mesh.SetProgress(x); });
}

void FrameMeshSet::SetFrameRate(float fps)
{
    each([&](FrameMesh& mesh) { mesh.SetFrameRate(fps); });
}

void FrameMeshSet::SetFrame(int k)
{
    each([&](FrameMesh& mesh) { mesh.SetFrame(k); });
}

// An empty set answers 0 here, so a caller that divides by the count minus one has to test it
// first.
int FrameMeshSet::FrameCount() const { return meshes.empty() ? 0 : meshes.front()->FrameCount(); }

float FrameMeshSet::Progress() const { return meshes.empty() ? 0.0f : meshes.front()->Progress(); }

bool FrameMeshSet::IsPlaying() const { return !meshes.empty() && meshes.front()->IsPlaying(); }

bool FrameMeshSet::IsPaused() const { return !meshes.empty() && meshes.front()->IsPaused(); }

bool FrameMeshSet::IsFinished() const { return !meshes.empty() && meshes.front()->IsFinished(); }

bool FrameMeshSet::IsStopped() const { return !meshes.empty() && meshes.front()->IsStopped(); }

float FrameMeshSet::CurrentFrame() const { return meshes.empty() ? 0.0f : float(meshes.front()->CurrentFrame()); }
