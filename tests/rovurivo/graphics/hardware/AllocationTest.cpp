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

#include "support/CountingAllocator.hpp"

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
    const long before = testsupport::allocations.load();
    frame();
    EXPECT_EQ(testsupport::allocations.load() - before, 0);
    EXPECT_GT(HardwareRenderer::drawCallCount, 0);
}

}  // namespace
