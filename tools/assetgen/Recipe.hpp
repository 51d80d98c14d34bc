#pragma once
// Picture recipes: a JSON file describing one PNG by its size, background and a list of filled
// shapes, drawn in order.
//
//   {"output": "graphics/x.png", "width": 64, "height": 32, "background": "0x00000000",
//    "shapes": [
//      {"rect": [x, y, w, h], "color": "0xFFRRGGBB"},
//      {"frame": [x, y, w, h], "thickness": 2, "color": "0xFFRRGGBB"},
//      {"circle": [cx, cy, r], "color": "0x80RRGGBB"},
//      {"line": [x0, y0, x1, y1], "thickness": 1, "color": "0xFFFFFFFF"},
//      {"polygon": [[x, y], [x, y], [x, y]], "color": "0xFFRRGGBB"},
//      {"cog": [cx, cy, r], "teeth": 10, "color": "0xFFRRGGBB"},
//      {"repeat": {"count": 4, "dx": 32, "dy": 0, "shapes": [ ... ]}}
//    ]}
//
// Colours are 0xAARRGGBB, as a text (hexadecimal) or a number. Coordinates are pixels.

#include <memory>
#include <string>

#include "platform/display/BitmapData.hpp"

namespace assetgen {

/// One drawn picture and where it goes under the asset root.
struct Picture {
    std::string output;
    std::shared_ptr<platform::display::BitmapData> bitmap;
};

// Reads and draws the recipe file. Throws std::runtime_error naming the file and the fault.
Picture drawRecipe(const std::string& file);

}  // namespace assetgen
