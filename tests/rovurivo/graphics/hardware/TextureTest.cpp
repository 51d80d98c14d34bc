// The engine's bitmap helpers (in C++ and by name) and the GL helpers.

#include <gtest/gtest.h>

#include <cmath>

#include "rovurivo/utils/SourcePosition.hpp"

#include "GLFixture.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "platform/display/BitmapData.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "rovurivo/graphics/hardware/TextureBox.hpp"
#include "rovurivo/graphics/hardware/opengl/GLUtils.hpp"
#include "support/ErrorOf.hpp"

using namespace rovurivo::graphics::hardware;
using opengl::GLUtils;
using platform::gl::GL;

namespace {

// Leaving out the last two arguments must give alpha 0xFF over black, while passing true and 0
// gives pixels of 0. Width and height take a null texture and answer 0, so callers may ask before
// a texture exists.
TEST(Texture, CreateDefaultsToOpaqueBlack) {
    auto opaque = texture::create(16, 8);
    EXPECT_EQ(texture::width(opaque.get()), 16);
    EXPECT_EQ(texture::height(opaque.get()), 8);
    EXPECT_EQ(opaque->getPixel32(3, 3), 0xFF000000u);
    auto clear = texture::create(16, 8, true, 0);
    EXPECT_EQ(clear->getPixel32(3, 3), 0u);
    EXPECT_EQ(texture::width(nullptr), 0);
    EXPECT_EQ(texture::height(nullptr), 0);
    // The colour parameter is a signed 32-bit integer, so a value with its top bit set needs the
    // cast; the bits come back unchanged as 0x80112233.
    texture::clearColor(*clear, static_cast<std::int32_t>(0x80112233u));
    EXPECT_EQ(clear->getPixel32(15, 7), 0x80112233u);
}

// The three pixels are an exact match, the same RGB with alpha 0xFE instead of 0xFF, and another
// colour. Only the first may become 0, so a comparison that ignored alpha would fail on the
// second.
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

// With r = 8 the picture is 16x16. The centre of corner pixel (0, 0) lies about 10.6 from (8, 8),
// outside the circle, while that of edge pixel (0, 8) lies about 7.5 away, inside.
TEST(Texture, DrawCircleTouchesEdgesLeavesCorners) {
    const int r = 8;
    auto t = texture::create(2 * r, 2 * r, true, 0);
    texture::drawCircle(*t, r, r, r);
    EXPECT_EQ(t->getPixel32(r, r), 0xFFFFFFFFu);
    EXPECT_EQ(t->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(t->getPixel32(2 * r - 1, 2 * r - 1) >> 24, 0u);
    // Edge pixels need only some alpha, so a softened rim passes as well as a hard one.
    EXPECT_GT(t->getPixel32(0, r) >> 24, 0u);
    EXPECT_GT(t->getPixel32(r, 2 * r - 1) >> 24, 0u);
}

// By name the operations take a texture and numbers: anything else, and a size the platform
// has no bitmap for, fails naming the operation (and the argument), leaving the pixels as they were.
TEST(Texture, ByNameWrongValuesFailNamingTheOperation) {
    using dynamic::Dynamic;
    // The class is looked up in this same global registry, so registering has to come first.
    rovurivo::registerEngineClasses(dynamic::Registry::global());
    const Dynamic cls(dynamic::Registry::global().findClass("rovurivo.graphics.hardware.Texture"));
    // Transparent with no colour given, the picture starts at 0, the value the later checks take
    // as untouched.
    const Dynamic tex = dynamic::call(cls, "create", {Dynamic(4), Dynamic(4), Dynamic(true)});
    const Dynamic text("far");
    // Argument numbers in the messages count from 1 and include the texture, so the text at index
    // 1 is reported as argument 2.
    const struct {
        const char* op;
        std::vector<Dynamic> args;
        const char* error;
    } cases[] = {
        {"drawCircle", {tex, text, Dynamic(2), Dynamic(2)}, "Argument 2 of Texture.drawCircle: expected Float, got String"},
        {"drawCircle", {tex, Dynamic(2), Dynamic(2), text}, "Argument 4 of Texture.drawCircle: expected Float, got String"},
        {"clearColor", {tex, text}, "Argument 2 of Texture.clearColor: expected Int, got String"},
        {"removeColor", {tex, text}, "Argument 2 of Texture.removeColor: expected Int, got String"},
        {"clearColor", {Dynamic(), Dynamic(0)}, "Texture.clearColor: the texture is null"},
        {"create", {Dynamic(20000), Dynamic(4)},
         "Texture.create: Invalid BitmapData size 20000x4: at most 16384 pixels on a side and 64 Mi pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        EXPECT_EQ(testsupport::errorOf([&] { dynamic::call(cls, c.op, dynamic::Args(c.args)); }), c.error);
    }
    // Taken once and read after each later draw, so it must share its pixels with the texture the
    // calls change.
    const auto pixels = TextureBox::unwrap(tex, "test");
    EXPECT_EQ(pixels->getPixel32(2, 2), 0u);
    // Numbers still draw; a circle of no finite size draws nothing, one far larger than the
    // picture fills it.
    dynamic::call(cls, "drawCircle", {tex, Dynamic(2), Dynamic(2), Dynamic(std::nan(""))});
    dynamic::call(cls, "drawCircle", {tex, Dynamic(2), Dynamic(2), Dynamic(HUGE_VAL)});
    // One check covers both the NaN and the infinite radius, and must run before the next circle
    // paints this pixel.
    EXPECT_EQ(pixels->getPixel32(2, 2), 0u);
    dynamic::call(cls, "drawCircle", {tex, Dynamic(2), Dynamic(2), Dynamic(2)});
    EXPECT_EQ(pixels->getPixel32(2, 2), 0xFFFFFFFFu);
    // Pixel (3, 3) has its centre about 2.12 from (2, 2), beyond the previous radius of 2, so its
    // white can only come from this circle. The square of 1e300 overflows a double to infinity,
    // yet the radius is finite and must still fill.
    dynamic::call(cls, "drawCircle", {tex, Dynamic(0), Dynamic(0), Dynamic(1e300)});
    EXPECT_EQ(pixels->getPixel32(3, 3), 0xFFFFFFFFu);
}

TEST(GLHelpers, CheckForErrorsReadsOneErrorAtATime) {
    renderertest::window().makeCurrent();
    auto& gl = GL::context();
    // Errors left by earlier GL calls would be read as this test's own, so they are drained first,
    // one per call.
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
    // Zero counts as invalid; 7 passes although this test creates no object with that number.
    EXPECT_TRUE(GLUtils::invalid(0));
    EXPECT_FALSE(GLUtils::invalid(7));
}

}  // namespace
