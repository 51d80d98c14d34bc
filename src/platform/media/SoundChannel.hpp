#pragma once
// One playing of a sound. "soundComplete" is dispatched on the main thread (from the frame
// loop, or deliverFinished) when the sound ends by itself; stop() ends it without the event.

#include <cstdint>
#include <memory>

#include "platform/events/EventDispatcher.hpp"
#include "platform/media/SoundTransform.hpp"

struct Mix_Chunk;

namespace platform::media {

class Sound;

/// A sound playing on one mixer channel.
class SoundChannel : public events::EventDispatcher, public std::enable_shared_from_this<SoundChannel> {
public:
    SoundChannel(std::shared_ptr<Sound> sound, int channel, Mix_Chunk* offsetChunk, double startMs,
                 int loops, const SoundTransform& transform);
    ~SoundChannel() override;

    // Milliseconds into the sound.
    double position() const;
    void stop();
    bool playing() const noexcept { return _playing; }
    SoundTransform soundTransform() const { return _transform; }
    // Applies at once to the playing sound.
    void setSoundTransform(const SoundTransform& transform);

    // Dispatches "soundComplete" for every channel that ended since the last call. Runs on the
    // main thread; the application calls it every frame.
    static void deliverFinished();
    // Registers a started channel (internal to Sound::play).
    static void track(const std::shared_ptr<SoundChannel>& channel);

private:
    void apply();
    void markEnded();

    std::shared_ptr<Sound> _sound;
    int _channel;
    Mix_Chunk* _offsetChunk;  // a view into the sound's data when started at an offset
    double _startMs;
    int _loops;
    SoundTransform _transform;
    std::uint64_t _startTicks;
    bool _playing = true;
    double _endPosition = 0;
};

}  // namespace platform::media
