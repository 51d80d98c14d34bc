// The heap option: keeps freed memory in the C heap between frames and asks for large pages
// over the heap as it grows.

#include "platform/app/Heap.hpp"

#include <cstdint>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTOR_SANITIZED_HEAP 1
#endif

#if defined(__GLIBC__) && defined(__linux__) && !defined(VANTOR_SANITIZED_HEAP)
#define VANTOR_OWN_HEAP 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform::app::heap {

#if defined(VANTOR_OWN_HEAP)
namespace {

// The heap grows by this much past each need, so that it grows seldom and each grown part is
// asked for large pages before most of it is touched.
constexpr int kGrowth = 64 << 20;
// A block no heap at start has room for: taking and freeing it grows the heap once, now.
constexpr std::size_t kFirstGrowth = 16u << 20;

// The heap's end up to which large pages have been asked for (0 before tune()).
std::uintptr_t g_covered = 0;

std::uintptr_t heapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// A system without transparent huge pages, or with them off, refuses or ignores the request:
// the memory then stays in small pages, as it would be anyway.
void cover(std::uintptr_t from, std::uintptr_t to) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    from &= ~(page - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

bool tunesHeap() { return true; }

void tune() {
    if (g_covered != 0) return;
    // The software GL driver allocates and frees its working storage on every draw call and
    // every frame, several megabytes with many sprites. By default the C library hands that
    // memory back to the system at each free (trimming the heap's top, unmapping large blocks)
    // and the next frame faults it in again page by page. Keeping freed memory in the heap and
    // serving blocks of up to 32 MiB from it makes a steady frame reuse the same pages.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, kGrowth);
    // What the heap holds already stays in small pages; from here on it is grown ahead and
    // covered. The block is not touched here, but the heap keeps it, and the first use of each
    // large page in it makes that whole page resident.
    const std::uintptr_t from = heapEnd();
    void* volatile block = std::malloc(kFirstGrowth);
    std::free(block);
    g_covered = from;
    coverGrowth();
}

void coverGrowth() {
    if (g_covered == 0) return;
    const std::uintptr_t end = heapEnd();
    if (end == g_covered) return;
    // A heap trimmed and grown again has a new part past the trimmed end.
    if (end > g_covered) cover(g_covered, end);
    g_covered = end;
}

#else

bool tunesHeap() { return false; }
void tune() {}
void coverGrowth() {}

#endif

}  // namespace platform::app::heap
