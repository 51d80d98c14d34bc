#pragma once
// How the process's C heap is kept between frames: memory freed during a frame stays in the
// heap for the next one, and the heap lies in large pages where the system grants them on
// request. Without either, a frame spends its time in the kernel: faulting freed pages in
// again, and translating addresses when a walk reads a few cache lines of each of thousands of
// objects scattered over tens of megabytes (with 4 KiB pages nearly every object is a
// translation miss, and on a virtual machine each miss walks two page tables).
//
// Only the C library's own heap is tuned (glibc on Linux, without an address sanitizer's
// allocator in its place); elsewhere both calls do nothing.

namespace platform::app::heap {

// Whether this build tunes the heap at all (false off glibc/Linux and under the sanitizer).
bool tunesHeap();

// Once per process, before the first frame (the application does it); later calls do nothing.
void tune();

// Asks for large pages on the part of the heap grown since the last call. Cheap when the heap
// has not grown: the application calls it at the start of every frame.
void coverGrowth();

}  // namespace platform::app::heap
