/*
 * Contact callbacks are turned into strings that a test can count, and short helpers build the box
 * objects that cause them. A test attaches a recorder to an object, calls steps(), and reads
 * `seen` or `last` afterwards, or sets onEvent to act while a contact is being delivered. The box
 * helpers all go through box(), which sets layer and position before it adds the collider and the
 * optional body.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/contact_listener2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine::test {

// Writes "<kind>:<other object>" for each contact callback into a shared trace.
class ContactRecorder : public Component, public ContactListener2D {
public:
    explicit ContactRecorder(std::vector<std::string>* out = nullptr) : out_(out) {}

    void onTriggerEnter2D(Collider2D& other) override { put("trigger-enter", other); }
    void onTriggerStay2D(Collider2D& other) override { put("trigger-stay", other); }
    void onTriggerExit2D(Collider2D& other) override { put("trigger-exit", other); }
    void onCollisionEnter2D(const Collision2D& c) override {
        // Stored before put(), so an onEvent handler can already read this contact from `last`.
        last = c;
        put("enter", *c.otherCollider);
    }
    void onCollisionStay2D(const Collision2D& c) override {
        last = c;
        put("stay", *c.otherCollider);
    }
    // Leaves `last` alone, so after an exit it still holds the latest enter or stay.
    void onCollisionExit2D(const Collision2D& c) override { put("exit", *c.otherCollider); }

    // Compares whole entries, so "enter:box" doesn't count "trigger-enter:box".
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& s : seen)
            n += s == entry;
        return n;
    }

    std::vector<std::string> seen;
    Collision2D last;
    std::function<void(const std::string&, Collider2D&)> onEvent;

private:
    // The entry is logged before onEvent runs, so a handler that counts entries includes the
    // current one. The optional trace also names the receiver, as in "box enter:ground", because
    // several recorders can write to it.
    void put(const char* kind, Collider2D& other) {
        std::string entry = std::string(kind) + ":" + other.gameObject()->name();
        seen.push_back(entry);
        if (out_)
            out_->push_back(gameObject()->name() + " " + entry);
        if (onEvent)
            onEvent(kind, other);
    }
    // Not owned and may be null. A vector passed in has to outlive the recorder.
    std::vector<std::string>* out_;
};

// A running Application with helpers to build bodies and step the physics one step a frame.
class PhysicsFixture : public EngineFixture {
public:
    using EngineFixture::EngineFixture;

    // Each frame lasts one fixed time step, so n frames give n physics steps at time scale 1.
    void steps(int n) { frames(n, Time::kFixedDeltaTime); }

    // A box collider on a new object; with a body unless `type` is null.
    GameObject* box(const std::string& name, Vector2 at, Vector2 size,
                    const RigidbodyType2D* type = nullptr, int layer = 0) {
        GameObject* o = GameObject::create(name);
        o->setLayer(layer);
        o->transform().setPosition(Vector3(at));
        o->addComponent<BoxCollider2D>()->setSize(size);
        // The body is added last, when the collider already has its size.
        if (type)
            o->addComponent<Rigidbody2D>()->setBodyType(*type);
        return o;
    }
    GameObject* staticBox(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
        return box(name, at, size, nullptr, layer);
    }
    GameObject* dynamicBox(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
        static constexpr RigidbodyType2D kDynamic = RigidbodyType2D::Dynamic;
        return box(name, at, size, &kDynamic, layer);
    }
    GameObject* kinematicBox(const std::string& name, Vector2 at, Vector2 size, int layer = 0) {
        static constexpr RigidbodyType2D kKinematic = RigidbodyType2D::Kinematic;
        return box(name, at, size, &kKinematic, layer);
    }

    static Vector2 at(GameObject* o) { return o->transform().position().xy(); }
};

}  // namespace engine::test
