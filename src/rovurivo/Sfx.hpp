#pragma once
// One sound effect: a platform sound with the effect's own volume, pan and type name. It plays
// once or looping, stops and resumes where it stopped, and calls `complete` after every
// completion. Effects of one type share a volume factor and a pan offset; every effect is also
// scaled by `ZAZ::volume` and offset by `ZAZ::get_pan()`. Playing effects are listed per type so
// that changes of the type's or the engine-wide settings reach them at once.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/events/EventDispatcher.hpp"
#include "platform/media/Sound.hpp"
#include "platform/media/SoundChannel.hpp"
#include "platform/media/SoundTransform.hpp"

namespace rovurivo {

class Sfx : public std::enable_shared_from_this<Sfx> {
public:
    using SoundPtr = std::shared_ptr<platform::media::Sound>;
    using ChannelPtr = std::shared_ptr<platform::media::SoundChannel>;
    using TransformPtr = std::shared_ptr<platform::media::SoundTransform>;
    // An asset id or a platform sound.
    using Source = std::variant<std::string, SoundPtr>;

    // A null sound source raises "Invalid source Sound.".
    static std::shared_ptr<Sfx> create(const Source& source, std::function<void()> complete = nullptr);
    Sfx(const Source& source, std::function<void()> complete = nullptr);
    ~Sfx();
    Sfx(const Sfx&) = delete;
    Sfx& operator=(const Sfx&) = delete;

    // Called after every completion, also of each round of a looping effect.
    std::function<void()> complete;

    void play(double volume = 1, double pan = 0, bool loop = false);
    void loop(double vol = 1, double pan = 0);
    // True when a playback was stopped; the position is kept for `resume`.
    bool stop();
    // Continues from where `stop` left the playback. Does nothing while playing or without a
    // sound.
    void resume();

    double get_volume() const { return _volume; }
    double set_volume(double value);
    double get_pan() const { return _pan; }
    double set_pan(double value);
    const std::string& get_type() const { return _type; }
    const std::string& set_type(const std::string& value);
    bool get_playing() const { return _channel != nullptr; }
    // Seconds into the playback.
    double get_position() const;
    // The sound's length in seconds; 0 without a sound.
    double get_length() const;

    // The type's volume factor times `ZAZ::volume`, and the type's pan offset plus `ZAZ` pan.
    static double getVolume(const std::string& type);
    static double getPan(const std::string& type);
    static void setVolume(const std::string& type, double volume);
    static void setPan(const std::string& type, double pan);
    // Re-applies every playing effect's pan (updatePan) or volume after an engine-wide change.
    static void onGlobalUpdated(bool updatePan);

    static std::unordered_map<std::string, SoundPtr> _sounds;
    // Sorted by type name, so engine-wide updates reach the types in a fixed order.
    static std::map<std::string, std::vector<std::shared_ptr<Sfx>>> _typePlaying;
    static std::unordered_map<std::string, TransformPtr> _typeTransforms;

    // Empties the class-wide maps.
    static void initStatics();

    std::string _type;
    double _volume = 1;
    double _pan = 0;
    double _filteredVol = 0;
    double _filteredPan = 0;
    SoundPtr _sound;
    ChannelPtr _channel;
    TransformPtr _transform;
    double _position = 0;  // milliseconds
    bool _looping = false;

private:
    void onComplete();
    void addPlaying();
    void removePlaying();
    // Starts a playback of the sound at startMs with the effect's transform; lists it.
    void startChannel(double startMs);
    double filteredVolume(double volume) const;
    double filteredPan(double pan) const;

    platform::events::ListenerId _completeListener = 0;
};

}  // namespace rovurivo
