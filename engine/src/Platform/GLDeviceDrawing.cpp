/*
 * Turns a DrawState and its geometry into GL calls, for vertices in memory, for vertices already
 * in GL buffers and for meshes. Each path finds a program, sets the state and issues the draw call
 * last. A lone quad given to draw may instead be held back in pending_, so the paths call
 * flushQuads before they draw; otherwise the held quads would land on top of what came after them.
 * Draws that do not go to a target are also told to the recorder when there is one, except meshes.
 */
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform {

namespace {

GLenum primitiveMode(GLPrimitive p)
{
    switch (p) {
    case GLPrimitive::Points: return GL_POINTS;
    case GLPrimitive::Lines: return GL_LINES;
    case GLPrimitive::LineStrip: return GL_LINE_STRIP;
    case GLPrimitive::Triangles: return GL_TRIANGLES;
    case GLPrimitive::TriangleStrip: return GL_TRIANGLE_STRIP;
    case GLPrimitive::TriangleFan: return GL_TRIANGLE_FAN;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return GL_TRIANGLES;
}

} // namespace

// The vertices are either copied into the held run or uploaded before this returns. Nothing is
// drawn without vertices or when no program can be had for the state.
void GLDevice::draw(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                    const void* vertices, int vertexCount, const void* indices, int indexCount, bool indices32)
{
    if (!ready_ || !vertices || vertexCount <= 0)
        return;
    leaveGuardBand(); // the sampling choice below reads the viewport given
    // drawSquares leaves the program's point size switched on after its points. Other primitives
    // ignore the setting, so only points pay for the check.
    if (primitive == GLPrimitive::Points)
        pointSizeFromProgram(false);
    // From here on white picks between two programs for one state, as opaque white vertices need
    // no multiplying by the vertex colour.
    const bool white = allOpaqueWhite(vertices, layout.stride(), vertexCount);
    // A quad of the state of the quads kept back (apart from its world
    // matrix, which no program depends on) has their program: the look-up
    // is left out for the hundreds of leaves or letters of a run.
    const bool joinsRun = pending_.quads > 0 && sameApartFromWorld(pending_.state, state);
    // A run may have looked up only one of its two programs so far; the other is null then and
    // goes through the look-up below.
    GLStateProgram* p = joinsRun ? (white ? pending_.white : pending_.coloured) : nullptr;
    if (!p)
        p = programs_.get(state, nullptr, error_, white);
    if (!p)
        return;
    // A strip of four is one quad, a list of sixes may be quads.
    const int perQuad = indices ? 0 : primitive == GLPrimitive::TriangleStrip && vertexCount == 4 ? 4
                                    : primitive == GLPrimitive::Triangles ? 6 : 0;
    // The matrix first: the quads of a turned picture need no summary.
    WindowPlacement placed;
    // One bit for each stage that can do without filtering. An indexed draw or a strip of five has
    // perQuad 0 and gets no bits; a list of twelve vertices is looked at as two quads of six.
    const unsigned exact = perQuad && placeOnWindow(state, placed)
                               ? texelsOnPixels(state, placed,
                                                summariseQuads(vertices, layout.stride(), vertexCount, perQuad))
                               : 0;
    // True means the quad now sits in pending_ and a later flushQuads draws it.
    if (gatherQuad(state, *p, white, exact, joinsRun, primitive, layout, vertices, vertexCount, indices))
        return;
    // Must come before drawnState: its answer may refer to unblended_, which drawing the held
    // quads can overwrite.
    flushQuads();
    const DrawState& drawn = drawnState(state, exact, white);
    // A state other than the one given may need another program; the one found above is kept when
    // drawnState changed nothing.
    if (!(p = programToDraw(*p, state, drawn, white)))
        return;
    applyState(drawn, *p, exact);
    // The recorder is told the state as given, not the one drawn with.
    if (recorder_ && !target_)
        record(state, primitive, layout, vertices, vertexCount, indices, indexCount, indices32, exact);
    streamDraw(primitive, layout, vertices, vertexCount, indices, indexCount, indices32);
}

// Expects the program and state to be set already. The stream buffers grow to twice the size asked
// for and are then overwritten from the start: 100 vertices of 24 bytes that do not fit make a
// buffer of 4800 bytes, which serves every later draw up to that size.
void GLDevice::streamDraw(GLPrimitive primitive, const VertexLayout& layout, const void* vertices, int vertexCount,
                          const void* indices, int indexCount, bool indices32)
{
    // The attributes and the index buffer binding are stored in the bound vertex array, so this
    // comes before both.
    gl.BindVertexArray(vao_);
    size_t bytes = size_t(vertexCount) * layout.stride();
    gl.BindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    if (bytes > streamVboSize_) {
        streamVboSize_ = bytes * 2;
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(streamVboSize_), nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices);
    bindLayout(layout, streamVbo_);
    // With no indices, or a count of zero, the vertices are drawn in the order they lie in.
    if (indices && indexCount > 0) {
        size_t ib = size_t(indexCount) * (indices32 ? 4 : 2);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
        if (ib > streamIboSize_) {
            streamIboSize_ = ib * 2;
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(streamIboSize_), nullptr, GL_STREAM_DRAW);
        }
        gl.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), indices);
        // With an index buffer bound the last argument is an offset into it, so null means its
        // first index.
        gl.DrawElements(primitiveMode(primitive), indexCount, indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    } else {
        gl.DrawArrays(primitiveMode(primitive), 0, vertexCount);
    }
}

// The contents of the buffers are not looked at, so quads and whiteVertices are the caller's word
// on them. Without quads each stage keeps the filter its state asks for; coloured vertices
// announced as white could lose their colour.
void GLDevice::drawBuffers(const DrawState& state, GLPrimitive primitive, const VertexLayout& layout,
                           unsigned vertexBuffer, int vertexCount, unsigned indexBuffer, int indexCount, bool indices32,
                           const QuadSpans* quads, bool whiteVertices)
{
    if (!ready_ || !vertexBuffer || vertexCount <= 0)
        return;
    // Also takes the guard band down when no quads are held.
    flushQuads();
    if (primitive == GLPrimitive::Points)
        pointSizeFromProgram(false);
    const unsigned exact = quads ? texelsOnPixels(state, *quads) : 0;
    const DrawState& drawn = drawnState(state, exact, whiteVertices);
    GLStateProgram* p = programs_.get(drawn, nullptr, error_, whiteVertices);
    if (!p)
        return;
    // The state goes to the program returned here, which may be the one in use instead of p.
    applyState(drawn, programInUseOr(*p, drawn, whiteVertices), exact);
    if (recorder_ && !target_)
        recordBuffers(state, primitive, layout, vertexBuffer, vertexCount, indexBuffer, indexCount, indices32, exact);
    gl.BindVertexArray(vao_);
    bindLayout(layout, vertexBuffer);
    if (indexBuffer && indexCount > 0) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.DrawElements(primitiveMode(primitive), indexCount, indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    } else {
        gl.DrawArrays(primitiveMode(primitive), 0, vertexCount);
    }
}

// Draws with the caller's program and its registers when that is built, and otherwise with a
// program made for the state and mesh, whose colour, material, lights and blend matrices are sent
// anew on every call.
void GLDevice::drawMesh(const DrawState& state, const MeshState& mesh, GLPrimitive primitive, unsigned vertexBuffer,
                        int vertexCount, unsigned indexBuffer, int indexCount, bool indices32,
                        GLShaderProgram* program, const float* vertexRegisters, int vertexRegisterCount,
                        const float* pixelRegisters, int pixelRegisterCount)
{
    if (!ready_ || !vertexBuffer || vertexCount <= 0)
        return;
    flushQuads();
    if (primitive == GLPrimitive::Points)
        pointSizeFromProgram(false);
    if (program && program->isBuilt()) {
        float pixel[3];
        pixelAdjust(pixel);
        program->apply(vertexRegisters, vertexRegisterCount, pixelRegisters, pixelRegisterCount, pixel);
        // Zero is the id of no program, so the next applyState calls UseProgram whichever one it
        // wants.
        currentProgram_ = 0;
        enableClipDistances(0); // data programs write none
        applyRaster(state);
    } else {
        GLStateProgram* p = programs_.get(state, &mesh, error_);
        if (!p)
            return;
        applyState(state, *p);
        float c[4];
        unpackArgb(mesh.colorFactor, c);
        gl.Uniform4f(p->colorFactor, c[0], c[1], c[2], c[3]);
        if (mesh.lighting) {
            gl.Uniform4fv(p->matAmbient, 1, mesh.ambient);
            gl.Uniform4fv(p->matDiffuse, 1, mesh.diffuse);
            gl.Uniform4fv(p->matEmissive, 1, mesh.emissive);
            int n = std::min(mesh.lightCount, int(MeshState::kLights));
            // Four floats a light, so light 2 starts at index 8. There is room for eight lights,
            // which kLights must not exceed.
            float pos[32] = {}, dir[32] = {}, amb[32] = {}, dif[32] = {}, att[32] = {}, spot[32] = {};
            for (int i = 0; i < n; ++i) {
                const MeshLight& l = mesh.lights[i];
                std::memcpy(pos + 4 * i, l.position, sizeof l.position);
                // Written after the copy, so the fourth float is the type.
                pos[4 * i + 3] = float(l.type);
                std::memcpy(dir + 4 * i, l.direction, sizeof l.direction);
                std::memcpy(amb + 4 * i, l.ambient, sizeof l.ambient);
                std::memcpy(dif + 4 * i, l.diffuse, sizeof l.diffuse);
                att[4 * i] = l.range;
                std::memcpy(att + 4 * i + 1, l.attenuation, sizeof l.attenuation);
                // The cones are whole angles in radians, while the cosine is of the angle from the
                // axis: a cone of 60 degrees (1.047) sends the cosine of 30, about 0.866.
                spot[4 * i] = std::cos(l.innerCone / 2.0f);
                spot[4 * i + 1] = std::cos(l.outerCone / 2.0f);
                spot[4 * i + 2] = l.falloff;
            }
            // Sent for no lights too, or the program would keep the count of an earlier mesh.
            gl.Uniform1i(p->lightCount, n);
            if (n > 0) {
                gl.Uniform4fv(p->lightPos, n, pos);
                gl.Uniform4fv(p->lightDir, n, dir);
                gl.Uniform4fv(p->lightAmbient, n, amb);
                gl.Uniform4fv(p->lightDiffuse, n, dif);
                gl.Uniform4fv(p->lightAtten, n, att);
                gl.Uniform4fv(p->lightSpot, n, spot);
            }
        }
        // Matrices beyond kBlendMatrices are dropped.
        if (mesh.blending && mesh.blendMatrices && mesh.blendMatrixCount > 0)
            gl.UniformMatrix4fv(p->blend, std::min(mesh.blendMatrixCount, int(MeshState::kBlendMatrices)), GL_FALSE,
                                mesh.blendMatrices);
    }
    gl.BindVertexArray(meshVao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    bindMeshLayout(mesh.vertexKind);
    if (indexBuffer && indexCount > 0) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        gl.DrawElements(primitiveMode(primitive), indexCount, indices32 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    } else {
        gl.DrawArrays(primitiveMode(primitive), 0, vertexCount);
    }
    // Index buffers bound after this are stored in vao_ again and leave meshVao_ as it is.
    gl.BindVertexArray(vao_);
}

} // namespace Platform
