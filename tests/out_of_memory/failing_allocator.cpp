/*
 * Replaces the global operator new with malloc behind a shared countdown, which throws as it
 * reaches zero and then stays there, so later allocations go through.
 */
#include "tests/out_of_memory/failing_allocator.h"

#include <cstdlib>
#include <new>

namespace {

long countdown = 0;
bool failed = false;

void* allocate(std::size_t size) {
    if (countdown > 0 && --countdown == 0) {
        failed = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

} // namespace

namespace quelda::test {

void failAllocation(long n) {
    countdown = n;
    // Taking the cue back with 0 leaves the result standing, so a test can disarm first and ask
    // allocationFailed() afterwards.
    if (n > 0) failed = false;
}

bool allocationFailed() { return failed; }

} // namespace quelda::test

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
