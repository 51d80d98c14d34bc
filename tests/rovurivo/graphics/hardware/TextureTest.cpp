// The engine's bitmap helpers and the GL helpers.

#include <gtest/gtest.h>

#include "rovurivo/utils/SourcePosition.hpp"

#include "GLFixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/graphics/hardware/opengl/GLUtils.hpp"

using namespace rovurivo::graphics::hardware;
using opengl::GLUtils;
using platform::gl::GL;

namespace {

TEST(Texture, CreateDefaultsToOpaqueBlack) {
    auto opaque = texture::create(16, 8);
    EXPECT_EQ(texture::width(opaque.get()), 16);
    EXPECT_EQ(texture::height(opaque.get()), 8);
    EXPECT_EQ(opaque->getPixel32(3, 3), 0xFF000000u);
    auto clear = texture::create(16, 8, true, 0);
    EXPECT_EQ(clear->getPixel32(3, 3), 0u);
    EXPECT_EQ(texture::width(nullptr), 0);
    EXPECT_EQ(texture::height(nullptr), 0);
    texture::clearColor(*clear, static_cast<std::int32_t>(0x80112233u));
    EXPECT_EQ(clear->getPixel32(15, 7), 0x80112233u);
}

TEST(Texture, RemoveColorMatchesAllThirtyTwoBits) {
    auto t = texture::create(3, 1, true, 0);
    t->setPixel32(0, 0, 0xFFFF00FF);
    t->setPixel32(1, 0, 0xFEFF00FF);
    t->setPixel32(2, 0, 0xFF00FF00);
    texture::removeColor(*t, static_cast<std::int32_t>(0xFFFF00FFu));
    EXPECT_EQ(t->getPixel32(0, 0), 0u);
    EXPECT_EQ(t->getPixel32(1, 0), 0xFEFF00FFu);
    EXPECT_EQ(t->getPixel32(2, 0), 0xFF00FF00u);
}

TEST(Texture, DrawCircleTouchesEdgesLeavesCorners) {
    const int r = 8;
    auto t = texture::create(2 * r, 2 * r, true, 0);
    texture::drawCircle(*t, r, r, r);
    EXPECT_EQ(t->getPixel32(r, r), 0xFFFFFFFFu);
    EXPECT_EQ(t->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(t->getPixel32(2 * r - 1, 2 * r - 1) >> 24, 0u);
    EXPECT_GT(t->getPixel32(0, r) >> 24, 0u);
    EXPECT_GT(t->getPixel32(r, 2 * r - 1) >> 24, 0u);
}

TEST(GLHelpers, CheckForErrorsReadsOneErrorAtATime) {
    renderertest::window().makeCurrent();
    auto& gl = GL::context();
    while (gl.getError() != 0) {
    }
    EXPECT_EQ(GLUtils::checkForErrors(), 0u);
    gl.enable(0xFFFF);  // two invalid enums
    gl.enable(0xFFFF);
    EXPECT_EQ(GLUtils::checkForErrors(), GL::INVALID_ENUM);
    EXPECT_EQ(GLUtils::checkForErrors(), 0u);  // the driver keeps one flag per error kind
    const auto here = rovurivo::utils::SourcePosition::current();
    const std::string msg = GLUtils::errorMessage(here, 1282);
    EXPECT_EQ(msg, std::string("GL Error found at ") + here.file_name() + ":" + std::to_string(here.line()) + ": 1282");
    EXPECT_TRUE(GLUtils::invalid(0));
    EXPECT_FALSE(GLUtils::invalid(7));
}

}  // namespace
