/*
 * Describes a draw to the recorder as a RecordedDraw. Draws from memory go straight to record;
 * recordBuffers first copies the GL buffers into memory and then takes the same way. The recorder
 * is used unchecked, so callers test it first. State, vertices and indices are passed as pointers
 * that need only last for the call, so a recorder that keeps them must copy what they point to.
 */
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"

#include <vector>

namespace Platform {

void GLDevice::record(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                      const void* vertices, int vertexCount, const void* indices, int indexCount, bool indices32,
                      unsigned exactStages)
{
    RecordedDraw draw;
    draw.state = &state;
    draw.primitive = primitive;
    draw.layout = layout;
    draw.vertices = vertices;
    draw.vertexCount = vertexCount;
    draw.indices = indices;
    draw.indexCount = indices ? indexCount : 0;
    draw.indices32 = indices32;
    // Only the first stage's picture is told, and only a flat one; otherwise these fields keep the
    // values RecordedDraw starts with.
    if (activeStages(state) > 0 && state.stages[0].kind == GLTextureKind::Flat) {
        const StageState& stage = state.stages[0];
        draw.texture = stage.texture;
        // Bit 0 stands for stage 0: when set, the picture was drawn unfiltered although its state
        // asks for filtering.
        draw.linear = stage.texture && stage.linear && !(exactStages & 1u);
        draw.clamp = stage.clamp;
    }
    draw.blend = state.blend;
    draw.srcFactor = GLBlendFactor(state.srcBlend);
    draw.dstFactor = GLBlendFactor(state.dstBlend);
    draw.viewportWidth = viewport_[2];
    draw.viewportHeight = viewport_[3];
    // While the guard band is up, viewport_ holds the doubled rectangle. For a surface of 800 by
    // 600, draw.viewport gets 0, 0, 800, 600 and not -400, -300, 1600, 1200.
    const int* given = guardBand_ ? guardSaved_ : viewport_;
    for (int i = 0; i < 4; ++i)
        draw.viewport[i] = given[i];
    recorder_->recorded(draw);
}

void GLDevice::recordBuffers(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                             unsigned vertexBuffer, int vertexCount, unsigned indexBuffer, int indexCount,
                             bool indices32, unsigned exactStages)
{
    // The buffers' contents read back: slow, and only for a recorder.
    std::vector<unsigned char> vertices(size_t(vertexCount) * size_t(layout.stride()));
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    gl.GetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices.size()), vertices.data());
    std::vector<unsigned char> indices;
    if (indexBuffer && indexCount > 0) {
        indices.resize(size_t(indexCount) * (indices32 ? 4 : 2));
        // The index buffer binding belongs to the bound vertex array; without this line it would
        // change whichever one happens to be bound.
        gl.BindVertexArray(vao_);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.GetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indices.size()), indices.data());
    }
    record(state, primitive, layout, vertices.data(), vertexCount, indices.empty() ? nullptr : indices.data(),
           indexCount, indices32, exactStages);
}

} // namespace Platform
