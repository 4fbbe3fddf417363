#pragma once
// A GL context for uploads from a worker thread: made on the main thread
// with that thread's context current (so the two share textures), on a
// hidden 1 x 1 window of its own because one surface cannot be current in
// two threads. The worker makes it current, uploads, and waits on a fence
// before it tells anyone the textures are there.
#include <memory>
#include <string>

namespace Platform {

class Window;
class GLContext;

class UploadContext
{
public:
    // Without a current context on this thread nothing is shared, and the
    // context stays invalid.
    UploadContext();
    ~UploadContext();
    UploadContext(const UploadContext&) = delete;
    UploadContext& operator=(const UploadContext&) = delete;

    bool isValid() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

    // On the worker: makes the context current there.
    bool begin();
    // On the worker: waits until every command issued in this context has
    // completed on the device, then leaves the thread without a context.
    void finish();

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<GLContext> context_;
    std::string error_;
};

} // namespace Platform
