/*
 * Loads a key-framed triangle mesh, keeps its playback time and turns that time into vertices for
 * the device. Load makes vertex counts, texture coordinates and face indices agree, which lets the
 * later loops index without checks. Update and SetProgress change the time, AdvanceFrame derives
 * frame, fraction and state from it, and Refresh writes the resulting positions into the buffer.
 * Colours and texture coordinates are written there once, by FillUvs. Draw only reads the buffer,
 * so a new frame shows after Refresh has run.
 */
#include "Tasks/FrameMesh.h"

#include <algorithm>
#include <cmath>

#include "App/RenderCanvas.h"
#include "Core/Log.h"
#include "Core/ResourceManagerImpl.h"
#include "Core/StringUtils.h"
#include "Render/RenderDeviceInterface.h"
#include "Render/Target.h"
#include "Render/Texture.h"
#include "Scene/DescriptionFile.h"
#include "math/Matrix4.h"

namespace {

const char* const kLogTitle = "FrameMesh";
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;
// Durations and frame rates up to this value are refused, which keeps zero and negative ones out.
constexpr float kSmallest = 1.1920929e-7f;

math::Vector3 Blend(const math::Vector3& a, const math::Vector3& b, float t)
{
    return math::Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// The picture of entry `index` of the "textures" list beside the mesh.
Render::Texture* ListedTexture(const Core::XmlNode* mesh, int index)
{
    // The list is a sibling of the mesh, so a mesh without a parent has none. Entries count by
    // their order in the list, from 0, and an index past the end gives null.
    if (index < 0 || !mesh->parent())
        return nullptr;
    const Core::XmlNode* list = mesh->parent()->first_node("textures");
    int k = 0;
    for (const Core::XmlNode* entry = list ? list->first_node("texture") : nullptr; entry;
         entry = entry->next_sibling("texture"), ++k)
        if (k == index)
            return Core::ResourceManagerImpl::Instance().GetTexture(Core::GetStringAttr(entry, "name"));
    return nullptr;
}

} // namespace

// Assigning a fresh object resets everything, including transform, canvas, visibility and
// duration. Callers therefore set these after Load, not before.
void FrameMesh::clear()
{
    *this = FrameMesh();
}

bool FrameMesh::Load(const Core::XmlNode* mesh)
{
    // Returns before clear(), so a null element leaves the present mesh untouched.
    if (!mesh)
        return false;
    clear();
    name = Core::GetStringAttr(mesh, "name");
    const Core::XmlNode* faceList = mesh->first_node("faces");
    for (const Core::XmlNode* f = faceList ? faceList->first_node("face") : nullptr; f; f = f->next_sibling("face"))
        faces.push_back(Face{Core::GetIntAttr(f, "a"), Core::GetIntAttr(f, "b"), Core::GetIntAttr(f, "c")});
    if (const Core::XmlNode* picture = mesh->first_node("texture")) {
        texture = ListedTexture(mesh, Core::GetIntAttr(picture, "id"));
        for (const Core::XmlNode* uv = picture->first_node("uv"); uv; uv = uv->next_sibling("uv"))
            uvs.emplace_back(Core::GetFloatAttr(uv, "u"), Core::GetFloatAttr(uv, "v"));
    }
    const Core::XmlNode* frameList = mesh->first_node("frames");
    for (const Core::XmlNode* k = frameList ? frameList->first_node("frame") : nullptr; k;
         k = k->next_sibling("frame")) {
        std::vector<math::Vector3> positions;
        for (const Core::XmlNode* v = k->first_node("vertex"); v; v = v->next_sibling("vertex"))
            positions.emplace_back(Core::GetFloatAttr(v, "x"), Core::GetFloatAttr(v, "y"), Core::GetFloatAttr(v, "z"));
        keyFrames.push_back(std::move(positions));
    }
    // A mesh without key frames counts as loaded, but its faces stay unchecked and its buffer
    // empty. The methods that would read vertices return early on this same condition.
    if (keyFrames.empty())
        return true;

    // Every frame blends vertex by vertex with the first, and every face
    // reads vertices and texture coordinates: what data names beyond them
    // would be read past the end.
    const std::size_t vertices = keyFrames[0].size();
    for (std::size_t k = 1; k < keyFrames.size(); ++k) {
        if (keyFrames[k].size() == vertices)
            continue;
        Core::LogError(kLogTitle, "mesh \"" + name + "\": key frame " + Core::IntToString(int(k)) + " has " +
                                      Core::IntToString(int(keyFrames[k].size())) + " vertices, the first " +
                                      Core::IntToString(int(vertices)) + "; the first frame's fill the difference");
        // With 4 vertices in the first frame, a frame of 3 keeps its own and takes the fourth from
        // the first frame; a frame of 6 is cut to 4 and nothing is copied. The resize comes first
        // to make room for the copy.
        const std::size_t had = std::min(keyFrames[k].size(), vertices);
        keyFrames[k].resize(vertices);
        std::copy(keyFrames[0].begin() + std::ptrdiff_t(had), keyFrames[0].end(), keyFrames[k].begin() + std::ptrdiff_t(had));
    }
    // Only a shortage matters: surplus coordinates are never indexed, since faces are held to the
    // vertex count.
    if (uvs.size() < vertices) {
        Core::LogError(kLogTitle, "mesh \"" + name + "\": " + Core::IntToString(int(uvs.size())) +
                                      " texture coordinates for " + Core::IntToString(int(vertices)) +
                                      " vertices; the rest are (0, 0)");
        uvs.resize(vertices);
    }
    const auto usable = [&](int i) { return i >= 0 && std::size_t(i) < vertices; };
    const std::size_t before = faces.size();
    faces.erase(std::remove_if(faces.begin(), faces.end(),
                               [&](const Face& f) { return !usable(f.a) || !usable(f.b) || !usable(f.c); }),
                faces.end());
    if (faces.size() != before)
        Core::LogError(kLogTitle, "mesh \"" + name + "\": " + Core::IntToString(int(before - faces.size())) +
                                      " faces name vertices it does not have; dropped");

    // Sized after the bad faces are gone, because corner j of face i lives at 3 * i + j: corner 1
    // of face 2 is vertex 7.
    buffer.assign(faces.size() * 3, Render::Vertex());
    blended.assign(vertices, math::Vector3());
    FillUvs();
    // Puts the first key frame into the buffer, so the mesh can be drawn before it has ever
    // played.
    Refresh();
    return true;
}

bool FrameMesh::LoadFromFile(const std::string& path, const std::string& meshName)
{
    const DescriptionFile document(path, kLogTitle);
    if (!document.root())
        return false;
    // Only "mesh" elements directly under the root are searched. When none matches, the mesh
    // loaded before stays as it was.
    for (const Core::XmlNode* mesh = document.root()->first_node("mesh"); mesh; mesh = mesh->next_sibling("mesh"))
        if (Core::GetStringAttr(mesh, "name") == meshName)
            return Load(mesh);
    return false;
}

void FrameMesh::FillUvs()
{
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const int corners[3] = {faces[i].a, faces[i].b, faces[i].c};
        for (int j = 0; j < 3; ++j) {
            Render::Vertex& v = buffer[3 * i + j];
            v.color = kOpaqueWhite;
            v.u = uvs[corners[j]].x;
            v.v = uvs[corners[j]].y;
        }
    }
}

float FrameMesh::step() const
{
    // Five key frames have four gaps, so a duration of 2 seconds gives a step of 0.5.
    return keyFrames.size() > 1 ? duration / float(keyFrames.size() - 1) : 0.0f;
}

void FrameMesh::Play(bool restart)
{
    if (restart)
        time = 0.0f;
    state = Playing;
    // Plain playing drops a stop frame left from an earlier PlayUntil.
    stopFrame = -1;
}

void FrameMesh::PlayUntil(int stop, bool restart)
{
    Play(restart);
    // Set after Play, which resets it to -1.
    stopFrame = stop;
}

void FrameMesh::Rewind()
{
    time = 0.0f;
    state = Stopped;
    frame = 0;
    fraction = 0.0f;
    Refresh();
}

void FrameMesh::SetFrame(int k)
{
    const int last = std::max(0, FrameCount() - 1);
    frame = std::clamp(k, 0, last);
    fraction = 0.0f;
    // The time moves with the frame, so playing continues from here: frame 2 with a step of 0.5
    // means 1 second.
    time = float(frame) * step();
    if (!IsPlaying())
        Refresh();
}

void FrameMesh::SetProgress(float x)
{
    time = duration * x;
    // AdvanceFrame may change the state: a progress of 1 or more leaves the mesh finished.
    if (!IsPlaying()) {
        AdvanceFrame();
        Refresh();
    }
}

void FrameMesh::SetDuration(float d)
{
    // The time itself is kept, so the progress shifts: 1 second is half of 2 but a quarter of 4.
    if (d > kSmallest)
        duration = d;
}

void FrameMesh::SetFrameRate(float fps)
{
    // Five key frames at 10 a second last 4 / 10 = 0.4 seconds. Needs a loaded mesh, as the frame
    // count enters the result.
    if (!keyFrames.empty() && fps > kSmallest)
        duration = float(keyFrames.size() - 1) / fps;
}

void FrameMesh::Update(float dt)
{
    if (keyFrames.empty() || !IsPlaying())
        return;
    time += dt;
    AdvanceFrame();
    Refresh();
}

void FrameMesh::AdvanceFrame()
{
    if (keyFrames.empty())
        return;
    const int last = FrameCount() - 1;
    // The end is handled apart, and the time is held at the duration so that it does not run on
    // and Progress() stays at 1.
    if (time >= duration) {
        frame = last;
        fraction = 0.0f;
        state = Finished;
        time = duration;
    } else if (step() > 0.0f) {
        // A time before the start shows the first frame.
        const float a = std::max(0.0f, time / step());
        // With five frames over 2 seconds, a time of 0.8 gives a = 1.6: frame 1, blended 0.6 of
        // the way to frame 2.
        frame = std::min(int(std::floor(a)), last);
        fraction = frame < last ? a - float(frame) : 0.0f;
    } else {
        frame = 0;
        fraction = 0.0f;
    }
    // Comes after the end check, so a stop on the last frame leaves the mesh paused, not finished.
    // A long dt that jumps past the stop is pulled back to it, time included. A stop beyond the
    // last frame is never reached, and the mesh plays to its end.
    if (stopFrame >= 0 && frame >= stopFrame) {
        frame = std::min(stopFrame, last);
        fraction = 0.0f;
        state = Paused;
        time = float(frame) * step();
    }
}

const std::vector<math::Vector3>& FrameMesh::CurrentPositions() const
{
    // Gives the returned reference something to refer to when there are no frames.
    static const std::vector<math::Vector3> none;
    if (keyFrames.empty())
        return none;
    return showsBlend ? blended : keyFrames[frame];
}

void FrameMesh::Refresh()
{
    if (keyFrames.empty())
        return;
    // Exactly on a key frame its own positions are used without a copy. The second test keeps
    // frame + 1 inside the list.
    showsBlend = fraction != 0.0f && frame + 1 < FrameCount();
    if (showsBlend) {
        const std::vector<math::Vector3>& from = keyFrames[frame];
        const std::vector<math::Vector3>& to = keyFrames[frame + 1];
        for (std::size_t i = 0; i < blended.size(); ++i)
            blended[i] = Blend(from[i], to[i], fraction);
    }
    const std::vector<math::Vector3>& shown = CurrentPositions();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const int corners[3] = {faces[i].a, faces[i].b, faces[i].c};
        for (int j = 0; j < 3; ++j) {
            Render::Vertex& v = buffer[3 * i + j];
            v.x = shown[corners[j]].x;
            v.y = shown[corners[j]].y;
            v.z = shown[corners[j]].z;
        }
    }
}

void FrameMesh::Draw()
{
    Render::RenderDeviceInterface* device = Render::device;
    if (!device || keyFrames.empty() || !visible || (!texture && !canvas) || buffer.empty())
        return;
    // A canvas that holds no picture yet has nothing to show.
    Render::Target* target = canvas ? canvas->GetTarget() : nullptr;
    if (canvas && !canvas->IsValid())
        return;

    // The caller's matrix mode is remembered, since the mesh switches to the world stack for its
    // own transform.
    const int mode = device->GetMatrixMode();
    device->SetMatrixMode(Render::RenderDeviceInterface::kWorldMatrixMode);
    device->PushMatrix();
    device->LoadMatrix(Matrix4::Translation(position) * Matrix4::Scaling(scale) * Matrix4::RotationX(rotation.x) *
                       Matrix4::RotationY(rotation.y) * Matrix4::RotationZ(rotation.z));
    if (canvas) {
        // A canvas is drawn without alpha blending; it is switched on again after the triangles.
        device->EnableAlphaBlend(false);
        canvas->Bind();
    } else {
        texture->Bind(0, 0);
    }
    const bool partial = target ? target->IsUvScaled() : texture->IsUvScaled();
    if (partial) {
        // Scales a copy, because FillUvs runs only at load: scaling the buffer itself would shrink
        // the coordinates further with every draw.
        std::vector<Render::Vertex> scaled = buffer;
        for (Render::Vertex& v : scaled) {
            FPoint uv(v.u, v.v);
            if (target)
                target->ScaleUv(uv);
            else
                texture->ScaleUv(uv);
            v.u = uv.x;
            v.v = uv.y;
        }
        device->DrawTriangles(scaled.data(), int(scaled.size()));
    } else {
        device->DrawTriangles(buffer.data(), int(buffer.size()));
    }
    if (canvas)
        device->EnableAlphaBlend(true);
    // Popped while the world mode is still set, so that it undoes the push made on that same
    // stack.
    device->PopMatrix();
    device->SetMatrixMode(mode);
}
