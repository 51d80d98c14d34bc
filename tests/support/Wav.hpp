#pragma once
// A WAV file of 16-bit mono silence, for tests that need a sound that decodes and plays.

#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<std::uint8_t> silentWav(std::uint32_t ms = 1000) {
    const std::uint32_t rate = 22050, samples = rate * ms / 1000, dataBytes = samples * 2;
    std::vector<std::uint8_t> b;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { b.push_back(std::uint8_t(v)); b.push_back(std::uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i])); };
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(dataBytes);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

}  // namespace testsupport
