// The window's GL ES 2 context: clear and read back the default frame buffer.
#include <gtest/gtest.h>

#include "platform/app/Window.hpp"
#include "platform/gl/GL.hpp"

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
