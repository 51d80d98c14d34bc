#pragma once
// Listener lists by event type. Listeners run in descending priority, then in the order they
// were added. A listener added during a dispatch waits for the next one; a listener removed
// during a dispatch is not called afterwards, even in the dispatch under way.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.hpp"

namespace platform::events {

using Listener = std::function<void(Event&)>;
// Identifies one added listener, for removal; 0 is never handed out.
using ListenerId = std::uint64_t;

/// Something events are dispatched on.
class EventDispatcher {
public:
    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // `useCapture` and `useWeakReference` are accepted for the callers' sake; events are
    // delivered to their target only, and the dispatcher keeps the listener it is given.
    ListenerId addEventListener(const std::string& type, Listener listener, bool useCapture = false,
                                int priority = 0, bool useWeakReference = false);
    // Removes one listener; an unknown id or type is ignored.
    void removeEventListener(const std::string& type, ListenerId id);
    bool hasEventListener(const std::string& type) const;
    // Calls the type's listeners with `event` (target set to this). Returns true.
    bool dispatchEvent(Event& event);

private:
    struct Entry {
        ListenerId id;
        int priority;
        Listener fn;
        bool removed = false;
    };
    std::map<std::string, std::vector<std::shared_ptr<Entry>>> _listeners;
};

// Downcast of an event to the kind a listener expects; throws std::bad_cast on a mismatch.
template <class E>
E& as(Event& e) {
    return dynamic_cast<E&>(e);
}

}  // namespace platform::events
