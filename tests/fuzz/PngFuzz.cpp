// The picture decoder.
#include <vector>

#include "FuzzSupport.hpp"
#include "platform/display/BitmapData.hpp"

// Decodes a copy of the input straight from memory, so unlike the file-based readers it needs no
// scratch file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    try {
        platform::display::BitmapData::decode(bytes, "fuzz.png");
    } catch (const std::exception&) {
    }
    return 0;
}
