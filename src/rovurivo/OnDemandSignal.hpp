#pragma once
// A Signal0 made on first use: it holds one pointer until a callback is bound or the signal is
// asked for, and then behaves as the signal it makes. For signals that every object of a kind
// has and few objects use (an entity's preUpdate and postUpdate): the objects stay small, and
// invoking one that was never used costs one test of the pointer.

#include <memory>

#include "rovurivo/Signal.hpp"

namespace rovurivo {

class OnDemandSignal0 {
public:
    using Callback = Signal0::Callback;

    OnDemandSignal0() = default;
    OnDemandSignal0(const OnDemandSignal0&) = delete;
    OnDemandSignal0& operator=(const OnDemandSignal0&) = delete;

    // The signal itself, made when it is first asked for; it stays where it is from then on.
    Signal0& signal() {
        if (!_signal) _signal = std::make_unique<Signal0>();
        return *_signal;
    }
    operator Signal0&() { return signal(); }  // NOLINT: stands for the signal wherever one is asked

    Callback bind(Callback callback) { return signal().bind(std::move(callback)); }
    void remove(const Callback& callback) {
        if (_signal) _signal->remove(callback);
    }
    void clear() {
        if (_signal) _signal->clear();
    }
    bool exists(const Callback& callback) const { return _signal && _signal->exists(callback); }
    void invoke() {
        if (_signal) _signal->invoke();
    }

private:
    std::unique_ptr<Signal0> _signal;
};

}  // namespace rovurivo
