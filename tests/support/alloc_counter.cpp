// Replaces the global operator new and delete (every form) of the program it is linked into; each new
// counts one allocation and takes its memory from malloc.
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counts heap requests by standing in for the global allocation operators. The new forms go
// through one of two helpers, which raise a shared atomic counter and return null on failure; the
// throwing forms then pass the result through a check that turns null into std::bad_alloc, while
// the nothrow forms hand it back as it is. The counter has a constant initial value, so
// allocations made by static constructors in other files are counted too.
std::atomic<std::uint64_t> allocations{0};

// The count goes up before the request, so a failed one counts too. Relaxed order is enough
// because the counter guards no other data. A size of 0 becomes 1, since malloc(0) may return
// null, which orThrow would take for a failure.
void *allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size != 0 ? size : 1);
}

void *allocateAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // posix_memalign refuses alignments below the size of a pointer, so smaller ones are raised:
    // with 8-byte pointers, 4 becomes 8 and 64 stays 64.
    const std::size_t a = static_cast<std::size_t>(align) < sizeof(void *) ? sizeof(void *)
                                                                           : static_cast<std::size_t>(align);
    void *p = nullptr;
    return posix_memalign(&p, a, size != 0 ? size : 1) == 0 ? p : nullptr;
}

void *orThrow(void *p) {
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace kestrin_test {

std::uint64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

}  // namespace kestrin_test

void *operator new(std::size_t size) { return orThrow(allocate(size)); }
void *operator new[](std::size_t size) { return orThrow(allocate(size)); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new(std::size_t size, std::align_val_t align) { return orThrow(allocateAligned(size, align)); }
void *operator new[](std::size_t size, std::align_val_t align) { return orThrow(allocateAligned(size, align)); }
void *operator new(std::size_t size, std::align_val_t align, const std::nothrow_t &) noexcept {
    return allocateAligned(size, align);
}
void *operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t &) noexcept {
    return allocateAligned(size, align);
}

// Memory from malloc and from posix_memalign is both released by free, so the delete forms can
// ignore size and alignment.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
