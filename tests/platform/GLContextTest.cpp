// The window's GL ES 2 context: clear and read back the default frame buffer.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/app/Window.hpp"
#include "platform/gl/GL.hpp"
#include "platform/gl/GLObject.hpp"

using platform::app::Window;
using platform::gl::GL;

TEST(GLContext, WindowContextIsCurrentAndClears) {
    {
        auto win = Window::createHidden(32, 16);
        ASSERT_EQ(GL::current(), &win->gl());
        auto& gl = GL::context();
        EXPECT_EQ(win->width(), 32);
        EXPECT_EQ(win->height(), 16);
        gl.viewport(0, 0, 32, 16);
        gl.clearColor(1.0f, 0.0f, 0.0f, 1.0f);
        gl.clear(GL::COLOR_BUFFER_BIT);
        gl.enable(GL::SCISSOR_TEST);
        gl.scissor(0, 0, 8, 8);  // bottom-left corner in GL terms
        gl.clearColor(0.0f, 0.0f, 1.0f, 1.0f);
        gl.clear(GL::COLOR_BUFFER_BIT);
        gl.disable(GL::SCISSOR_TEST);
        auto px = win->readPixels();
        ASSERT_EQ(px.size(), 32u * 16u);
        EXPECT_EQ(px[0] & 0xFFFFFF, 0xFF0000u);             // top-left
        EXPECT_EQ(px[15 * 32 + 0] & 0xFFFFFF, 0x0000FFu);   // bottom-left
        EXPECT_EQ(gl.getError(), GL::NO_ERROR);
    }
    EXPECT_EQ(GL::current(), nullptr);
    EXPECT_THROW(GL::context(), std::runtime_error);
}

// The context knows the viewport set through it: a box holds it when it reaches at least as
// far on every side; before any viewport is set, and after a refused one, nothing is known
// beyond what was set.
TEST(GLContext, KnowsWhetherABoxHoldsTheViewport) {
    auto win = Window::createHidden(32, 16);
    auto& gl = GL::context();
    EXPECT_FALSE(gl.viewportWithin(-100, -100, 1000, 1000));  // none set yet
    gl.viewport(4, 2, 20, 10);
    struct Case { int x, y, w, h; bool holds; };
    for (const Case c : {Case{4, 2, 20, 10, true}, Case{0, 0, 32, 16, true}, Case{5, 2, 19, 10, false},
                         Case{4, 2, 19, 10, false}, Case{4, 3, 20, 9, false}, Case{4, 2, 20, 9, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        EXPECT_EQ(gl.viewportWithin(c.x, c.y, c.w, c.h), c.holds);
    }
    gl.viewport(0, 0, -1, 16);  // refused by GL: the viewport stays
    EXPECT_EQ(gl.getError(), GL::INVALID_VALUE);
    EXPECT_TRUE(gl.viewportWithin(4, 2, 20, 10));
}

// Video starts with the first window, not with the process, and the GL driver stays loaded
// once the last window has closed (windows come and go; reloading the driver for each costs time
// and hides its allocations from leak reports). The first check needs a process of its own: run
// among other tests, an earlier one may have opened a window.
TEST(GLContext, VideoStartsWithTheFirstWindowAndTheDriverOutlivesTheLast) {
    if (::testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "no window has been opened yet";
    }
    { auto win = Window::createHidden(4, 4); }
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_NE(SDL_GL_GetProcAddress("glClear"), nullptr) << SDL_GetError();
}

// An owner deletes its object in its own context only: released while another context is
// current, the object waits for its context to be current again; once its context is gone there
// is nothing left to delete.
TEST(GLObject, DeletedOnlyInItsOwnContextAndOnlyWhileThatContextExists) {
    auto first = Window::createHidden(8, 8);
    auto& a = first->gl();
    auto buffer = platform::gl::makeBuffer();
    a.bindBuffer(GL::ARRAY_BUFFER, buffer.get());
    const auto name = buffer.get();
    const auto liveInFirst = a.liveObjects();

    auto second = Window::createHidden(8, 8);  // now current
    auto& b = second->gl();
    auto other = platform::gl::makeBuffer();
    b.bindBuffer(GL::ARRAY_BUFFER, other.get());
    EXPECT_FALSE(buffer.isCurrent());
    EXPECT_TRUE(other.isCurrent());
    buffer.reset();
    EXPECT_FALSE(buffer);
    EXPECT_EQ(a.liveObjects(), liveInFirst) << "waits for its own context";
    EXPECT_TRUE(b.isBuffer(other.get())) << "a name of the same number here is not touched";

    first->makeCurrent();
    EXPECT_EQ(a.liveObjects(), liveInFirst - 1);
    EXPECT_FALSE(a.isBuffer(name));

    // Moving hands the name over; the moved-from owner deletes nothing.
    second->makeCurrent();
    platform::gl::BufferObject moved = std::move(other);
    EXPECT_FALSE(other);
    const auto movedName = moved.get();
    other.reset();
    EXPECT_TRUE(b.isBuffer(movedName));

    second.reset();  // the context and its objects are gone
    first->makeCurrent();
    moved.reset();   // nothing to delete, and nothing deleted in the first context
    EXPECT_EQ(a.liveObjects(), liveInFirst - 1);
    EXPECT_EQ(a.getError(), GL::NO_ERROR);
}
