// A decoded sound: its length and play, which starts a channel.

#include "platform/media/Sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/media/Audio.hpp"
#include "platform/media/SoundChannel.hpp"

namespace platform::media {

// Decodes the bytes on first need and keeps the chunk for later calls; length() and play() both
// get it from chunk(). The SoundChannel that play() returns shares ownership of the sound, so the
// samples outlive the playing.
Sound::Sound(std::vector<std::uint8_t> bytes, std::string soundUrl) : url(std::move(soundUrl)), _bytes(std::move(bytes)) {}

Sound::~Sound() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

Mix_Chunk* Sound::chunk() {
    // A failed decode is final, but a device that did not open leaves no mark here, so a later
    // call asks again.
    if (_chunk || _decodeFailed) return _chunk;
    if (!Audio::open()) return nullptr;
    if (_bytes.empty() || _bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        _decodeFailed = true;
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    _chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!_chunk) _decodeFailed = true;
    return _chunk;
}

double Sound::length() {
    Mix_Chunk* c = chunk();
    const double frame = double(Audio::frequency()) * Audio::channels() * Audio::bytesPerSample();
    if (!c || frame <= 0) return 0;
    // At 44100 Hz with 2 channels of 2 bytes, a second is 176400 bytes, so 88200 bytes give 500
    // ms.
    return c->alen / frame * 1000.0;
}

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops, const SoundTransform& transform) {
    Mix_Chunk* c = chunk();
    if (!c) return nullptr;
    SoundChannel::deliverFinished();  // frees channels that ended before this call is placed
    Mix_Chunk* playChunk = c;
    Mix_Chunk* offsetChunk = nullptr;
    if (startTime > 0) {
        const std::uint64_t frameBytes = std::uint64_t(Audio::channels()) * std::uint64_t(Audio::bytesPerSample());
        const double frames = startTime / 1000.0 * Audio::frequency();
        if (!(frames < double(c->alen) / double(frameBytes))) return nullptr;  // at or past the end
        // Dropping the fraction before multiplying keeps the offset on a frame boundary: 441.4
        // frames of 4 bytes start at byte 1764.
        const std::uint64_t off = static_cast<std::uint64_t>(frames) * frameBytes;
        // This chunk points into the decoded samples without copying them.
        offsetChunk = Mix_QuickLoad_RAW(c->abuf + off, static_cast<Uint32>(c->alen - off));
        if (!offsetChunk) return nullptr;
        playChunk = offsetChunk;
    } else {
        startTime = 0;
    }
    const int mixLoops = loops < 0 ? -1 : loops;
    const int ch = Mix_PlayChannel(-1, playChunk, mixLoops);
    if (ch < 0) {
        // No SoundChannel owns the view yet, so it is freed here.
        if (offsetChunk) Mix_FreeChunk(offsetChunk);
        return nullptr;
    }
    auto channel = std::make_shared<SoundChannel>(shared_from_this(), ch, offsetChunk, startTime, loops, transform);
    SoundChannel::track(channel);
    return channel;
}

}  // namespace platform::media
