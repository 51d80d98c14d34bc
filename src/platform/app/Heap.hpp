#pragma once
// The application's heap option (AppConfig::tuneHeap, off by default): the process's C heap is
// kept warm between frames. Memory freed during a frame stays in the heap for the next one, and
// the heap lies in large pages where the system grants them on request. It serves a program
// whose GL driver allocates and frees its working storage on every draw and every frame (a
// software rasteriser, several megabytes a frame with many sprites): without it such a frame
// spends its time in the kernel, faulting freed pages in again and translating addresses.
//
// What it costs: the whole process's allocator changes, not only the driver's. Up to 256 MiB of
// freed memory is kept instead of given back, blocks of up to 32 MiB come from the heap (and
// stay in it when freed) instead of mappings of their own, the heap is grown 64 MiB ahead of
// need, and a large page that is touched at all is resident whole (2 MiB). Resident memory
// rises: the game's peak in bench/game went from 136 to 143 MB with it, for no faster frame.
//
// Only the C library's own heap is tuned (glibc on Linux, without an address sanitizer's
// allocator in its place); elsewhere both calls do nothing. mallopt and madvise are called
// from here alone.

namespace platform::app::heap {

// Whether this build tunes the heap at all (false off glibc/Linux and under the sanitizer).
bool tunesHeap();

// Once per process, before the first frame (the application does it when its configuration
// asks); later calls do nothing.
void tune();

// Asks for large pages on the part of the heap grown since the last call; nothing before tune().
// Cheap when the heap has not grown: the application calls it at the start of every frame.
void coverGrowth();

}  // namespace platform::app::heap
