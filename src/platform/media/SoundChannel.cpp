// A playing sound: its volume and pan, its position, stop, and its completion delivered on the
// main thread.

#include "platform/media/SoundChannel.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/media/Audio.hpp"
#include "platform/media/Sound.hpp"

namespace platform::media {

namespace {
// Mixer channels that ended, pushed by the mixer's thread and read on the main thread.
std::mutex g_lock;
std::vector<int> g_finished;
// The channel object playing on each mixer channel; held strongly while it plays.
std::map<int, std::shared_ptr<SoundChannel>>& owners() {
    static std::map<int, std::shared_ptr<SoundChannel>> m;
    return m;
}
}  // namespace

void channelFinishedFromMixer(int channel) {
    std::lock_guard<std::mutex> g(g_lock);
    g_finished.push_back(channel);
}

SoundChannel::SoundChannel(std::shared_ptr<Sound> sound, int channel, Mix_Chunk* offsetChunk, double startMs,
                           int loops, const SoundTransform& transform)
    : _sound(std::move(sound)), _channel(channel), _offsetChunk(offsetChunk), _startMs(startMs), _loops(loops),
      _transform(transform), _startTicks(SDL_GetTicks64()) {
    apply();
}

SoundChannel::~SoundChannel() {
    if (_offsetChunk) Mix_FreeChunk(_offsetChunk);
}

void SoundChannel::track(const std::shared_ptr<SoundChannel>& channel) {
    auto& o = owners();
    auto it = o.find(channel->_channel);
    // A previous owner still marked playing on this mixer channel has ended unseen.
    if (it != o.end() && it->second != channel && it->second->_playing) {
        auto old = it->second;
        old->markEnded();
        o[channel->_channel] = channel;
        events::Event e(events::Event::SOUND_COMPLETE);
        old->dispatchEvent(e);
        return;
    }
    o[channel->_channel] = channel;
}

double SoundChannel::position() const {
    if (!_playing) return _endPosition;
    const double len = _sound->length();
    double p = _startMs + static_cast<double>(SDL_GetTicks64() - _startTicks);
    if (len > 0) {
        if (_loops != 0 && p >= len) {
            const double span = len - _startMs;
            p = span > 0 ? _startMs + std::fmod(p - _startMs, span) : _startMs;
        } else {
            p = std::min(p, len);
        }
    }
    return p;
}

void SoundChannel::markEnded() {
    _endPosition = _sound->length();
    _playing = false;
}

void SoundChannel::stop() {
    if (!_playing) return;
    _endPosition = position();
    _playing = false;
    auto& o = owners();
    auto it = o.find(_channel);
    std::shared_ptr<SoundChannel> self;  // keeps this alive until the end of the call
    if (it != o.end() && it->second.get() == this) {
        self = it->second;
        o.erase(it);
        Mix_HaltChannel(_channel);  // queues the channel as finished; no owner claims it
    }
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    _transform = transform;
    if (_playing) apply();
}

void SoundChannel::apply() {
    // The mixer's volume is 0..128; louder than full is played at full.
    const double v = std::clamp(std::isnan(_transform.volume) ? 0.0 : _transform.volume, 0.0, 1.0);
    Mix_Volume(_channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
    const double p = std::clamp(std::isnan(_transform.pan) ? 0.0 : _transform.pan, -1.0, 1.0);
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + p)));
    Mix_SetPanning(_channel, left, right);
}

void SoundChannel::deliverFinished() {
    std::vector<int> done;
    {
        std::lock_guard<std::mutex> g(g_lock);
        done.swap(g_finished);
    }
    auto& o = owners();
    for (int ch : done) {
        auto it = o.find(ch);
        if (it == o.end()) continue;  // stopped, or already handled
        if (Mix_Playing(ch)) continue;  // a newer sound plays there now
        auto channel = it->second;
        o.erase(it);
        channel->markEnded();
        events::Event e(events::Event::SOUND_COMPLETE);
        channel->dispatchEvent(e);
    }
}

}  // namespace platform::media
