#pragma once
// Vertex and index buffers of meshes on the drawing device. A lock hands out
// the buffer's bytes to write; the unlock sends them to the device.
#include <cstdint>
#include <vector>

namespace SceneGraph {

class DeviceBuffer {
public:
    DeviceBuffer(int elementCount, int elementSize, unsigned nativeBuffer);
    virtual ~DeviceBuffer();
    DeviceBuffer(const DeviceBuffer&) = delete;
    DeviceBuffer& operator=(const DeviceBuffer&) = delete;

    // The device's buffer object.
    virtual unsigned nativeBuffer() const { return native_; }
    // The whole buffer to write, or null while it is already locked or has
    // no device object.
    virtual void* lock();
    virtual void unlock();

    int elementCount() const { return count_; }
    int elementSize() const { return size_; }
    // What the buffer holds (what the last unlock sent).
    const std::vector<uint8_t>& contents() const { return bytes_; }

protected:
    virtual bool isIndexBuffer() const = 0;

private:
    int count_ = 0;
    int size_ = 0;
    unsigned native_ = 0;
    bool locked_ = false;
    std::vector<uint8_t> bytes_;
};

// Vertices of one of the three mesh vertex kinds (0 plain, 1 fixed-function
// blending, 2 program skinning).
class VertexBufferD3D9 : public DeviceBuffer {
public:
    VertexBufferD3D9(int kind, int vertexSize, int count, unsigned nativeBuffer)
        : DeviceBuffer(count, vertexSize, nativeBuffer), kind_(kind)
    {
    }
    int vertexKind() const { return kind_; }

protected:
    bool isIndexBuffer() const override { return false; }

private:
    int kind_ = 0;
};

// 16-bit (element size 2) or 32-bit (4) indices.
class IndexBufferD3D9 : public DeviceBuffer {
public:
    IndexBufferD3D9(bool indices32, int count, unsigned nativeBuffer)
        : DeviceBuffer(count, indices32 ? 4 : 2, nativeBuffer)
    {
    }
    bool is32Bit() const { return elementSize() == 4; }

protected:
    bool isIndexBuffer() const override { return true; }
};

} // namespace SceneGraph
