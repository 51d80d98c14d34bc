// The renderer's GL objects belong to their owners: a released shader, frame buffer and vertex
// buffer are gone from GL, and remaking a target's texture deletes the old one.
#include <gtest/gtest.h>

#include <memory>

#include "GLFixture.hpp"
#include "rovurivo/graphics/hardware/FrameBuffer.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/shader/ColorShader.hpp"

using platform::gl::GL;
using platform::gl::Handle;
using renderertest::GLFixture;
namespace hardware = rovurivo::graphics::hardware;
namespace shader = rovurivo::graphics::shader;

namespace {

struct GLObjectTest : GLFixture {};

// The GL names are copied out as plain numbers inside the block, because the owners holding them
// are destroyed at its closing brace and the names must still be queried afterwards.
TEST_F(GLObjectTest, AReleasedShaderFrameBufferAndBufferAreGoneFromGL) {
    auto& gl = GL::context();
    // One context serves the whole test program and may already hold objects of other owners, so
    // the test compares counts with this starting value instead of expecting zero.
    const auto before = gl.liveObjects();
    Handle program = 0, framebuffer = 0, texture = 0, buffer = 0;
    {
        auto sh = std::make_shared<shader::ColorShader>();
        sh->bind();
        // GL only marks a program for deletion while it is current, and isProgram stays true until
        // then, so without this unbind the check after the block could fail.
        sh->unbind();
        program = sh->glProgram.get();
        hardware::FrameBuffer target;
        target.bindFrameBuffer();
        framebuffer = target.framebuffer.get();
        texture = target.texture.get();
        gl.bindFramebuffer(GL::FRAMEBUFFER, 0);
        hardware::RenderBuffer vertices;
        vertices.ensureSize(2, 15);  // binds it, which makes the name a buffer
        buffer = vertices.glBuffer.get();
        ASSERT_TRUE(gl.isProgram(program));
        ASSERT_TRUE(gl.isFramebuffer(framebuffer));
        ASSERT_TRUE(gl.isTexture(texture));
        ASSERT_TRUE(gl.isBuffer(buffer));
        // The four are the program, the frame buffer, its texture and the vertex buffer.
        EXPECT_EQ(gl.liveObjects(), before + 4) << "the program's two shader objects went with their build";
    }
    EXPECT_FALSE(gl.isProgram(program));
    EXPECT_FALSE(gl.isFramebuffer(framebuffer));
    EXPECT_FALSE(gl.isTexture(texture));
    EXPECT_FALSE(gl.isBuffer(buffer));
    EXPECT_EQ(gl.liveObjects(), before);
    EXPECT_EQ(gl.getError(), GL::NO_ERROR);
}

TEST_F(GLObjectTest, RebuildingAShaderOrResizingATargetDeletesWhatItReplaces) {
    auto& gl = GL::context();
    auto sh = std::make_shared<shader::ColorShader>();
    sh->bind();
    sh->unbind();
    hardware::FrameBuffer target;
    target.bindFrameBuffer();
    // Taken with the first program and texture in place, so the rebuild and the resize must each
    // replace one object for one to end on the same count.
    const auto live = gl.liveObjects();
    const Handle oldProgram = sh->glProgram.get();
    const Handle oldTexture = target.texture.get();
    sh->build();
    // The height stays 720, and SetUp puts the width back to 1280 before the next test.
    rovurivo::ZAZ::screen->width = 640;  // the next bind remakes the texture at the new size
    target.bindFrameBuffer();
    gl.bindFramebuffer(GL::FRAMEBUFFER, 0);
    EXPECT_FALSE(gl.isProgram(oldProgram));
    EXPECT_EQ(target._width, 640);
    EXPECT_TRUE(gl.isTexture(target.texture.get()));
    // GL may hand a freed name out again. The old name would then be the new texture and rightly
    // still exist, so only the final count can show that the old one was deleted.
    if (target.texture.get() != oldTexture) {
        EXPECT_FALSE(gl.isTexture(oldTexture));
    }
    EXPECT_EQ(gl.liveObjects(), live);
}

}  // namespace
