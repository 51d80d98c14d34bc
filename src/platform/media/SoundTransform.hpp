#pragma once
// Volume and pan of a playing sound.

namespace platform::media {

/// volume 0..1 (values above 1 play at full volume, below 0 are silent); pan -1 (left) .. 1.
struct SoundTransform {
    double volume = 1;
    double pan = 0;
    SoundTransform() = default;
    SoundTransform(double v, double p) : volume(v), pan(p) {}
};

}  // namespace platform::media
