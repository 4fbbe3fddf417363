#pragma once
// The shared headless device for the mesh tests, with no program bound
// around each test, the skinning program of the demo data, and small mesh
// builders.
#include "Render/RenderDeviceImpl.h"
#include "Render/ShaderProgram.h"
#include "SceneGraph/Mesh.h"
#include "SceneGraph/SoftwareSkinnedMesh.h"
#include "Support/HeadlessDevice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MeshTest : public DeviceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The demo's "SkinningDefault", registered for the GPU meshes.
    static boost::shared_ptr<Render::ShaderProgramDX9> skinningProgram();
    static std::string shaderPath(const std::string& file);
    // BGRA pixels of a rectangle, y counted from the top of the window.
    std::vector<uint8_t> readBack(int x, int y, int w, int h);
};

// Vertex i at (x, y, 0), normal (0, 0, 1), texture point (u, v).
SceneGraph::MeshVertex meshVertex(float x, float y, float u = 0.0f, float v = 0.0f);

// A scene node with a world transform of its own.
SceneGraph::SceneNodePtr nodeAt(const Matrix4& world);
