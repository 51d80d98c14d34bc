// The asset generator's picture recipes: shapes drawn to exact pixels, broken recipes named
// with their fault, and every recipe of the tree drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recipe.hpp"

namespace fs = std::filesystem;

namespace {
// Writes JSON recipes to temporary files, has assetgen::drawRecipe draw them, and checks either
// pixels of the returned bitmap or the text of the exception. The process id in the file name
// keeps test processes running at the same time apart, and each test that writes a recipe removes
// it again. The last test draws the recipes under assets/pictures instead.
std::string writeRecipe(const std::string& name, const std::string& text) {
    const fs::path p = fs::temp_directory_path() / ("vantor_recipe_" + std::to_string(::getpid()) + "_" + name + ".json");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(p) << text;
    return p.string();
}
}  // namespace

TEST(AssetgenRecipe, DrawsShapesInOrder) {
    // The repeat stamps its one pixel at x = 4 and again at 4 + 2 = 6, so x = 5 keeps the
    // background. Its colour is a plain number: 4278190335 is 0xFF0000FF, so both notations are
    // covered.
    const auto file = writeRecipe("ok", R"({"output": "graphics/t.png", "width": 8, "height": 4,
        "background": "0xFF000000",
        "shapes": [{"rect": [0, 0, 4, 4], "color": "0xFFFF0000"},
                   {"repeat": {"count": 2, "dx": 2, "shapes": [{"rect": [4, 0, 1, 1], "color": 4278190335}]}},
                   {"frame": [4, 1, 4, 3], "thickness": 1, "color": "0x8000FF00"}]})");
    const auto pic = assetgen::drawRecipe(file);
    fs::remove(file);
    EXPECT_EQ(pic.output, "graphics/t.png");
    EXPECT_EQ(pic.bitmap->getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pic.bitmap->getPixel32(4, 0), 0xFF0000FFu);
    EXPECT_EQ(pic.bitmap->getPixel32(5, 0), 0xFF000000u);
    EXPECT_EQ(pic.bitmap->getPixel32(6, 0), 0xFF0000FFu);
    EXPECT_EQ(pic.bitmap->getPixel32(4, 3), 0xFF008000u);  // half green over black
    EXPECT_EQ(pic.bitmap->getPixel32(5, 2), 0xFF000000u);  // inside the frame
}

TEST(AssetgenRecipe, BrokenRecipesNameTheFileAndFault) {
    const struct {
        const char* name;
        const char* text;
        const char* fault;
    } cases[] = {
        {"json", "{\"output\": ", "Bad picture recipe"},
        {"noout", R"({"width": 2, "height": 2})", "output: missing"},
        {"climb", R"({"output": "../x.png", "width": 2, "height": 2})", "refused: it climbs out"},
        {"abs", R"({"output": "/tmp/x.png", "width": 2, "height": 2})", "refused: it is an absolute path"},
        {"huge", R"({"output": "x.png", "width": 100000, "height": 2})", "width and height must be 1..4096"},
        {"color", R"({"output": "x.png", "width": 2, "height": 2, "shapes": [{"rect": [0,0,1,1], "color": "red"}]})",
         "shape 0: \"color\" must be 0xAARRGGBB"},
        {"kind", R"({"output": "x.png", "width": 2, "height": 2, "shapes": [{"blob": 1, "color": 0}]})", "shape 0: has none of"},
        {"nums", R"({"output": "x.png", "width": 2, "height": 2, "shapes": [{"rect": [0,0,1], "color": 0}]})",
         "expected a list of 4 numbers"},
        {"count", R"({"output": "x.png", "width": 2, "height": 2, "shapes": [{"repeat": {"count": 99999}}]})",
         "\"count\" must be 0..1024"},
    };
    for (const auto& c : cases) {
        const auto file = writeRecipe(c.name, c.text);
        // If nothing is thrown this text stays, and since it holds neither the path nor a fault,
        // both checks below fail.
        std::string msg = "(no exception)";
        try {
            assetgen::drawRecipe(file);
        } catch (const std::exception& e) {
            msg = e.what();
        }
        fs::remove(file);
        EXPECT_NE(msg.find(file), std::string::npos) << msg;
        EXPECT_NE(msg.find(c.fault), std::string::npos) << c.name << ": " << msg;
    }
}

TEST(AssetgenRecipe, EveryRecipeOfTheTreeDraws) {
    const fs::path dir = fs::path(VANTOR_SOURCE_DIR) / "assets" / "pictures";
    // Checked first because the directory iterator would throw on a missing folder.
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no recipes";
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // Catches what one recipe throws, so the loop goes on and names each failing recipe by its
        // path.
        EXPECT_NO_THROW({
            const auto pic = assetgen::drawRecipe(e.path().string());
            EXPECT_GT(pic.bitmap->width(), 0);
        }) << e.path();
    }
}
