/*
 * Enters the physics component types in the type registry, each under the text name given beside
 * it. A type that builds on Collider2D or Joint2D passes that base as a second template argument.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/physics/area_effector2d.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/capsule_collider2d.hpp"
#include "engine/physics/circle_collider2d.hpp"
#include "engine/physics/distance_joint2d.hpp"
#include "engine/physics/edge_collider2d.hpp"
#include "engine/physics/fixed_joint2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/polygon_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_registry.hpp"

namespace engine {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<Rigidbody2D>("Rigidbody2D");
    // The base is entered ahead of the collider types that name it, and Joint2D below likewise
    // comes before its joints. Keep a new collider or joint after its base to hold to this order.
    registry.add<Collider2D>("Collider2D");
    registry.add<BoxCollider2D, Collider2D>("BoxCollider2D");
    registry.add<CircleCollider2D, Collider2D>("CircleCollider2D");
    registry.add<CapsuleCollider2D, Collider2D>("CapsuleCollider2D");
    registry.add<PolygonCollider2D, Collider2D>("PolygonCollider2D");
    registry.add<EdgeCollider2D, Collider2D>("EdgeCollider2D");
    registry.add<Joint2D>("Joint2D");
    registry.add<HingeJoint2D, Joint2D>("HingeJoint2D");
    registry.add<DistanceJoint2D, Joint2D>("DistanceJoint2D");
    registry.add<FixedJoint2D, Joint2D>("FixedJoint2D");
    registry.add<AreaEffector2D>("AreaEffector2D");
}

}  // namespace engine
