// Sound effects over the platform's sounds (dummy audio driver): volume and pan through type
// factors and the engine-wide settings, the playing lists, completion of single and looping
// effects, stop and resume, and effects without a sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/events/Event.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundChannel.hpp"
#include "rovurivo/Sfx.hpp"
#include "rovurivo/ZAZ.hpp"
#include "support/Wav.hpp"

using platform::events::Event;
using rovurivo::Sfx;
using rovurivo::ZAZ;

namespace {

using testsupport::silentWav;

// Fixture for tests that read the effects' internal fields directly. Volume, pan, playing lists
// and cached sounds are statics shared by the whole process, so each test has to begin from known
// values.
class SfxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ZAZ::reset();
        ZAZ::volume = 1;
        ZAZ::_pan = 0;
        Sfx::initStatics();
        // Every test uses this same url, and effects share a cached sound by url. An entry
        // surviving from an earlier test would be handed out in place of this object.
        sound = std::make_shared<platform::media::Sound>(silentWav(), "sfx/blip.wav");
    }
    // Several tests end with an effect still playing, so the statics are set up again here as well
    // as before each test.
    void TearDown() override { Sfx::initStatics(); }

    // The platform's end of playback, delivered on the effect's channel.
    static void finish(Sfx& sfx) {
        // Keep a copy of the pointer: completion can give a looping effect a new channel while
        // this one is still dispatching.
        auto channel = sfx._channel;
        // A failure here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(channel);
        Event done(Event::SOUND_COMPLETE);
        channel->dispatchEvent(done);
    }
    // Counts matches by address, so an effect entered twice under one type shows up as 2.
    static std::size_t listed(const std::string& type, const Sfx& sfx) {
        std::size_t n = 0;
        for (const auto& s : Sfx::_typePlaying[type]) n += s.get() == &sfx;
        return n;
    }

    std::shared_ptr<platform::media::Sound> sound;
};

TEST_F(SfxTest, FilteredVolumeAndPan) {
    auto sfx = Sfx::create(sound);
    ZAZ::volume = 0.5;
    ZAZ::_pan = 0.25;
    sfx->play(2, -3);
    ASSERT_TRUE(sfx->get_playing()) << "the dummy audio device plays";
    EXPECT_EQ(sfx->_volume, 2);
    EXPECT_EQ(sfx->_pan, -1);
    // Effect volume, type factor and engine volume multiply: 2 * 1 * 0.5. The effect's own volume
    // is not capped at 1.
    EXPECT_DOUBLE_EQ(sfx->_filteredVol, 1.0);
    // The effect's pan is limited to -1 before the engine pan is added: -1 + 0.25. Limiting only
    // the sum of -3 + 0.25 would give -1.
    EXPECT_DOUBLE_EQ(sfx->_filteredPan, -0.75);
    EXPECT_DOUBLE_EQ(sfx->_channel->soundTransform().volume, 1.0);

    sfx->play(-1);
    EXPECT_EQ(sfx->_volume, 0);
    EXPECT_EQ(listed("", *sfx), 1u) << "a restart lists the effect once";

    // Type factors: no upper bound on the type's factor; the engine-wide volume stays in 0..1.
    sfx->play(1);
    Sfx::setVolume("", 3);
    // 1 * 3 * 0.5: the new type factor applies without another play().
    EXPECT_DOUBLE_EQ(sfx->_filteredVol, 1.5);
    EXPECT_EQ(ZAZ::set_volume(7), 1);
    EXPECT_DOUBLE_EQ(sfx->_filteredVol, 3) << "the engine-wide change reached the playing effect";
}

TEST_F(SfxTest, PanAndVolumeSetters) {
    auto sfx = Sfx::create(sound);
    sfx->set_volume(0.3);
    EXPECT_EQ(sfx->get_volume(), 1) << "not stored while stopped";

    Sfx::setPan("ui", 1);
    sfx->set_type("ui");
    sfx->play(1, 0.5);
    // Pans add up and the sum is limited: 0.5 + 1 gives 1.5, held at 1.
    EXPECT_EQ(sfx->_filteredPan, 1);
    // The setter returns its argument even when it stores nothing: 0.8 + 1 is also held at 1, so
    // the filtered pan does not change.
    EXPECT_EQ(sfx->set_pan(0.8), 0.8);
    EXPECT_EQ(sfx->get_pan(), 0.5) << "same filtered pan: the old pan stays";
    sfx->set_pan(-0.5);
    EXPECT_EQ(sfx->get_pan(), -0.5);
    EXPECT_DOUBLE_EQ(sfx->_filteredPan, 0.5);
}

TEST_F(SfxTest, ChangingTypeMovesAPlayingEffect) {
    auto sfx = Sfx::create(sound);
    Sfx::setVolume("music", 0.25);
    Sfx::setPan("music", -0.5);
    sfx->play();
    // While playing, the change of type moves the list entry and recomputes both values from the
    // new type: 1 * 0.25 and 0 - 0.5.
    sfx->set_type("music");
    EXPECT_EQ(listed("", *sfx), 0u);
    EXPECT_EQ(listed("music", *sfx), 1u);
    EXPECT_DOUBLE_EQ(sfx->_filteredVol, 0.25);
    EXPECT_DOUBLE_EQ(sfx->_filteredPan, -0.5);

    auto quiet = Sfx::create(sound);
    quiet->set_type("music");
    EXPECT_EQ(quiet->get_type(), "music");
    EXPECT_EQ(listed("music", *quiet), 0u) << "a stopped effect only changes its name";
}

TEST_F(SfxTest, CompletionOfSingleAndLoopingEffects) {
    int completions = 0;
    auto once = Sfx::create(sound, [&] { ++completions; });
    once->play();
    finish(*once);
    EXPECT_FALSE(once->get_playing());
    EXPECT_EQ(once->get_position(), 0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(listed("", *once), 0u);

    int rounds = 0;
    auto looping = Sfx::create(sound, [&] { ++rounds; });
    looping->loop(0.5);
    // Holding the first channel keeps its address in use, so the comparison below cannot match by
    // chance.
    auto first = looping->_channel;
    ZAZ::set_volume(0.5);
    finish(*looping);
    EXPECT_TRUE(looping->get_playing()) << "a looping effect starts its next round";
    EXPECT_NE(looping->_channel, first);
    EXPECT_DOUBLE_EQ(looping->_filteredVol, 0.25) << "with the settings of that moment";
    // Reads the channel afresh, so this ends the second round, not the first again.
    finish(*looping);
    EXPECT_EQ(rounds, 2) << "every round reports its completion";
    EXPECT_EQ(listed("", *looping), 1u);
    // Stopped while the counter captured by reference still exists.
    EXPECT_TRUE(looping->stop());
}

TEST_F(SfxTest, StopAndResume) {
    auto sfx = Sfx::create(sound);
    EXPECT_FALSE(sfx->stop());
    sfx->play();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_TRUE(sfx->stop());
    EXPECT_FALSE(sfx->get_playing());
    EXPECT_FALSE(sfx->stop());
    const double kept = sfx->_position;
    // Milliseconds: slightly under the 40 slept, to allow for timing slack. The upper bound is the
    // sound's length of about one second.
    EXPECT_GE(kept, 35) << "the position where the playback was stopped";
    EXPECT_LT(kept, 1000);
    // The stored field is in milliseconds, the getter in seconds: 40 reads as 0.04.
    EXPECT_EQ(sfx->get_position(), kept / 1000);

    sfx->resume();
    ASSERT_TRUE(sfx->get_playing());
    EXPECT_GE(sfx->_channel->position(), kept) << "continues from where it stopped";
    EXPECT_EQ(sfx->_position, 0);

    // Resuming while playing changes nothing: one playback, listed once.
    auto channel = sfx->_channel;
    sfx->resume();
    EXPECT_EQ(sfx->_channel, channel);
    EXPECT_EQ(listed("", *sfx), 1u);
    EXPECT_NEAR(sfx->get_length(), 1.0, 0.01);
}

TEST_F(SfxTest, SourcesAndEffectsWithoutSound) {
    try {
        Sfx::create(std::shared_ptr<platform::media::Sound>());
        // FAIL() returns from the test by default instead of throwing, so the handler below does
        // not swallow it.
        FAIL() << "expected an error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid source Sound.");
    }

    // Effects made from sounds of the same url share the first one's sound.
    auto a = Sfx::create(sound);
    auto b = Sfx::create(std::make_shared<platform::media::Sound>(silentWav(), "sfx/blip.wav"));
    EXPECT_EQ(b->_sound, sound);

    // Sounds without a url are not taken for one another.
    auto first = std::make_shared<platform::media::Sound>(silentWav(), "");
    auto second = std::make_shared<platform::media::Sound>(silentWav(), "");
    EXPECT_EQ(Sfx::create(first)->_sound, first);
    EXPECT_EQ(Sfx::create(second)->_sound, second);

    // An id the asset library does not hold gives an effect without a sound.
    auto unknown = Sfx::create(std::string("sfx/no-such-sound.wav"));
    EXPECT_EQ(unknown->_sound, nullptr);
    // Checked before the indexing below, which would itself insert a null entry and hide a missing
    // one.
    ASSERT_EQ(Sfx::_sounds.count("sfx/no-such-sound.wav"), 1u);
    EXPECT_EQ(Sfx::_sounds["sfx/no-such-sound.wav"], nullptr);
    unknown->play();
    EXPECT_FALSE(unknown->get_playing());

    // An effect whose sound is missing does nothing harmful.
    Sfx::_sounds.clear();
    auto none = Sfx::create(sound);
    // Clears the sound on an existing effect, so the calls below meet a null that did not come
    // from a failed lookup.
    none->_sound = nullptr;
    none->play();
    EXPECT_FALSE(none->get_playing());
    none->resume();
    EXPECT_FALSE(none->get_playing());
    EXPECT_EQ(none->get_length(), 0);
    EXPECT_FALSE(none->stop());
}

}  // namespace
