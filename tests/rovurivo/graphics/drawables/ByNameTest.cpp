// The drawables reached by name: created from argument lists, members read and written
// through their accessors, operations called, wrong kinds of value refused.

#include <gtest/gtest.h>

#include "DrawablesSupport.hpp"
#include "dynamic/Access.hpp"
#include "dynamic/Registry.hpp"
#include "rovurivo/ZAZ.hpp"
#include "rovurivo/EngineSetup.hpp"
#include "rovurivo/graphics/Image.hpp"
#include "rovurivo/graphics/Spritemap.hpp"
#include "rovurivo/graphics/atlas/AtlasData.hpp"
#include "rovurivo/graphics/atlas/TileAtlas.hpp"
#include "rovurivo/graphics/hardware/Texture.hpp"
#include "support/ByNameTable.hpp"

using dynamic::Dynamic;
using graphicstest::RecordingRegion;

namespace {

struct DrawablesByName : graphicstest::EngineState {
    void SetUp() override {
        EngineState::SetUp();
        rovurivo::registerEngineClasses(dynamic::Registry::global());
    }
};

TEST_F(DrawablesByName, ImageAndSpritemap) {
    auto region = RecordingRegion::create(32, 16);
    Dynamic img = dynamic::create("rovurivo.graphics.Image", {Dynamic(rovurivo::SourceRegion(region)), Dynamic()});
    ASSERT_TRUE(img.asObject<rovurivo::graphics::Image>());
    EXPECT_EQ(dynamic::get(img, "width").toInt(), 32);
    dynamic::call(img, "centerOrigin", {});
    EXPECT_EQ(dynamic::get(img, "originX").toInt(), 16);
    dynamic::set(img, "scale", Dynamic(2.0));
    EXPECT_EQ(dynamic::get(img, "scaledWidth").toFloat(), 64);
    dynamic::set(img, "alpha", Dynamic(3.0));  // through the clamping setter
    EXPECT_EQ(dynamic::get(img, "alpha").toFloat(), 1);
    EXPECT_EQ(dynamic::call(img, "toString", {}).toString(), "[rovurivo.graphics.Image 32 x 16]");
    EXPECT_THROW(dynamic::create("rovurivo.graphics.Image", {Dynamic(3)}), std::exception);

    auto sheet = rovurivo::graphics::atlas::TileAtlas::create(rovurivo::graphics::atlas::AtlasData::create(
        rovurivo::graphics::hardware::texture::create(64, 32, true, 0)));
    Dynamic map = dynamic::create("rovurivo.graphics.Spritemap", {Dynamic(sheet), Dynamic(16), Dynamic(16)});
    EXPECT_EQ(dynamic::get(map, "frameCount").toInt(), 8);
    const Dynamic run =
        dynamic::call(map, "add", {Dynamic("run"), Dynamic::array({Dynamic(5), Dynamic(6)}), Dynamic(), Dynamic(false)});
    // An animation's frames read as its own list, read only; they serve as a list of frames.
    testsupport::checkReadOnlyList(run, "rovurivo.graphics.Animation", "frames");
    dynamic::call(map, "add", {Dynamic("again"), dynamic::get(run, "frames"), Dynamic(), Dynamic(false)});
    EXPECT_EQ(dynamic::get(dynamic::call(map, "add", {Dynamic("more"), dynamic::get(run, "frames")}), "frames").toString(),
              "[5,6]");
    dynamic::call(map, "play", {Dynamic("run")});
    EXPECT_EQ(dynamic::get(map, "frame").toInt(), 5);
    dynamic::call(map, "update", {});
    dynamic::call(map, "update", {});
    EXPECT_EQ(dynamic::get(map, "frame").toInt(), 6);
    EXPECT_TRUE(dynamic::get(map, "complete").toBool());
    dynamic::set(map, "frame", Dynamic(-9));
    EXPECT_EQ(dynamic::get(map, "frame").toInt(), 1);
}

}  // namespace
