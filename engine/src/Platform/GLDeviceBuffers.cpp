/*
 * Makes, fills and deletes the buffers draws read from, and points the vertex attributes into
 * them. The index buffer binding belongs to the bound vertex array, so creating and filling bind
 * vao_ first and leave other arrays' bindings alone. bindLayout remembers its last buffer and
 * layout to skip repeated setup, and deleteBuffer drops that memory along with the buffer.
 */
#include "Platform/GLDevice.h"
#include "Platform/GLFunctions.h"
#include "Platform/GLShaderProgram.h"

namespace Platform {

unsigned GLDevice::createBuffer(size_t bytes, bool index)
{
    if (!ready_ || bytes == 0)
        return 0;
    GLuint b = 0;
    GLenum kind = index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    gl.BindVertexArray(vao_);
    gl.GenBuffers(1, &b);
    gl.BindBuffer(kind, b);
    gl.BufferData(kind, GLsizeiptr(bytes), nullptr, GL_DYNAMIC_DRAW);
    // Running out of memory shows only as a GL error; the name without storage is deleted, and the
    // caller gets 0.
    if (gl.GetError() != GL_NO_ERROR) {
        gl.DeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

bool GLDevice::uploadBuffer(unsigned buffer, bool index, size_t offset, const void* data, size_t bytes)
{
    if (!ready_ || !buffer || !data)
        return false;
    GLenum kind = index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    gl.BindVertexArray(vao_);
    gl.BindBuffer(kind, buffer);
    gl.BufferSubData(kind, GLintptr(offset), GLsizeiptr(bytes), data);
    // A range reaching past the buffer's end is refused by GL, which makes this false.
    return gl.GetError() == GL_NO_ERROR;
}

void GLDevice::deleteBuffer(unsigned buffer)
{
    if (glFunctionsLoaded() && buffer) {
        GLuint b = buffer;
        gl.DeleteBuffers(1, &b);
        // The exchange clears layoutBuffer_ only while it still holds this name, so a different
        // buffer bound meanwhile by the drawing thread stays remembered.
        unsigned bound = buffer;
        layoutBuffer_.compare_exchange_strong(bound, 0u); // the name may come back for another buffer
    }
}

// Sets attributes on whichever vertex array is bound, so vao_ has to be bound before the call.
void GLDevice::bindLayout(const VertexLayout& layout, unsigned buffer)
{
    // The attributes already point into this buffer in this layout: set
    // again, they would make the driver take up the vertex arrays anew.
    if (buffer == layoutBuffer_ && layout.uvSets == layoutUvSets_)
        return;
    layoutBuffer_ = buffer;
    layoutUvSets_ = layout.uvSets;
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    const char* base = nullptr;
    GLsizei stride = layout.stride();
    gl.EnableVertexAttribArray(kStatePosition);
    gl.VertexAttribPointer(kStatePosition, 3, GL_FLOAT, GL_FALSE, stride, base);
    gl.EnableVertexAttribArray(kStateColor);
    // The colour is stored as a 32-bit ARGB word, that is bytes B, G, R, A.
    gl.VertexAttribPointer(kStateColor, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + 12);
    for (int i = 0; i < 3; ++i) {
        if (i < layout.uvSets) {
            gl.EnableVertexAttribArray(kStateUv0 + i);
            gl.VertexAttribPointer(kStateUv0 + i, 2, GL_FLOAT, GL_FALSE, stride, base + 16 + 8 * i);
        } else {
            gl.DisableVertexAttribArray(kStateUv0 + i);
            // With its array off, an attribute reads this constant for every vertex.
            gl.VertexAttrib2f(kStateUv0 + i, 0.0f, 0.0f);
        }
    }
}

// Reads from the buffer bound to GL_ARRAY_BUFFER, which the caller binds beforehand.
void GLDevice::bindMeshLayout(int kind)
{
    // Byte offsets of the three mesh vertex kinds: position, blend weights,
    // index bytes, normal, texture coordinates.
    GLsizei stride = kind == 1 ? 48 : kind == 2 ? 52 : 32;
    int weights = kind == 1 ? 3 : kind == 2 ? 4 : 0;
    // Kind 1 has 12 bytes of position, 12 of weights and 4 of indices, so its normal starts at 28,
    // its coordinates at 40, and the vertex ends at 48.
    size_t normal = kind == 0 ? 12 : 12 + 4 * size_t(weights) + 4;
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    // Weights and indices enabled for an earlier kind would otherwise stay on for kind 0, which
    // has neither.
    for (GLuint i = 0; i < 8; ++i)
        gl.DisableVertexAttribArray(i);
    gl.EnableVertexAttribArray(kMeshPosition);
    gl.VertexAttribPointer(kMeshPosition, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    gl.EnableVertexAttribArray(kMeshNormal);
    gl.VertexAttribPointer(kMeshNormal, 3, GL_FLOAT, GL_FALSE, stride, at(normal));
    gl.EnableVertexAttribArray(kMeshTexCoord);
    gl.VertexAttribPointer(kMeshTexCoord, 2, GL_FLOAT, GL_FALSE, stride, at(normal + 12));
    if (weights) {
        gl.EnableVertexAttribArray(kMeshWeights);
        gl.VertexAttribPointer(kMeshWeights, weights, GL_FLOAT, GL_FALSE, stride, at(12));
        gl.EnableVertexAttribArray(kMeshIndices);
        // Not normalised: an index byte of 7 reaches the program as 7.0.
        gl.VertexAttribPointer(kMeshIndices, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, at(12 + 4 * size_t(weights)));
    }
}

} // namespace Platform
