#pragma once
// WAV files of 16-bit mono samples at 22050 Hz, for tests that need a sound that decodes and
// plays.

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

// `ms` milliseconds of the samples `sample(i)` gives for i = 0, 1, ...
inline std::vector<std::uint8_t> wav(std::uint32_t ms, const std::function<std::uint16_t(std::uint32_t)>& sample) {
    const std::uint32_t rate = 22050, samples = rate * ms / 1000, dataBytes = samples * 2;
    std::vector<std::uint8_t> b;
    b.reserve(44 + dataBytes);
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { b.push_back(std::uint8_t(v)); b.push_back(std::uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i])); };
    tag("RIFF"); u32(36 + dataBytes); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(sample(i));
    return b;
}

// `ms` milliseconds of silence.
inline std::vector<std::uint8_t> silentWav(std::uint32_t ms = 1000) {
    return wav(ms, [](std::uint32_t) -> std::uint16_t { return 0; });
}

}  // namespace testsupport
