/*
 * Replaces the global new and delete with malloc and free, counting calls to new atomically across
 * threads.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};

} // namespace

std::size_t AllocationCount()
{
    return allocations;
}

void* operator new(std::size_t size)
{
    ++allocations;
    // malloc(0) may return null, which would throw below, so zero becomes one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
