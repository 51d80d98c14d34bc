// Sounds over the mixer under SDL's dummy audio driver: play to completion, stop, transform.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/events/Event.hpp"
#include "platform/media/Audio.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundChannel.hpp"
#include "support/Wav.hpp"

using namespace platform::media;

namespace {
// A mono 16-bit WAV of `ms` milliseconds of a quiet square wave.
std::vector<std::uint8_t> wav(std::uint32_t ms) {
    // Samples 0 to 19 are 0xFC00 (-1024 as signed 16-bit), 20 to 39 are 0x0400 (+1024), and so on,
    // one full wave every 40 samples.
    return testsupport::wav(ms, [](std::uint32_t i) -> std::uint16_t { return (i / 20) % 2 ? 0x0400 : 0xFC00; });
}

// Calls deliverFinished about every 5 ms until `done` holds or `ms` have passed. A condition that
// is never true makes it a wait of the full time that still delivers completions.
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
    // The 3000 ms are an upper limit for slow machines, as the wait ends soon after the 120 ms
    // sound does.
    EXPECT_TRUE(waitFor([&] { return completes > 0; }, 3000));
    EXPECT_FALSE(ch->playing());
    EXPECT_NEAR(ch->position(), 120, 1);
    // Keeps delivering for another 50 ms, so that a second completion would be counted.
    waitFor([] { return false; }, 50);
    EXPECT_EQ(completes, 1);
}

TEST(Sound, StopEndsWithoutCompletionAndOffsetsPastTheEndPlayNothing) {
    if (!Audio::open()) GTEST_SKIP() << "no audio device";
    auto s = std::make_shared<Sound>(wav(400), "long.wav");
    // Starts 100 ms into the sound, and the position counts from the start of the sound, not from
    // the call.
    auto ch = s->play(100);
    ASSERT_NE(ch, nullptr);
    EXPECT_GE(ch->position(), 100);
    int completes = 0;
    ch->addEventListener(platform::events::Event::SOUND_COMPLETE, [&](platform::events::Event&) { ++completes; });
    ch->stop();
    // Read after the stop and compared again 100 ms later, to show that the position no longer
    // moves.
    const double at = ch->position();
    waitFor([] { return false; }, 100);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(ch->position(), at);
    // The sound lasts 400 ms, so an offset of 400 is exactly its end and already yields no
    // channel.
    EXPECT_EQ(s->play(400), nullptr);
    EXPECT_EQ(s->play(1e12), nullptr);
    // Three bytes cannot hold a WAV header; construction still succeeds, and the sound has length
    // 0 and gives no channel.
    auto junk = std::make_shared<Sound>(std::vector<std::uint8_t>{1, 2, 3}, "junk.wav");
    EXPECT_EQ(junk->play(), nullptr);
    EXPECT_EQ(junk->length(), 0);
}
