// Steady-state drawing allocates nothing: appending quads to a batch and streaming them
// through the renderer reuse the pools and the grown vertex buffer. The global allocation
// functions of this test program count their calls.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GLFixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/shader/TextureShader.hpp"

// g++ names the address sanitizer with a macro, clang with a feature test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(VANTOR_ADDRESS_SANITIZER)
#define VANTOR_COUNT_ALLOCATIONS 0  // the sanitizer owns the allocation functions
#else
#define VANTOR_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> allocations{0};
}

#if VANTOR_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

using namespace rovurivo::graphics::hardware;

struct AllocationTest : renderertest::GLFixture {};

TEST_F(AllocationTest, SteadyStateFramesAllocateNothing) {
    if (!VANTOR_COUNT_ALLOCATIONS) GTEST_SKIP() << "allocation counting is off under the address sanitizer";
    auto a = Texture::create(64, 64);
    auto b = Texture::create(64, 64);
    std::shared_ptr<rovurivo::graphics::shader::Shader> sh = std::make_shared<rovurivo::graphics::shader::TextureShader>();
    sh->setUniform("uUnused", 1);
    auto frame = [&] {
        batch.recycle();
        renderer.startFrame();
        renderer.startScene(true, nullptr, 0, 0, 1280, 720);
        for (int i = 0; i < 500; ++i) {
            batch.addRect(i % 8 < 6 ? a : b, sh, false, 1, nullptr, 0, 0, 16, 16, 1, 0, 0, 1, (i * 37) % 1240,
                          (i * 53) % 680, 0xFFFFFF, 1);
        }
        auto& it = batch.iterator();
        while (it.hasNext()) renderer.render(it.next());
        renderer.flushScene(nullptr);
        renderer.endFrame();
    };
    for (int i = 0; i < 3; ++i) frame();  // pools and buffers reach their size
    const long before = allocations.load();
    frame();
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(HardwareRenderer::drawCallCount, 0);
}

}  // namespace
