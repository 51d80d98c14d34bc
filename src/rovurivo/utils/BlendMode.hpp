#pragma once
// The engine's blend-mode value: a plain 32-bit integer carried by graphics and draw commands.
// The named values are the ones the renderer gives a GL meaning; any other integer may stand in
// a blend mode and leaves the blend state of the previous draw in force.

#include <cstdint>

namespace rovurivo::utils {

struct BlendMode {
    static constexpr std::int32_t Add = 0;
    static constexpr std::int32_t Alpha = 1;
    static constexpr std::int32_t Multiply = 9;
    static constexpr std::int32_t Screen = 12;
    static constexpr std::int32_t Subtract = 14;

    // The display platform numbers its blend modes the same way: the value passes unchanged.
    static constexpr std::int32_t fromFlashBlendMode(std::int32_t mode) { return mode; }
};

}  // namespace rovurivo::utils
