/*
 * Exercises pickable items, jump pads, killing zones and items that fly to a target. For touches,
 * zone() builds a trigger at the origin, figure() or body() builds a visitor to its left, and the
 * visitor is then placed on the trigger and physics steps deliver the touch. Picks are judged by
 * one trace to which both the item and an event listener append, so their order relative to each
 * other can be checked. Kills can be diverted through a static route.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "kit/characters/character.hpp"
#include "kit/characters/health.hpp"
#include "kit/events/event_bus.hpp"
#include "kit/events/pickable_item_event.hpp"
#include "kit/feedback/feedback_player.hpp"
#include "kit/items/item_picker.hpp"
#include "kit/items/jumper.hpp"
#include "kit/items/kill_on_touch.hpp"
#include "kit/items/magnetic_item.hpp"
#include "kit/items/pickable_item.hpp"
#include "tests/kit/kit_physics_fixture.hpp"

namespace kit {
namespace {

using engine::GameObject;
using engine::Vector2;

// Writes each step of a pick into a shared trace.
class TracedItem : public PickableItem {
public:
    // The vector is borrowed and is the one the fixture's event listener writes to, so it must
    // outlive the item.
    explicit TracedItem(std::vector<std::string>* out) : out_(out) {}
    // Records the question and leaves the answer to the base class, so a refusal shows up as a
    // check with nothing after it.
    bool checkIfPickable() override {
        out_->push_back("check");
        return PickableItem::checkIfPickable();
    }
    void pick(GameObject* picker) override {
        out_->push_back("pick:" + (picker ? picker->name() : std::string("none")));
    }

private:
    std::vector<std::string>* out_;
};

// Runs nothing at the touch; the steps are run by hand later, as an ad-paid item does.
class DeferredItem : public TracedItem {
public:
    using TracedItem::TracedItem;
    // Cuts the sequence off at its start: neither the check nor a later step runs at the touch, so
    // the trace stays empty until the test calls the steps itself.
    void pickItem(GameObject* picker) override { waiting = picker; }
    GameObject* waiting = nullptr;
};

class ItemsTest : public test::KitPhysicsFixture {
public:
    ItemsTest() {
        // Writes into the same trace as the items, which is how the event can be shown to come
        // between check and pick.
        events = EventBus::listen<PickableItemEvent>([this](const PickableItemEvent& e) {
            trace.push_back("event:" + (e.picker ? e.picker->name() : std::string("none")));
        });
    }

    // A trigger box at the origin with the component T on it.
    template <class T, class... Args>
    T* zone(const std::string& name, Args&&... args) {
        auto* o = GameObject::create(name);
        // The object stays inactive until the box and the component are both in place, so neither
        // acts half set up.
        o->setActive(false);
        auto* box = o->addComponent<engine::BoxCollider2D>();
        box->setSize({1, 1});
        box->setTrigger(true);
        // The arguments go to the constructor of T, such as the trace pointer that TracedItem
        // needs.
        T* t = o->addComponent<T>(std::forward<Args>(args)...);
        o->setActive(true);
        return t;
    }
    // A kit figure on its mover, or a bare dynamic body, a few units left of the origin.
    Character* figure(const std::string& name = "Figure") {
        RaycastController* m = mover({-5, 0});
        m->gameObject()->setName(name);
        // Without this the figure could fall before it is moved in, or drop out of the zone during
        // the steps.
        m->setGravityActive(false);
        return m->gameObject()->addComponent<Character>();
    }
    GameObject* body(const std::string& name = "Crate") {
        GameObject* o = dynamicBox(name, {-5, 0}, {1, 1});
        o->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
        return o;
    }
    // Sets the position outright instead of travelling there, so the touch begins with the steps
    // that follow and not at a moment that depends on speed.
    void moveIn(GameObject* o) {
        o->transform().setPosition({0, 0, 0});
        steps(2);
    }

    EventBus::ListenerId events = 0;
};

TEST_F(ItemsTest, PickableRunsItsStepsInOrderForKitCharactersOnly) {
    struct Case {
        const char* name;
        // A function and not a ready object, because the visitor has to be made after clearScene
        // has emptied the scene for its row.
        std::function<GameObject*(ItemsTest&)> picker;
        std::vector<std::string> expected;
        // True exactly where the pick goes through, so the expected feedback count, 1 or 0, is
        // derived from it.
        bool hidden;
    };
    // The rows differ only in the visitor. A refusal ends the sequence at the check, so no event
    // is sent, no feedback plays and the item stays active.
    const std::vector<Case> cases = {
        {"a kit character picks",
         [](ItemsTest& f) { return f.figure()->gameObject(); },
         {"check", "event:Figure", "pick:Figure"},
         true},
        {"a plain body does not", [](ItemsTest& f) { return f.body(); }, {"check"}, false},
        {"a dead character does not",
         [](ItemsTest& f) {
             Character* c = f.figure();
             c->setCondition(ConditionState::Dead);
             return c->gameObject();
         },
         {"check"},
         false},
        {"its item picker may refuse",
         [](ItemsTest& f) {
             Character* c = f.figure();
             c->gameObject()->addComponent<ItemPicker>()->setAllowsPicking(false);
             return c->gameObject();
         },
         {"check"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScene();
        // The trace belongs to the fixture and outlives a row, so it has to be emptied along with
        // the scene.
        trace.clear();
        auto* item = zone<TracedItem>("Coin", &trace);
        auto* feedback = item->gameObject()->addComponent<FeedbackPlayer>();
        GameObject* who = c.picker(*this);
        // Gives the new components a first frame while the visitor is still at x = -5, away from
        // the trigger.
        frame();
        moveIn(who);
        EXPECT_EQ(trace, c.expected);
        EXPECT_EQ(item->gameObject()->activeSelf(), !c.hidden);
        EXPECT_EQ(feedback->timesPlayed(), c.hidden ? 1 : 0);
        // The collider is remembered for refused visitors too, and it is still known after a pick
        // has hidden the item. ASSERT ends the test on null, since the next line dereferences it.
        ASSERT_NE(item->touchingCollider(), nullptr);
        EXPECT_EQ(item->touchingCollider()->gameObject(), who);
        // Staying inside never asks again.
        steps(5);
        EXPECT_EQ(trace.size(), c.expected.size());
    }
}

TEST_F(ItemsTest, PickStepsRunOneByOneAndHideCanKeepTheObject) {
    auto* item = zone<DeferredItem>("Skin", &trace);
    // By default a pick deactivates the whole object. With this off, hide() disables the collider
    // and the sprite and leaves the object active.
    item->setDisableObjectOnPick(false);
    auto* sprite = item->gameObject()->addComponent<engine::SpriteRenderer>();
    auto* feedback = item->gameObject()->addComponent<FeedbackPlayer>();
    Character* c = figure();
    frame();
    moveIn(c->gameObject());
    ASSERT_EQ(item->waiting, c->gameObject());
    EXPECT_TRUE(trace.empty());

    // These four calls are the steps that a touch would otherwise run. effects() leaves no entry
    // in the trace, so the play count stands in for it.
    item->effects();
    EXPECT_EQ(feedback->timesPlayed(), 1);
    item->pickEvent(item->waiting);
    item->pick(item->waiting);
    item->hide();
    EXPECT_EQ(trace, (std::vector<std::string>{"event:Figure", "pick:Figure"}));
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->getComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(sprite->enabled());
}

TEST_F(ItemsTest, JumperLaunchesMoversBySpeedAndBodiesByImpulse) {
    auto* pad = zone<Jumper>("Pad");
    pad->setJumpBoost(9.0f);
    Character* c = figure();
    GameObject* crate = body();
    auto* crateBody = crate->getComponent<engine::Rigidbody2D>();
    crateBody->setMass(2.0f);
    frame();
    crate->transform().setPosition({0, 0, 0});
    // Falling on purpose: if the old speed were kept, the launch would give 4.5 - 4 = 0.5, so
    // reading 4.5 proves that it was zeroed.
    crateBody->setVelocity({1.0f, -4.0f});
    steps(1);
    // vy zeroed, then 9 / 2 from the impulse; x untouched.
    EXPECT_NEAR(crateBody->velocity().y, 4.5f, 1e-3f);
    EXPECT_NEAR(crateBody->velocity().x, 1.0f, 1e-3f);

    // Takes the crate off the pad first, so that the next launch can only be the figure's and the
    // count ends at 2.
    crate->transform().setPosition({-20, 0, 0});
    steps(1);
    c->gameObject()->transform().setPosition({0, 0, 0});
    steps(1);
    // A mover takes the boost directly as its vertical speed, with no mass to divide by.
    EXPECT_FLOAT_EQ(c->controller()->speed().y, 9.0f);
    EXPECT_EQ(c->movementState().currentState(), MovementState::Jumping);
    EXPECT_EQ(pad->launches(), 2);
}

TEST_F(ItemsTest, KillOnTouchKillsKitCharactersOrLetsTheGameRoute) {
    struct Case {
        const char* name;
        bool withHealth;
        bool invulnerable;
        bool routed;
        // An empty list lets the figure be a victim, while naming Platforms leaves it out because
        // it is on another layer.
        engine::LayerNames layers;
        bool dies;
    };
    const Case cases[] = {
        {"through health", true, false, false, {}, true},
        {"without health, by condition", false, false, false, {}, true},
        {"an invulnerable figure walks through", true, true, false, {}, false},
        {"the game's route takes it", true, false, true, {}, false},
        {"only the target layers", false, false, false, {"Platforms"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearScene();
        std::vector<GameObject*> routed;
        // Returning true claims the victim, and the zone then leaves it alive. The route is static
        // and the lambda refers to this pass's vector, so each pass sets it again, with an empty
        // route where none is wanted.
        KillOnTouch::setRoute(c.routed ? KillOnTouch::Route([&](KillOnTouch&, GameObject& v) {
            routed.push_back(&v);
            return true;
        })
                                       : KillOnTouch::Route());
        auto* zoneComp = zone<KillOnTouch>("Spikes");
        zoneComp->setTargetLayers(c.layers);
        Character* f = figure();
        if (c.withHealth)
            f->gameObject()->addComponent<Health>()->setInvulnerable(c.invulnerable);
        frame();
        moveIn(f->gameObject());
        EXPECT_EQ(!f->alive(), c.dies);
        // A figure without Health dies by its condition, so alive() is asked in all rows and
        // health() only where the component was added.
        if (c.withHealth) {
            EXPECT_EQ(f->health()->isDead(), c.dies);
        }
        EXPECT_EQ(routed.size(), c.routed ? 1u : 0u);
    }
}

TEST_F(ItemsTest, KillOnTouchAlsoKillsOnSolidContact) {
    auto* o = GameObject::create("Saw");
    // Unlike the boxes from zone(), this one is not made a trigger, so the touch arrives as a
    // solid contact.
    o->addComponent<engine::BoxCollider2D>()->setSize({1, 1});
    o->addComponent<KillOnTouch>();
    GameObject* crate = body("Bot");
    // A body that the game routes: a solid contact reaches the same handler.
    std::vector<std::string> routed;
    KillOnTouch::setRoute([&](KillOnTouch&, GameObject& v) {
        routed.push_back(v.name());
        return true;
    });
    // body() switched gravity off, and here the crate has to fall. Both boxes are 1 high, so from
    // 1.2 the gap is 1.2 - 0.5 - 0.5 = 0.2, which 30 steps leave time to cross.
    crate->getComponent<engine::Rigidbody2D>()->setGravityScale(1.0f);
    crate->transform().setPosition({0, 1.2f, 0});
    steps(30);
    EXPECT_EQ(routed, (std::vector<std::string>{"Bot"}));
}

TEST_F(ItemsTest, MagneticItemRampsUpToItsSpeedAndStopsOnTheTarget) {
    auto* target = GameObject::create("Magnet");
    target->transform().setPosition({10, 0, 0});
    auto* coin = GameObject::create("Coin")->addComponent<MagneticItem>();
    coin->setFollowAcceleration(10.0f);
    coin->setFollowPositionSpeed(4.0f);
    coin->setTarget(&target->transform());
    // Having a target is not enough to move: these steps pass before startFollowing, so x must
    // still be 0.
    steps(10);
    EXPECT_FLOAT_EQ(coin->transform().position().x, 0.0f);

    coin->startFollowing();
    // The seconds count from the start of following and not from the previous row: 10 * 0.2 = 2,
    // then 10 * 0.4 = 4, and from there the cap holds.
    struct Row {
        float seconds;
        float speed;
    };
    // 10 units/s² from rest, capped at 4 units/s after 0.4 s.
    const Row rows[] = {{0.2f, 2.0f}, {0.4f, 4.0f}, {1.0f, 4.0f}};
    float elapsed = 0.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        // Steps still to run until this row's time, at 50 a second. Adding 0.5 rounds where a bare
        // cast would truncate, which gives 10, 10 and 30 steps.
        const int n = static_cast<int>((r.seconds - elapsed) * 50.0f + 0.5f);
        steps(n);
        elapsed = r.seconds;
        EXPECT_NEAR(coin->currentSpeed(), r.speed, 1e-3f);
    }
    // Moved by the ramp (0.8 units to the cap) and then at the cap: 0.8 + 0.6 * 4.
    EXPECT_NEAR(coin->transform().position().x, 3.2f, 0.1f);
    // It follows where the target is now, and lands on it.
    target->transform().setPosition({4, 3, 0});
    // About 3.1 units remain, and 2 s at 4 units/s would cover 8, so without stopping on the
    // target the coin would overshoot.
    steps(100);
    EXPECT_EQ(coin->transform().position(), target->transform().position());
    coin->stopFollowing();
    // The target leaves only after the stop, so a coin that stays at (4, 3) has really ceased to
    // follow.
    target->transform().setPosition({0, 0, 0});
    steps(10);
    EXPECT_EQ(coin->transform().position(), engine::Vector3(4, 3, 0));
}

}  // namespace
}  // namespace kit
