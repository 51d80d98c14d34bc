#pragma once
// The audio device. Opened on first need; when it cannot be opened (no device, SDL's dummy
// driver refusing, ...) sound is off for the run and nothing fails: sounds play no channel.

namespace platform::media {

/// The mixer's device.
class Audio {
public:
    // Opens the device once; true when sound can play.
    static bool open();
    static bool available();
    // Stops every channel and closes the device (the next open() tries again).
    static void close();
    // Output format once open.
    static int frequency();
    static int channels();
    static int bytesPerSample();
};

}  // namespace platform::media
