#pragma once
// A list of callbacks of one signature, called in the order they were added. `add` returns an
// id for `remove`. A callback removed during a call of the list is not called afterwards; one
// added during it waits for the next call.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform::events {

/// Callbacks taking `Args...` (the platform's application and gamepad events).
template <class... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    std::uint64_t add(Fn fn) {
        const std::uint64_t id = ++_nextId;
        _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn)}));
        return id;
    }
    void remove(std::uint64_t id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                _entries.erase(it);
                return;
            }
    }
    void removeAll() {
        for (auto& e : _entries) e->removed = true;
        _entries.clear();
    }
    bool empty() const noexcept { return _entries.empty(); }
    void dispatch(Args... args) {
        const auto snapshot = _entries;
        for (const auto& e : snapshot) {
            if (e->removed) continue;
            Fn fn = e->fn;
            fn(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        Fn fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    std::uint64_t _nextId = 0;
};

}  // namespace platform::events
