// Sound effects: play, loop, stop and resume, volume and pan of each effect and of its type,
// the effects now playing, and their members by name.

#include "rovurivo/Sfx.hpp"

#include <algorithm>
#include <stdexcept>

#include "rovurivo/ZAZ.hpp"
#include "rovurivo/assets/AssetLoader.hpp"
#include "rovurivo/math/MathUtil.hpp"

namespace rovurivo {

using platform::events::Event;
using platform::media::SoundTransform;

std::unordered_map<std::string, Sfx::SoundPtr> Sfx::_sounds;
std::map<std::string, std::vector<std::shared_ptr<Sfx>>> Sfx::_typePlaying;
std::unordered_map<std::string, Sfx::TransformPtr> Sfx::_typeTransforms;

namespace {

// The engine-wide settings every effect is scaled and offset by.
double engineVolume() { return ZAZ::volume; }
double enginePan() { return ZAZ::get_pan(); }

double clampPan(double pan) { return math::MathUtil::clamp(pan, -1, 1); }

}  // namespace

void Sfx::initStatics() {
    _sounds.clear();
    _typePlaying.clear();
    _typeTransforms.clear();
}

std::shared_ptr<Sfx> Sfx::create(const Source& source, std::function<void()> onDone) {
    return std::make_shared<Sfx>(source, std::move(onDone));
}

Sfx::Sfx(const Source& source, std::function<void()> onDone) {
    _transform = std::make_shared<SoundTransform>();
    _volume = 1;
    _pan = 0;
    _position = 0;
    _type = "";
    if (const auto* id = std::get_if<std::string>(&source)) {
        // An id the asset library cannot give leaves the effect without a sound, as a sound
        // without audio data does; the null is kept under the id as well.
        try {
            _sound = assets::AssetLoader::getSound(*id);
        } catch (const std::exception&) {
            _sound = nullptr;
        }
        _sounds[*id] = _sound;
    } else {
        const SoundPtr& sound = std::get<SoundPtr>(source);
        if (!sound) throw std::invalid_argument("Invalid source Sound.");
        // A platform sound is known by its url: effects made from the same sound share the
        // first one's sound object. A sound without a url has nothing to be known by: it is
        // played as given and shared with no other.
        if (sound->url.empty()) {
            _sound = sound;
        } else if (auto it = _sounds.find(sound->url); it != _sounds.end() && it->second) {
            _sound = it->second;
        } else {
            _sound = sound;
            _sounds[sound->url] = sound;
        }
    }
    complete = std::move(onDone);
}

Sfx::~Sfx() {
    if (_channel) {
        _channel->removeEventListener(Event::SOUND_COMPLETE, _completeListener);
        _channel->stop();
    }
}

double Sfx::filteredVolume(double volume) const { return std::max(0.0, getVolume(_type) * volume); }
double Sfx::filteredPan(double pan) const { return clampPan(getPan(_type) + pan); }

void Sfx::startChannel(double startMs) {
    // Every playback is one pass: a looping effect starts its next pass itself when the
    // platform reports the end of this one, so each pass ends in a completion (and a call of
    // `complete`) and picks up the type and engine-wide settings of that moment.
    _channel = _sound->play(startMs, 0, *_transform);
    if (!_channel) return;
    addPlaying();
    _completeListener = _channel->addEventListener(Event::SOUND_COMPLETE, [this](Event&) { onComplete(); });
}

void Sfx::play(double volume, double pan, bool loop) {
    if (!_sound) return;
    if (_channel) stop();
    _pan = clampPan(pan);
    _volume = volume < 0 ? 0 : volume;
    _filteredPan = filteredPan(_pan);
    _filteredVol = filteredVolume(_volume);
    _transform->pan = _filteredPan;
    _transform->volume = _filteredVol;
    _looping = loop;
    startChannel(0);
    _position = 0;
}

void Sfx::loop(double vol, double pan) { play(vol, pan, true); }

bool Sfx::stop() {
    if (!_channel) return false;
    const ChannelPtr channel = _channel;  // alive until the end, even inside its own dispatch
    removePlaying();
    _position = channel->position();
    channel->removeEventListener(Event::SOUND_COMPLETE, _completeListener);
    _completeListener = 0;
    channel->stop();
    _channel = nullptr;
    return true;
}

void Sfx::resume() {
    // While playing, a second playback would escape the effect's control and list it twice;
    // without a sound there is nothing to continue.
    if (!_sound || _channel) return;
    startChannel(_position);
    _position = 0;
}

void Sfx::onComplete() {
    // The finished channel and this effect stay alive for the rest of the call, even when the
    // effect leaves its type's list and the channel is replaced.
    const ChannelPtr finished = _channel;
    const auto self = weak_from_this().lock();
    if (_looping)
        loop(_volume, _pan);
    else
        stop();
    _position = 0;
    if (complete) {
        const auto callback = complete;
        callback();
    }
}

double Sfx::set_volume(double value) {
    if (value < 0) value = 0;
    if (!_channel) return value;
    _volume = value;
    const double filtered = filteredVolume(_volume);
    if (filtered != _filteredVol) {
        _transform->volume = filtered;
        _filteredVol = filtered;
        _channel->setSoundTransform(*_transform);
    }
    return _volume;
}

double Sfx::set_pan(double value) {
    value = clampPan(value);
    if (!_channel) return value;
    const double filtered = filteredPan(value);
    if (filtered == _filteredPan) return value;
    _pan = value;
    _transform->pan = filtered;
    _filteredPan = filtered;
    _channel->setSoundTransform(*_transform);
    return _pan;
}

const std::string& Sfx::set_type(const std::string& value) {
    if (value == _type) return _type;
    if (_channel) {
        removePlaying();
        _type = value;
        addPlaying();
        set_pan(get_pan());
        set_volume(get_volume());
    } else {
        _type = value;
    }
    return _type;
}

double Sfx::get_position() const { return (_channel ? _channel->position() : _position) / 1000; }

double Sfx::get_length() const { return _sound ? _sound->length() / 1000 : 0; }

void Sfx::addPlaying() { _typePlaying[_type].push_back(shared_from_this()); }

void Sfx::removePlaying() {
    auto it = _typePlaying.find(_type);
    if (it == _typePlaying.end()) return;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(), [this](const auto& s) { return s.get() == this; });
    if (found != list.end()) list.erase(found);
}

double Sfx::getVolume(const std::string& type) {
    auto it = _typeTransforms.find(type);
    const double factor = it != _typeTransforms.end() && it->second ? it->second->volume : 1;
    return engineVolume() * factor;
}

double Sfx::getPan(const std::string& type) {
    auto it = _typeTransforms.find(type);
    const double offset = it != _typeTransforms.end() && it->second ? it->second->pan : 0;
    return enginePan() + offset;
}

namespace {
// The type's transform, made with the platform defaults when missing.
SoundTransform& typeTransform(const std::string& type) {
    auto& t = Sfx::_typeTransforms[type];
    if (!t) t = std::make_shared<SoundTransform>();
    return *t;
}
// A copy of the type's playing list: re-applying a setting may not change the list, but the
// walk must stay valid whatever the effects do.
std::vector<std::shared_ptr<Sfx>> playingOf(const std::string& type) {
    auto it = Sfx::_typePlaying.find(type);
    return it == Sfx::_typePlaying.end() ? std::vector<std::shared_ptr<Sfx>>{} : it->second;
}
}  // namespace

void Sfx::setVolume(const std::string& type, double volume) {
    typeTransform(type).volume = volume < 0 ? 0 : volume;
    for (const auto& sfx : playingOf(type)) sfx->set_volume(sfx->get_volume());
}

void Sfx::setPan(const std::string& type, double pan) {
    typeTransform(type).pan = clampPan(pan);
    for (const auto& sfx : playingOf(type)) sfx->set_pan(sfx->get_pan());
}

void Sfx::onGlobalUpdated(bool updatePan) {
    std::vector<std::string> types;
    for (const auto& entry : _typePlaying) types.push_back(entry.first);
    for (const auto& type : types)
        for (const auto& sfx : playingOf(type)) {
            if (updatePan)
                sfx->set_pan(sfx->get_pan());
            else
                sfx->set_volume(sfx->get_volume());
        }
}

}  // namespace rovurivo
