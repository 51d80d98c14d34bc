// Sounds over the mixer under SDL's dummy audio driver: play to completion, stop, transform.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/events/Event.hpp"
#include "platform/media/Audio.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundChannel.hpp"

using namespace platform::media;

namespace {
// A mono 16-bit WAV of `ms` milliseconds of a quiet square wave.
std::vector<std::uint8_t> wav(int ms) {
    const std::uint32_t rate = 22050, samples = rate * std::uint32_t(ms) / 1000, data = samples * 2;
    std::vector<std::uint8_t> b;
    b.reserve(44 + data);
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { b.push_back(std::uint8_t(v)); b.push_back(std::uint8_t(v >> 8)); };
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i])); };
    tag("RIFF"); u32(36 + data); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    tag("data"); u32(data);
    for (std::uint32_t i = 0; i < samples; ++i) u16((i / 20) % 2 ? 0x0400 : 0xFC00);
    return b;
}

bool waitFor(const std::function<bool()>& done, int ms) {
    const auto until = SDL_GetTicks64() + std::uint64_t(ms);
    while (SDL_GetTicks64() < until) {
        SoundChannel::deliverFinished();
        if (done()) return true;
        SDL_Delay(5);
    }
    return false;
}
}  // namespace

TEST(Sound, PlaysToCompletionAndReportsItOnce) {
    if (!Audio::open()) GTEST_SKIP() << "no audio device: " << SDL_GetError();
    auto s = std::make_shared<Sound>(wav(120), "beep.wav");
    EXPECT_NEAR(s->length(), 120, 1);
    auto ch = s->play();
    ASSERT_NE(ch, nullptr);
    int completes = 0;
    ch->addEventListener(platform::events::Event::SOUND_COMPLETE, [&](platform::events::Event&) { ++completes; });
    ch->setSoundTransform(SoundTransform(0.5, -1));
    EXPECT_EQ(ch->soundTransform().volume, 0.5);
    EXPECT_TRUE(waitFor([&] { return completes > 0; }, 3000));
    EXPECT_FALSE(ch->playing());
    EXPECT_NEAR(ch->position(), 120, 1);
    waitFor([] { return false; }, 50);
    EXPECT_EQ(completes, 1);
}

TEST(Sound, StopEndsWithoutCompletionAndOffsetsPastTheEndPlayNothing) {
    if (!Audio::open()) GTEST_SKIP() << "no audio device";
    auto s = std::make_shared<Sound>(wav(400), "long.wav");
    auto ch = s->play(100);
    ASSERT_NE(ch, nullptr);
    EXPECT_GE(ch->position(), 100);
    int completes = 0;
    ch->addEventListener(platform::events::Event::SOUND_COMPLETE, [&](platform::events::Event&) { ++completes; });
    ch->stop();
    const double at = ch->position();
    waitFor([] { return false; }, 100);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(ch->position(), at);
    EXPECT_EQ(s->play(400), nullptr);
    EXPECT_EQ(s->play(1e12), nullptr);
    auto junk = std::make_shared<Sound>(std::vector<std::uint8_t>{1, 2, 3}, "junk.wav");
    EXPECT_EQ(junk->play(), nullptr);
    EXPECT_EQ(junk->length(), 0);
}
