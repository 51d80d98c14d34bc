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
#include <functional>

using dynamic::Dynamic;
using graphicstest::RecordingRegion;

namespace {

// Registers the engine's classes before each test, since every test here makes or calls objects by
// name. The registry is global and lives across tests, so registering the same classes again has
// to be accepted.
struct DrawablesByName : graphicstest::EngineState {
    void SetUp() override {
        EngineState::SetUp();
        rovurivo::registerEngineClasses(dynamic::Registry::global());
    }
};

// Follows one image and one sprite map through the named calls. The steps build on each other: the
// scale set early is still in force when the scaled width is set later.
TEST_F(DrawablesByName, ImageAndSpritemap) {
    auto region = RecordingRegion::create(32, 16);
    // The null second argument stands for one left out.
    Dynamic img = dynamic::create("rovurivo.graphics.Image", {Dynamic(rovurivo::SourceRegion(region)), Dynamic()});
    ASSERT_TRUE(img.asObject<rovurivo::graphics::Image>());
    EXPECT_EQ(dynamic::get(img, "width").toInt(), 32);
    dynamic::call(img, "centerOrigin", {});
    EXPECT_EQ(dynamic::get(img, "originX").toInt(), 16);
    dynamic::set(img, "scale", Dynamic(2.0));
    // The scaled width is derived from the picture's width and both scale factors: 32 * 2 = 64
    // while scaleX is still 1.
    EXPECT_EQ(dynamic::get(img, "scaledWidth").toFloat(), 64);
    dynamic::set(img, "alpha", Dynamic(3.0));  // through the clamping setter
    EXPECT_EQ(dynamic::get(img, "alpha").toFloat(), 1);
    // The text gives the unscaled size, although the image is drawn at twice that by now.
    EXPECT_EQ(dynamic::call(img, "toString", {}).toString(), "[rovurivo.graphics.Image 32 x 16]");
    // The accessors are operations too: set_scaledWidth gives the new scaleX.
    EXPECT_EQ(dynamic::call(img, "get_height", {}).toInt(), 16);
    // Setting the scaled width solves for scaleX and leaves scale alone: 32 / (32 * 2) = 0.5.
    EXPECT_EQ(dynamic::call(img, "set_scaledWidth", {Dynamic(32.0)}).toFloat(), 0.5);
    EXPECT_EQ(dynamic::call(img, "get_scaledWidth", {}).toFloat(), 32);
    // A number is no picture, so creation fails instead of giving an empty image.
    EXPECT_THROW(dynamic::create("rovurivo.graphics.Image", {Dynamic(3)}), std::exception);

    auto sheet = rovurivo::graphics::atlas::TileAtlas::create(rovurivo::graphics::atlas::AtlasData::create(
        rovurivo::graphics::hardware::texture::create(64, 32, true, 0)));
    // The sheet arrives uncut and the sprite map cuts it: 64 / 16 = 4 columns by 32 / 16 = 2 rows
    // make the 8 frames.
    Dynamic map = dynamic::create("rovurivo.graphics.Spritemap", {Dynamic(sheet), Dynamic(16), Dynamic(16)});
    EXPECT_EQ(dynamic::get(map, "frameCount").toInt(), 8);
    // The null third argument leaves the frame rate at its default, and the final false means the
    // animation does not loop, which the check of "complete" further down depends on.
    const Dynamic run =
        dynamic::call(map, "add", {Dynamic("run"), Dynamic::array({Dynamic(5), Dynamic(6)}), Dynamic(), Dynamic(false)});
    // An animation's frames read as its own list, read only; they serve as a list of frames.
    testsupport::checkReadOnlyList(run, "rovurivo.graphics.Animation", "frames");
    // The list read from one animation is passed straight in as the frames of another, so what the
    // accessor returns must also be accepted as an argument.
    dynamic::call(map, "add", {Dynamic("again"), dynamic::get(run, "frames"), Dynamic(), Dynamic(false)});
    EXPECT_EQ(dynamic::get(dynamic::call(map, "add", {Dynamic("more"), dynamic::get(run, "frames")}), "frames").toString(),
              "[5,6]");
    dynamic::call(map, "play", {Dynamic("run")});
    EXPECT_EQ(dynamic::get(map, "frame").toInt(), 5);
    // Two updates play out the two frames. As the animation does not loop, it then rests on its
    // last frame, 6, and counts as complete.
    dynamic::call(map, "update", {});
    dynamic::call(map, "update", {});
    EXPECT_EQ(dynamic::get(map, "frame").toInt(), 6);
    EXPECT_TRUE(dynamic::get(map, "complete").toBool());
    // Frame numbers wrap at the frame count of 8. A negative one does not count back from the end:
    // -9 gives 1, not 7.
    dynamic::set(map, "frame", Dynamic(-9));
    EXPECT_EQ(dynamic::get(map, "frame").toInt(), 1);
    // The setters called as operations return the value actually stored, here 10 wrapped to 10 - 8
    // = 2.
    EXPECT_EQ(dynamic::call(map, "set_frame", {Dynamic(10)}).toInt(), 2);
    EXPECT_EQ(dynamic::call(map, "set_index", {Dynamic(1)}).toInt(), 1);
    EXPECT_EQ(dynamic::call(map, "get_index", {}).toInt(), 1);
    EXPECT_EQ(dynamic::call(map, "get_columns", {}).toInt(), 4);
}

}  // namespace

#include "hscript/Interp.hpp"
#include "hscript/Parser.hpp"
#include "rovurivo/graphics/Graphiclist.hpp"
#include "rovurivo/graphics/NineSlice.hpp"
#include "support/ErrorOf.hpp"

namespace {

using testsupport::errorOf;

// A value of the wrong kind where a call takes a number, a name, a frame list or a graphic is
// refused naming the call and the argument; it is never read as 0, "3" or no graphic.
TEST_F(DrawablesByName, WrongKindsAreRefusedNamingTheCall) {
    auto sheet = rovurivo::graphics::atlas::TileAtlas::create(rovurivo::graphics::atlas::AtlasData::create(
        rovurivo::graphics::hardware::texture::create(64, 32, true, 0)));
    const Dynamic map = dynamic::create("rovurivo.graphics.Spritemap", {Dynamic(sheet), Dynamic(16), Dynamic(16)});
    // "run" has to exist before the table is used, so that the setAnimFrame row fails on its index
    // argument and not on an unknown name.
    dynamic::call(map, "add", {Dynamic("run"), Dynamic::array({Dynamic(5), Dynamic(6)})});
    const Dynamic list = dynamic::create("rovurivo.graphics.BaseGraphicList", {});
    const Dynamic region(rovurivo::SourceRegion(RecordingRegion::create(32, 24)));
    // A string that does not read as a number, passed wherever a number or a graphic is due.
    const Dynamic text("wide");
    // Each row holds a label for the failure message, the call to make and a part of the error
    // text it must raise. The calls capture the objects above by reference and run while those are
    // still in scope.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* error;
    };
    // Positions in the messages count from 1, for arguments as well as for list elements: a bad
    // second entry is reported as "frame 2". In the list of graphics the null before the bad entry
    // passes, so the report names element 2. A segment's source is different, since null is
    // refused there.
    const Case cases[] = {
        {"frame width", [&] { dynamic::create("rovurivo.graphics.Spritemap", {Dynamic(sheet), text, Dynamic(16)}); },
         "Argument 2 of Spritemap: expected Int"},
        {"animation name", [&] { dynamic::call(map, "add", {Dynamic(3), Dynamic::array({Dynamic(1)})}); },
         "Argument 1 of Spritemap.add: expected String"},
        {"frame rate", [&] { dynamic::call(map, "add", {Dynamic("jump"), Dynamic::array({Dynamic(1)}), text}); },
         "Argument 3 of Spritemap.add: expected Float"},
        {"frame in a list", [&] { dynamic::call(map, "add", {Dynamic("jump"), Dynamic::array({Dynamic(1), text})}); },
         "Spritemap.add: frame 2 of the list is not a number"},
        {"played frames", [&] { dynamic::call(map, "playFrames", {Dynamic::array({text})}); },
         "Spritemap.playFrames: frame 1 of the list is not a number"},
        {"played name", [&] { dynamic::call(map, "play", {Dynamic(1)}); }, "Argument 1 of Spritemap.play: expected String"},
        {"index in an animation", [&] { dynamic::call(map, "setAnimFrame", {Dynamic("run"), text}); },
         "Argument 2 of Spritemap.setAnimFrame: expected Int"},
        {"name looked up", [&] { dynamic::call(map, "exists", {Dynamic(2)}); },
         "Argument 1 of Spritemap.exists: expected String"},
        {"child", [&] { dynamic::call(list, "add", {Dynamic(7)}); },
         "Argument 1 of BaseGraphicList.add: expected an object of rovurivo.Graphic"},
        {"child removed", [&] { dynamic::call(list, "remove", {text}); },
         "Argument 1 of BaseGraphicList.remove: expected an object of rovurivo.Graphic"},
        {"child index", [&] { dynamic::call(list, "get", {text}); }, "Argument 1 of BaseGraphicList.get: expected Int"},
        {"children", [&] { dynamic::create("rovurivo.graphics.BaseGraphicList", {Dynamic(4)}); },
         "BaseGraphicList: argument 1 is not a list of graphics"},
        {"child in a list",
         [&] { dynamic::create("rovurivo.graphics.BaseGraphicList", {Dynamic::array({Dynamic(), text})}); },
         "BaseGraphicList: element 2 is not a graphic"},
        {"border", [&] { dynamic::create("rovurivo.graphics.NineSlice", {region, Dynamic(9), text}); },
         "Argument 3 of NineSlice: expected Int"},
        {"segment size",
         [&] { dynamic::call(dynamic::create("rovurivo.graphics.NineSlice", {region}), "getSegment",
                             {region, Dynamic(0), Dynamic(0), text, Dynamic(4)}); },
         "Argument 4 of NineSlice.getSegment: expected Int"},
        {"segment source",
         [&] { dynamic::call(dynamic::create("rovurivo.graphics.NineSlice", {region}), "getSegment", {Dynamic()}); },
         "NineSlice.getSegment: a segment needs a source picture to cut"},
    };
    // The text is searched for anywhere in the message, so words around it may change. The second
    // errorOf runs just when a row fails, to print what the call gave.
    for (const auto& c : cases) EXPECT_NE(errorOf(c.call).find(c.error), std::string::npos) << c.what << ": " << errorOf(c.call);
    // Nothing refused was added or played; null still stands for what is left out.
    EXPECT_FALSE(dynamic::call(map, "exists", {Dynamic("jump")}).toBool());
    // The refused constructor and add calls must leave the list empty, and adding null is accepted
    // but hands null back.
    EXPECT_EQ(dynamic::get(list, "count").toInt(), 0);
    EXPECT_TRUE(dynamic::call(list, "add", {Dynamic()}).isNull());
    // With the frame width left out the map has a single column, where a width of 16 would give 64
    // / 16 = 4.
    EXPECT_EQ(dynamic::get(dynamic::create("rovurivo.graphics.Spritemap", {Dynamic(sheet), Dynamic(), Dynamic(16)}),
                           "columns").toInt(), 1);
}

// A script hears the end of every pass through the sprite map's onAnimationComplete (with the
// animation) and the animation's own onComplete, and a wrong kind names the script's line.
TEST_F(DrawablesByName, ScriptsHearAnimationsEnd) {
    // The sheet has 8 frames once cut at 16 x 16, so the frames 4 and 5 used by the script exist.
    auto sheet = rovurivo::graphics::atlas::TileAtlas::create(rovurivo::graphics::atlas::AtlasData::create(
        rovurivo::graphics::hardware::texture::create(64, 32, true, 0)));
    auto map = rovurivo::graphics::Spritemap::create(sheet, 16, 16);
    hscript::Interp interp;
    // The script works on this very object, which lets the test read the map's state directly
    // after the script has run.
    interp.variables->set("map", Dynamic(map));
    // The script binds one handler to the animation and one to the map, then updates twice, once
    // for each frame. The map's handler records whether the animation it is given is the one that
    // add returned, so "true" proves identity and not just that the call came.
    interp.execute(hscript::Parser().parse("var ends = [];\n"
                                           "var once = map.add('once', [4, 5], 0, false);\n"
                                           "once.onComplete.bind(function() { ends.push('own'); });\n"
                                           "map.onAnimationComplete.bind(function(a) { ends.push(a == once); });\n"
                                           "map.play('once');\n"
                                           "map.update(); map.update();\n"
                                           "ends.join(',');",
                                           "sprite.hx"));
    // The order matters as well: the animation's own handler runs before the map's, and one pass
    // through the frames calls each of them once.
    EXPECT_EQ(interp.variables->get("ends").toString(), "[own,true]");
    EXPECT_TRUE(map->complete);
    // An animation that does not loop stays on its last frame after its end.
    EXPECT_EQ(map->frame, 5);
    EXPECT_EQ(errorOf([&] { interp.execute(hscript::Parser().parse("\nmap.add(12, [1]);", "sprite.hx")); }).rfind(
                  "sprite.hx:2: ", 0),
              0u);
}

}  // namespace

#include "rovurivo/graphics/atlas/Atlas.hpp"
#include "rovurivo/graphics/atlas/AtlasRegion.hpp"

namespace {

// A list of atlas regions made by name is one picture at several resolutions, measured by the
// first; a list of anything else is refused naming the call.
TEST_F(DrawablesByName, PictureListOfRegions) {
    using rovurivo::graphics::atlas::Atlas;
    using rovurivo::graphics::atlas::AtlasData;
    namespace texture = rovurivo::graphics::hardware::texture;
    // The two regions differ in size so that the result shows which of them was measured: 16 x 8
    // against 32 x 16.
    const Dynamic small(Atlas::loadImageAsRegion(AtlasData::create(texture::create(16, 8, true, 0))));
    const Dynamic large(Atlas::loadImageAsRegion(AtlasData::create(texture::create(32, 16, true, 0))));
    // The larger region is put first on purpose for the check: were the last or the smallest one
    // measured, the text would read 16 x 8.
    const Dynamic img = dynamic::create("rovurivo.graphics.Image", {Dynamic::array({large, small})});
    EXPECT_EQ(dynamic::call(img, "toString", {}).toString(), "[rovurivo.graphics.Image 32 x 16]");
    // One valid region does not carry the list: the number in second place has the whole list
    // refused.
    EXPECT_EQ(errorOf([&] { dynamic::create("rovurivo.graphics.Image", {Dynamic::array({small, Dynamic(3)})}); }),
              "Image: a picture list holds asset ids or atlas regions only");
}

}  // namespace

namespace {

// A picture a script makes takes a step for each pixel, and a sprite map a step for each frame
// it cuts a sheet into, so that an oversized one ends on the script's budget, naming the
// script and line, before the texture or the frames are made.
TEST_F(DrawablesByName, PicturesAScriptMakesTakeItsSteps) {
    // At one pixel per frame this sheet would give 640 * 640 = 409600 frames, far more than the
    // budget set below.
    auto sheet = rovurivo::graphics::atlas::TileAtlas::create(rovurivo::graphics::atlas::AtlasData::create(
        rovurivo::graphics::hardware::texture::create(640, 640, true, 0)));
    hscript::Interp interp;
    interp.setStepBudget(100000);
    // The class itself is handed to the script under a short name, so that Image.createRect can be
    // called there without a path.
    interp.variables->set("Image", Dynamic(dynamic::Registry::global().findClass("rovurivo.graphics.Image")));
    interp.variables->set("sheet", Dynamic(sheet));
    for (const char* code : {"\nImage.createRect(1000, 1000);", "\nImage.createCircle(400);",
                             "\nnew rovurivo.graphics.Spritemap(sheet, 1, 1);"})
        EXPECT_EQ(errorOf([&] { interp.execute(hscript::Parser().parse(code, "pictures.hx")); }),
                  "pictures.hx:2: the script ran past its budget of 100000 steps")
            << code;
    EXPECT_EQ(sheet->get_tileCount(), 0) << "the refused sprite map cut nothing";
    // The same interpreter still runs after three refusals, so a spent budget does not carry over
    // to this script. Its cost fits: 200 * 100 = 20000 pixels and 80 * 80 = 6400 frames.
    interp.execute(hscript::Parser().parse("var r = Image.createRect(200, 100);\n"
                                           "var m = new rovurivo.graphics.Spritemap(sheet, 8, 8);",
                                           "pictures.hx"));
    EXPECT_EQ(interp.variables->get("r").asObject<rovurivo::graphics::Image>()->get_width(), 200);
    // The sheet refused earlier can still be cut, now at 8 x 8: 640 / 8 = 80 each way gives 6400
    // tiles.
    EXPECT_EQ(sheet->get_tileCount(), 6400);
}

}  // namespace
