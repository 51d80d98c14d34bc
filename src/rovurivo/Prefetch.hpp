#pragma once
// A request to read one cache line ahead of its use, so that the read overlaps other work.

namespace rovurivo {

// Only a hint: nothing is read through `at`, and an address past the storage it points into does
// no harm. On x86-64 the instruction is written out, since the compiler drops its own prefetch
// where it judges it to have no effect.
[[gnu::always_inline]] inline void prefetchLine(const void* at) {
#if defined(__x86_64__)
    asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(at)));
#else
    __builtin_prefetch(at);
#endif
}

}  // namespace rovurivo
