/*
 * Builds a hidden window and then a GL context on it, for one worker to use between begin and
 * finish. context_ is set only when both steps succeeded, so it doubles as the validity flag, and
 * error_ keeps the reason of a failure. finish must run on the thread that called begin, because
 * it returns at once where the context is not current.
 */
#include "Platform/UploadContext.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include "Platform/GLContext.h"
#include "Platform/GLDevice.h"
#include "Platform/Window.h"

namespace Platform {

namespace {

// A fence that is never signalled must not hang the worker for good.
constexpr GLuint64 kFenceTimeoutNs = 5000000000ull;

} // namespace

UploadContext::UploadContext()
{
    if (!SDL_GL_GetCurrentContext()) {
        error_ = "no current GL context to share with";
        return;
    }
    window_ = std::make_unique<Window>(HiddenContextWindow("upload"));
    if (!window_->isOpen()) {
        error_ = window_->error();
        window_.reset();
        return;
    }
    auto context = std::make_unique<GLContext>(*window_, true);
    if (!context->isValid()) {
        error_ = context->error();
        return;
    }
    context_ = std::move(context);
}

UploadContext::~UploadContext()
{
    // The context goes first, while the window it was made on still exists.
    context_.reset();
    window_.reset();
}

bool UploadContext::begin()
{
    if (!context_ || !context_->makeCurrent())
        return false;
    return GLDevice::loadEntryPoints(&error_);
}

void UploadContext::finish()
{
    if (!context_ || !context_->isCurrent())
        return;
    auto fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
    auto clientWait = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
    auto deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    auto finishAll = reinterpret_cast<PFNGLFINISHPROC>(SDL_GL_GetProcAddress("glFinish"));
    if (fenceSync && clientWait && deleteSync) {
        if (GLsync fence = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
            // The flush bit submits the fence along with the wait; without it the fence could stay
            // queued and the wait run to its time limit.
            clientWait(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kFenceTimeoutNs);
            deleteSync(fence);
        }
    } else if (finishAll) {
        finishAll();
    }
    GLContext::releaseCurrent();
}

} // namespace Platform
