#pragma once

#include "engine/physics/collision2d.hpp"

namespace engine {

class Collider2D;

// Contact callbacks. A component that wants them derives from this as well as from Component:
//   class Spikes : public Component, public ContactListener2D { ... };
// Who is called: the enabled components (of objects that are on) on the collider's own object,
// and on its body's object when the body sits on an ancestor. The argument is the other side.
//
// When: contacts are gathered during a physics step and dispatched after it, before the
// per-frame update. Trigger pairs (either side a trigger) get enter, stay and exit; solid pairs
// get enter, stay and exit. Stay comes every step while the pair touches, sleeping or not.
// Exit also comes when a collider is disabled, its object switched off or destroyed (then
// inside that call, while both sides are still alive), or when a teleport moves it away (after
// the next step). A pair of colliders is reported once, however many shapes each has.
//
// What a callback may do: anything a component may do in onUpdate, including destroying
// objects, switching colliders and bodies on or off and adding components. Structural changes
// to the physics world asked for inside a callback are applied when the dispatch is over, so
// the remaining callbacks of the step still run against the world as the step left it.
class ContactListener2D {
public:
    virtual ~ContactListener2D() { --live_; }

    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerStay2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}

    // How many listeners exist: with none, the per-step stay work is skipped.
    static int liveCount() { return live_; }

protected:
    ContactListener2D() { ++live_; }
    ContactListener2D(const ContactListener2D&) { ++live_; }
    ContactListener2D& operator=(const ContactListener2D&) = default;

private:
    // Components live on the main thread only.
    static inline int live_ = 0;
};

}  // namespace engine
