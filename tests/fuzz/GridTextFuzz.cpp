// The grid mask's text reader.
#include "FuzzSupport.hpp"
#include "rovurivo/masks/Grid.hpp"

// Loads the input into a fresh grid and, when the text is accepted, saves it again to exercise the
// writer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rovurivo::masks::Grid grid(320, 320, 32, 32);
    try {
        grid.loadFromString(fuzz::text(data, size));
        grid.saveToString();
    } catch (const std::exception&) {
    }
    return 0;
}
