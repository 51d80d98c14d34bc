#pragma once
// Counts the C++ heap allocations of a test program: the global operator new and delete are
// replaced (the array forms forward to them). Include this header in exactly one source file
// of a program and read `testsupport::allocations`. Under the address sanitizer, which owns
// the allocation functions, nothing is replaced and VANTOR_COUNT_ALLOCATIONS is 0.

#include <atomic>
#include <cstdlib>
#include <new>

// g++ names the address sanitizer with a macro, clang with a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VANTOR_ADDRESS_SANITIZER)
#define VANTOR_COUNT_ALLOCATIONS 0
#else
#define VANTOR_COUNT_ALLOCATIONS 1
#endif

namespace testsupport {
inline std::atomic<long> allocations{0};
}

#if VANTOR_COUNT_ALLOCATIONS
// GCC's mismatch check sees only the inlined malloc behind operator new and flags the free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    testsupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
