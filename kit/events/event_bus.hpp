#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kit {

template <class E>
class EventListener;

// The one bus of the process, typed by the event record. Delivery is synchronous and in the
// order listeners registered. A handler may broadcast, listen or stop listening: each broadcast
// walks a snapshot of the listeners, skips those removed meanwhile and does not reach those
// added meanwhile.
class EventBus {
public:
    using ListenerId = std::uint64_t;

    // Listening twice with the same listener keeps one registration.
    template <class E>
    static void listen(EventListener<E>* listener);
    template <class E>
    static void stopListening(EventListener<E>* listener);
    // A function listener; stop it with the id it returns.
    template <class E>
    static ListenerId listen(std::function<void(const E&)> fn);
    template <class E>
    static void stopListening(ListenerId id);

    template <class E>
    static void broadcast(const E& event);

    template <class E>
    static std::size_t listenerCount();
    // Drops every listener of every type (tests, shutdown).
    static void clear();

private:
    struct EntryBase {
        ListenerId id = 0;
        const void* identity = nullptr;  // the listener object, for stopListening by pointer
        bool removed = false;
        virtual ~EntryBase() = default;
    };
    template <class E>
    struct Entry : EntryBase {
        std::function<void(const E&)> fn;
    };
    using Channel = std::vector<std::shared_ptr<EntryBase>>;

    static std::unordered_map<std::type_index, Channel>& channels();
    static Channel& channel(std::type_index type);
    static ListenerId nextId();
    static void add(std::type_index type, std::shared_ptr<EntryBase> entry);
    static void remove(std::type_index type, const void* identity, ListenerId id);
    static std::vector<std::shared_ptr<EntryBase>> snapshot(std::type_index type);
};

// Implemented by anything that wants events of type E; components start listening in onEnable
// and stop in onDisable. A listener that goes away while still registered takes itself off, so
// the bus never calls into a dead object.
template <class E>
class EventListener {
public:
    EventListener() = default;
    // A copy is a new listener: it is not registered.
    EventListener(const EventListener&) {}
    EventListener& operator=(const EventListener&) { return *this; }
    virtual ~EventListener() { EventBus::stopListening<E>(this); }
    virtual void onEvent(const E& event) = 0;
};

template <class E>
void EventBus::listen(EventListener<E>* listener) {
    if (!listener)
        return;
    auto entry = std::make_shared<Entry<E>>();
    entry->identity = listener;
    entry->fn = [listener](const E& e) { listener->onEvent(e); };
    add(std::type_index(typeid(E)), std::move(entry));
}

template <class E>
void EventBus::stopListening(EventListener<E>* listener) {
    if (listener)
        remove(std::type_index(typeid(E)), listener, 0);
}

template <class E>
EventBus::ListenerId EventBus::listen(std::function<void(const E&)> fn) {
    auto entry = std::make_shared<Entry<E>>();
    entry->fn = std::move(fn);
    const ListenerId id = nextId();
    entry->id = id;
    add(std::type_index(typeid(E)), std::move(entry));
    return id;
}

template <class E>
void EventBus::stopListening(ListenerId id) {
    if (id != 0)
        remove(std::type_index(typeid(E)), nullptr, id);
}

template <class E>
void EventBus::broadcast(const E& event) {
    for (const auto& base : snapshot(std::type_index(typeid(E)))) {
        if (base->removed)
            continue;
        // Held by the snapshot, so a handler that stops listening cannot free it under us.
        static_cast<Entry<E>&>(*base).fn(event);
    }
}

template <class E>
std::size_t EventBus::listenerCount() {
    return channel(std::type_index(typeid(E))).size();
}

}  // namespace kit
