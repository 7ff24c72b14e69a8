#pragma once

// Private to engine/physics: includes Box2D. Only its .cpp files (and the physics benchmark)
// include this header.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector2.hpp"
#include "engine/physics/collision2d.hpp"

namespace engine {

class Application;
class AreaEffector2D;
class Collider2D;
class Component;
class Joint2D;
class Rigidbody2D;

inline b2Vec2 toB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 fromB2(b2Vec2 v) {
    return {v.x, v.y};
}
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// The turn about z of a rotation, in radians.
inline float zAngle(const Quaternion& q) {
    return 2.0f * std::atan2(q.z, q.w);
}
inline Quaternion zRotation(float radians) {
    return {0.0f, 0.0f, std::sin(radians * 0.5f), std::cos(radians * 0.5f)};
}
inline Collider2D* colliderOf(const b2Fixture* f) {
    // GetUserData is not const in this Box2D.
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The Box2D world of one Application, its step, contact bookkeeping and the collision matrix.
class PhysicsWorld final : public b2ContactFilter,
                           public b2ContactListener,
                           public b2DestructionListener {
public:
    explicit PhysicsWorld(Application& app);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running Application's world, made on first use.
    static PhysicsWorld& get();
    // Without making one.
    static PhysicsWorld* tryGet();

    b2World& world() { return world_; }
    b2Body* ground() { return ground_; }
    float stepTime() const { return stepTime_; }

    void add(Rigidbody2D* b);
    void remove(Rigidbody2D* b);
    void add(Collider2D* c);
    void remove(Collider2D* c);
    void add(Joint2D* j);
    void remove(Joint2D* j);
    void add(AreaEffector2D* e);
    void remove(AreaEffector2D* e);

    // Runs the component's sync now, or after the contact dispatch when one is under way.
    void requestSync(Rigidbody2D* b);
    void requestSync(Collider2D* c);
    void requestSync(Joint2D* j);
    // Drops queued work for a component that is going away.
    void forget(const Object* o);
    // Gives joints whose bodies came back their Box2D joint.
    void syncJoints();

    // Takes the collider's pairs, runs `between` (the teardown), then delivers their exits.
    void endContactsOf(Collider2D* c, const std::function<void()>& between = {});
    // Drops the collider's pairs without callbacks.
    void dropContactsOf(Collider2D* c);

    void step(float dt);

    bool layersCollide(int a, int b) const { return (effective_[index(a)] >> index(b)) & 1u; }
    std::uint32_t collisionMask(int layer) const { return effective_[index(layer)]; }
    void setLayersCollide(int a, int b, bool collide);
    void resetMatrix();
    // Picks up a change of the layer that collides with nothing and re-filters when the result
    // changed.
    void refreshMatrix();

    // Box2D callbacks: these only record, never touch the world or call game code.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override { contactsChanged_ = true; }
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    // Steps taken so far (tests and the benchmark read it).
    std::uint64_t stepCount() const { return steps_; }

private:
    struct Pair {
        std::uint64_t idA;  // idA < idB
        std::uint64_t idB;
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        b2Contact* contact;  // one of the pair's contacts, for the points
    };
    enum class EventKind { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        bool trigger;
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Collision2D data;  // from a's side; data.collider / otherCollider hold a and b even
                           // when one was destroyed (its memory lasts the frame)
    };
    struct Deferred {
        Object* target;
        int kind;  // 0 body, 1 collider, 2 joint
    };

    template <class T>
    static void addTo(std::vector<T*>& list, T* item);
    template <class T>
    static void removeFrom(std::vector<T*>& list, T* item);
    static void warmBody(const Rigidbody2D* b);
    static void warmBodyTransform(const Rigidbody2D* b);
    static void warmBodyPose(const Rigidbody2D* b);
    static void warmCollider(const Collider2D* c);
    static void warmColliderPointees(const Collider2D* c);
    static std::size_t index(int layer) { return static_cast<std::size_t>(layer) & 31u; }
    void refilterAll();
    void prepare(float dt);
    void applyEffectors();
    void collectPairs(std::vector<Pair>& out);
    void fillCollision(Event& e, const Pair& p, bool enter) const;
    void dispatch(std::vector<Event>& events);
    void deliver(const Event& e, bool fromA);
    void runDeferred();
    void drawDebug();

    Application& app_;
    b2World world_;
    b2Body* ground_ = nullptr;
    FrameHook stepHook_;
    FrameHook drawHook_;
    float stepTime_ = 0.02f;
    std::uint64_t steps_ = 0;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    std::vector<AreaEffector2D*> effectors_;

    std::vector<Pair> pairs_;  // touching after the last step, sorted by ids
    std::vector<Pair> scratch_;
    std::vector<Event> events_;
    std::vector<std::pair<b2Contact*, b2Vec2>> begun_;  // relative velocities before solving
    std::vector<Rigidbody2D*> nested_;
    std::vector<Collider2D*> scratchColliders_;

    // Set when Box2D starts or ends a touch; without one the pairs are as they were.
    bool contactsChanged_ = true;
    int dispatching_ = 0;
    std::vector<Deferred> deferred_;

    std::array<std::uint32_t, 32> matrix_{};
    std::array<std::uint32_t, 32> effective_{};
    int noCollisionLayer_ = -2;
};

}  // namespace engine
