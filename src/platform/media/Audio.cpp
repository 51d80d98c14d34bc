// The audio device: opened on first use (a failed open is not tried again), its format, close.

#include "platform/media/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::media {

namespace {
enum class State { Closed, Open, Failed };
State g_state = State::Closed;
int g_freq = 0;
int g_channels = 0;
int g_bytes = 2;
}  // namespace

// Defined with the channels: queues a finished mixer channel for the main thread.
void channelFinishedFromMixer(int channel);

bool Audio::open() {
    if (g_state == State::Open) return true;
    if (g_state == State::Failed) return false;
    g_state = State::Failed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&g_freq, &format, &g_channels);
    g_bytes = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(32);
    Mix_ChannelFinished(&channelFinishedFromMixer);
    g_state = State::Open;
    return true;
}

bool Audio::available() { return open(); }

void Audio::close() {
    if (g_state == State::Open) {
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_state = State::Closed;
}

int Audio::frequency() { return g_freq; }
int Audio::channels() { return g_channels; }
int Audio::bytesPerSample() { return g_bytes; }

}  // namespace platform::media
