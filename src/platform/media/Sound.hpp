#pragma once
// A sound's encoded data (WAV or OGG), decoded when it first plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/SoundTransform.hpp"

struct Mix_Chunk;

namespace platform::media {

class SoundChannel;

/// One sound. Made by the asset library; shared by the channels that play it.
class Sound : public std::enable_shared_from_this<Sound> {
public:
    Sound(std::vector<std::uint8_t> bytes, std::string url);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Plays from `startTime` ms; `loops` -1 repeats without end, n > 0 plays n more times, 0
    // once. Null when no channel can play it: no audio device, no free channel, data that does
    // not decode, or a start at or past the end.
    std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                       const SoundTransform& transform = SoundTransform());
    // Duration in ms (0 when the data cannot be decoded or no device is open).
    double length();
    // The asset id it came from.
    const std::string url;

    // The decoded chunk, or null.
    Mix_Chunk* chunk();

private:
    std::vector<std::uint8_t> _bytes;
    Mix_Chunk* _chunk = nullptr;
    bool _decodeFailed = false;
};

}  // namespace platform::media
