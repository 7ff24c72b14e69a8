#include "kit/events/event_bus.hpp"

namespace kit {

std::unordered_map<std::type_index, EventBus::Channel>& EventBus::channels() {
    // Never freed: listeners with static lifetime stop listening from their destructors, which
    // may run after every other static is gone.
    static auto* all = new std::unordered_map<std::type_index, EventBus::Channel>();
    return *all;
}

EventBus::Channel& EventBus::channel(std::type_index type) {
    return channels()[type];
}

EventBus::ListenerId EventBus::nextId() {
    static ListenerId next = 0;
    return ++next;
}

void EventBus::add(std::type_index type, std::shared_ptr<EntryBase> entry) {
    Channel& c = channel(type);
    if (entry->identity) {
        for (const auto& e : c) {
            if (e->identity == entry->identity)
                return;
        }
    }
    c.push_back(std::move(entry));
}

void EventBus::remove(std::type_index type, const void* identity, ListenerId id) {
    Channel& c = channel(type);
    for (auto it = c.begin(); it != c.end(); ++it) {
        if ((identity && (*it)->identity == identity) || (id != 0 && (*it)->id == id)) {
            (*it)->removed = true;
            c.erase(it);
            return;
        }
    }
}

std::vector<std::shared_ptr<EventBus::EntryBase>> EventBus::snapshot(std::type_index type) {
    return channel(type);
}

void EventBus::clear() {
    // Marked first, so a broadcast in progress skips what was dropped.
    for (auto& [type, c] : channels()) {
        for (auto& e : c)
            e->removed = true;
        c.clear();
    }
}

}  // namespace kit
