#pragma once
// Counts every C++ heap allocation of the benchmark program, and the bytes they hold: the global
// operator new and delete are replaced (array forms forward to these). Include this header in
// exactly one source file of a program; read the count with benchsupport::allocations() and the
// bytes held now with benchsupport::heapBytes(). The GL driver and SDL allocate with malloc and
// are not counted: the figures are the program's and the engine's own.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace benchsupport {
inline std::atomic<long long> g_allocations{0};
inline std::atomic<long long> g_heapBytes{0};
inline long long allocations() { return g_allocations.load(std::memory_order_relaxed); }
// The bytes the live allocations hold, as the C library sized their blocks.
inline long long heapBytes() { return g_heapBytes.load(std::memory_order_relaxed); }

inline void* held(void* p) {
    g_heapBytes.fetch_add(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}
inline void release(void* p) noexcept {
    if (p) g_heapBytes.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

inline void* counted(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return held(p);
    throw std::bad_alloc();
}
inline void* countedAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return held(p);
    throw std::bad_alloc();
}
}  // namespace benchsupport

// GCC's mismatch check sees only the inlined malloc behind operator new and flags the free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return benchsupport::counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return benchsupport::counted(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return benchsupport::countedAligned(size, align); }
void operator delete(void* p) noexcept { benchsupport::release(p); }
void operator delete(void* p, std::size_t) noexcept { benchsupport::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { benchsupport::release(p); }
void operator delete(void* p, std::align_val_t) noexcept { benchsupport::release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { benchsupport::release(p); }
#pragma GCC diagnostic pop
