// Listeners by event type and their dispatch by priority, then by registration order.

#include "platform/events/EventDispatcher.hpp"

#include <atomic>

#include "platform/ScratchVectors.hpp"

namespace platform::events {

namespace {
std::atomic<ListenerId> g_nextId{1};
}  // namespace


ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                             bool useCapture, int priority, bool useWeakReference) {
    const ListenerId id = g_nextId++;
    auto& list = _listeners[type];
    auto entry = std::make_shared<Entry>(Entry{id, priority, std::move(listener)});
    // After every listener of the same or a higher priority: equal priorities keep their
    // order of registration.
    auto pos = list.begin();
    while (pos != list.end() && (*pos)->priority >= priority) ++pos;
    list.insert(pos, std::move(entry));
    return id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
    auto it = _listeners.find(type);
    if (it == _listeners.end()) return;
    auto& list = it->second;
    for (auto e = list.begin(); e != list.end(); ++e) {
        if ((*e)->id == id) {
            (*e)->removed = true;
            list.erase(e);
            break;
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = _listeners.find(type);
    return it != _listeners.end() && !it->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    event.currentTarget = this;
    auto it = _listeners.find(event.type());
    if (it == _listeners.end() || it->second.empty()) return true;
    // A snapshot keeps each entry alive while its listener runs, whatever the listeners do to
    // the list (or to this dispatcher's lifetime of entries).
    // Entries never change their listener once made, so calling it through the entry the
    // snapshot holds is safe even when the listener removes itself.
    static ScratchVectors<std::shared_ptr<Entry>> snapshots;  // dispatch runs on the event thread
    auto snapshot = snapshots.lease();
    snapshot->assign(it->second.begin(), it->second.end());
    for (const auto& e : *snapshot) {
        if (e->removed) continue;
        e->fn(event);
    }
    return true;
}

}  // namespace platform::events
