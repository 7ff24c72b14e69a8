/*
 * Pins down the delivery rules of EventBus: listeners are called per event type in the order they
 * registered, and a handler may change the registrations or broadcast again in the middle of a
 * delivery. The Ping tests use Recorder objects that append their name and the value to a log, so
 * one comparison shows both who was called and in what order. The bus is reached through static
 * calls, so registrations are shared across the process rather than owned by a test, and both
 * fixtures pass on test::resetProcessState.
 */
#include "kit/events/event_bus.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "kit/events/engine_event.hpp"
#include "kit/events/game_event.hpp"
#include "kit/events/points_event.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

struct Ping {
    int value = 0;
};

// The entry is logged before onPing runs, so a listener's own delivery is on record even when the
// callback removes it or clears the bus. The log is borrowed and must outlive the recorder.
struct Recorder : EventListener<Ping> {
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void onEvent(const Ping& e) override {
        log->push_back(name + ":" + std::to_string(e.value));
        if (onPing)
            onPing(e);
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void(const Ping&)> onPing;
};

class EventBusTest : public ::testing::Test {
protected:
    engine::test::ProcessStateGuard processState_{&test::resetProcessState};
    std::vector<std::string> log;
};

TEST_F(EventBusTest, DeliversInRegistrationOrderAndOnlyToItsType) {
    Recorder a("a", &log), b("b", &log), c("c", &log);
    // Registered as b, a, c, unlike the order of construction, so the log shows that registration
    // decides.
    EventBus::listen<Ping>(&b);
    EventBus::listen<Ping>(&a);
    EventBus::listen<Ping>(&c);
    EventBus::listen<Ping>(&a);  // a second listen keeps the first place
    int games = 0;
    // Adds 1 only for a GameEvent named Save, so the count must still be 0 after the Ping.
    EventBus::listen<GameEvent>([&](const GameEvent& e) { games += e.name == "Save"; });

    EventBus::broadcast(Ping{1});
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:1", "c:1"}));
    EXPECT_EQ(games, 0);
    GameEvent::trigger("Save");
    EXPECT_EQ(games, 1);

    EventBus::stopListening<Ping>(&a);
    log.clear();
    EventBus::broadcast(Ping{2});
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "c:2"}));
}

TEST_F(EventBusTest, AHandlerMayBroadcastAgain) {
    // A toggle that answers with Pause or UnPause while the toggle is still being delivered.
    std::vector<EngineEventType> seen;
    bool paused = false;
    EventBus::listen<EngineEvent>([&](const EngineEvent& e) {
        seen.push_back(e.type);
        if (e.type == EngineEventType::TogglePause)
            EngineEvent::trigger(paused ? EngineEventType::UnPause : EngineEventType::Pause);
        else if (e.type == EngineEventType::Pause)
            paused = true;
        else if (e.type == EngineEventType::UnPause)
            paused = false;
    });
    std::vector<EngineEventType> second;
    EventBus::listen<EngineEvent>([&](const EngineEvent& e) { second.push_back(e.type); });

    // On the first toggle paused is false, so the first listener triggers Pause, and that nested
    // call sets paused to true before it returns. The second toggle therefore picks UnPause, which
    // leaves paused false at the end.
    EngineEvent::trigger(EngineEventType::TogglePause);
    EngineEvent::trigger(EngineEventType::TogglePause);
    using T = EngineEventType;
    EXPECT_EQ(seen, (std::vector<T>{T::TogglePause, T::Pause, T::TogglePause, T::UnPause}));
    // The nested broadcast reached everyone before the outer one went on.
    EXPECT_EQ(second, (std::vector<T>{T::Pause, T::TogglePause, T::UnPause, T::TogglePause}));
    EXPECT_FALSE(paused);
}

TEST_F(EventBusTest, ChangesDuringDispatch) {
    struct Case {
        const char* name;
        // What "a" (first listener) does on the first ping.
        std::function<void(Recorder& self, Recorder& b, Recorder& late)> act;
        // The log entries expected from the two broadcasts. The act runs only during the first, so
        // the second shows its lasting effect on the registrations.
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const Case cases[] = {
        {"removing a later listener skips it at once",
         [](Recorder&, Recorder& b, Recorder&) { EventBus::stopListening<Ping>(&b); },
         {"a:1"},
         {"a:2"}},
        {"removing itself still reaches the rest",
         [](Recorder& self, Recorder&, Recorder&) { EventBus::stopListening<Ping>(&self); },
         {"a:1", "b:1"},
         {"b:2"}},
        {"a listener added meanwhile waits for the next broadcast",
         [](Recorder&, Recorder&, Recorder& late) { EventBus::listen<Ping>(&late); },
         {"a:1", "b:1"},
         {"a:2", "b:2", "late:2"}},
        {"removed and added back waits for the next broadcast",
         [](Recorder&, Recorder& b, Recorder&) {
             // The removal takes b out of the dispatch in progress, and listening again counts as
             // being added meanwhile, so b misses 1 and gets 2.
             EventBus::stopListening<Ping>(&b);
             EventBus::listen<Ping>(&b);
         },
         {"a:1"},
         {"a:2", "b:2"}},
        {"clearing the bus stops the dispatch",
         [](Recorder&, Recorder&, Recorder&) { EventBus::clear(); },
         {"a:1"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventBus::clear();
        std::vector<std::string> out;
        Recorder a("a", &out), b("b", &out), late("late", &out);
        // Limits the act to the first ping. Without it the row that removes b and adds it back
        // would do so again on the second ping, and the log would hold a:2 without b:2.
        bool done = false;
        a.onPing = [&](const Ping&) {
            if (!done) {
                done = true;
                c.act(a, b, late);
            }
        };
        EventBus::listen<Ping>(&a);
        EventBus::listen<Ping>(&b);
        EventBus::broadcast(Ping{1});
        EXPECT_EQ(out, c.first);
        out.clear();
        EventBus::broadcast(Ping{2});
        EXPECT_EQ(out, c.second);
    }
}

TEST_F(EventBusTest, AListenerThatGoesAwayStopsListening) {
    {
        Recorder gone("gone", &log);
        EventBus::listen<Ping>(&gone);
        Recorder copy = gone;  // a copy is not registered
        EXPECT_EQ(EventBus::listenerCount<Ping>(), 1u);
    }
    // Nothing was removed by hand: the end of the scope alone takes the recorder off the bus, so
    // the broadcast below has no pointer to a dead listener.
    EXPECT_EQ(EventBus::listenerCount<Ping>(), 0u);
    EventBus::broadcast(Ping{3});
    EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, FunctionListenersStopByTheirId) {
    std::vector<int> got;
    const auto first =
        EventBus::listen<PointsEvent>([&](const PointsEvent& e) { got.push_back(e.points); });
    // Pushes the negated points, so the sign tells which listener was called: 5 then -5 for the
    // first event, and only -7 once the first listener has stopped.
    const auto second =
        EventBus::listen<PointsEvent>([&](const PointsEvent& e) { got.push_back(-e.points); });
    EXPECT_NE(first, second);
    PointsEvent::trigger(PointsMethod::Add, 5);
    EventBus::stopListening<PointsEvent>(first);
    EventBus::stopListening<PointsEvent>(first);  // twice is harmless
    PointsEvent::trigger(PointsMethod::Set, 7);
    EXPECT_EQ(got, (std::vector<int>{5, -5, -7}));
    EXPECT_EQ(EventBus::listenerCount<PointsEvent>(), 1u);
}

// Components listen from onEnable and stop from onDisable, so a switched-off object hears
// nothing and a destroyed one is never called.
struct PingComponent : engine::Component, EventListener<Ping> {
    void onEnable() override { EventBus::listen<Ping>(this); }
    void onDisable() override { EventBus::stopListening<Ping>(this); }
    void onEvent(const Ping&) override { ++heard; }
    int heard = 0;
};

class EventBusComponentTest : public engine::test::EngineFixture {
protected:
    EventBusComponentTest() : EngineFixture(&test::resetProcessState) {}
};

TEST_F(EventBusComponentTest, ListensOnlyWhileEnabled) {
    auto* o = engine::GameObject::create("Listener");
    auto* c = o->addComponent<PingComponent>();
    EventBus::broadcast(Ping{});
    o->setActive(false);
    EventBus::broadcast(Ping{});
    o->setActive(true);
    EventBus::broadcast(Ping{});
    // The first and third broadcasts were heard, while the second came when the object was
    // inactive. The count is read before the destroy because c belongs to o.
    EXPECT_EQ(c->heard, 2);
    engine::GameObject::destroy(o);
    EventBus::broadcast(Ping{});
    EXPECT_EQ(EventBus::listenerCount<Ping>(), 0u);
}

}  // namespace
}  // namespace kit
