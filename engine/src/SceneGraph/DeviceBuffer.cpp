/*
 * Keeps a copy in memory of a device buffer's bytes: lock() hands out the copy for writing and
 * unlock() uploads all of it. A successful lock must be followed by an unlock before the next one
 * can succeed.
 */
#include "SceneGraph/DeviceBuffer.h"

#include "Render/RenderDeviceImpl.h"

namespace SceneGraph {

// Negative counts or sizes give an empty copy, which lock() refuses.
DeviceBuffer::DeviceBuffer(int elementCount, int elementSize, unsigned nativeBuffer)
    : count_(elementCount), size_(elementSize), native_(nativeBuffer),
      bytes_(size_t(elementCount > 0 ? elementCount : 0) * size_t(elementSize > 0 ? elementSize : 0), 0)
{
}

DeviceBuffer::~DeviceBuffer()
{
    // Without a device the object went with its context.
    if (Render::RenderDeviceImpl* device = Render::deviceImpl())
        device->gl().deleteBuffer(native_);
}

void* DeviceBuffer::lock()
{
    if (locked_ || !native_ || bytes_.empty())
        return nullptr;
    locked_ = true;
    return bytes_.data();
}

void DeviceBuffer::unlock()
{
    if (!locked_)
        return;
    locked_ = false;
    if (Render::RenderDeviceImpl* device = Render::deviceImpl())
        device->gl().uploadBuffer(native_, isIndexBuffer(), 0, bytes_.data(), bytes_.size());
}

} // namespace SceneGraph
