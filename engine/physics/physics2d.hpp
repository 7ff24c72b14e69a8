#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/vector2.hpp"
#include "engine/physics/raycast_hit2d.hpp"

namespace engine {

class Collider2D;

// The physics world of the running Application, seen from game code: queries, gravity and the
// layer collision matrix. The world is made on first use and steps in the frame's fixed steps.
//
// Query rules: every query takes a layer mask (tested against the collider's object layer);
// queries hit triggers; disabled colliders and switched-off objects are never found;
// directions need not be normalised (a zero direction finds only what the origin is inside);
// a query that starts inside a collider reports it at distance 0 with the normal against the
// direction. Hits come nearest first, one per collider.
class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Stands in for "no limit" in casts.
    static constexpr float kMaxDistance = 100000.0f;

    static RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance = kMaxDistance,
                                std::uint32_t layerMask = kAllLayers);
    // Fills `results` nearest first; returns how many were written.
    static int raycast(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                       float distance = kMaxDistance, std::uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> raycastAll(Vector2 origin, Vector2 direction,
                                                float distance = kMaxDistance,
                                                std::uint32_t layerMask = kAllLayers);
    // Sweeps a box (centre, full size, angle in degrees) along the direction.
    static RaycastHit2D boxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = kMaxDistance,
                                std::uint32_t layerMask = kAllLayers);
    static std::vector<RaycastHit2D> boxCastAll(Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance = kMaxDistance,
                                                std::uint32_t layerMask = kAllLayers);

    // Every collider that overlaps the shape (touching counts), in a stable order.
    static std::vector<Collider2D*> overlapBox(Vector2 centre, Vector2 size, float angle,
                                               std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> overlapCircle(Vector2 centre, float radius,
                                                  std::uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> overlapPoint(Vector2 point,
                                                 std::uint32_t layerMask = kAllLayers);
    static Vector2 closestPoint(Vector2 point, const Collider2D& collider);

    static Vector2 gravity();
    static void setGravity(Vector2 g);

    // The collision matrix, by layer index. All pairs collide by default; Layers'
    // noCollisionLayer() collides with nothing whatever the matrix says. Trigger contacts obey
    // it too. Changes re-filter existing contacts at the next step.
    static void setLayerCollision(int layerA, int layerB, bool collide);
    static bool layersCollide(int layerA, int layerB);
    // The layers that `layer` collides with.
    static std::uint32_t collisionMask(int layer);
    static std::uint32_t layerMask(std::initializer_list<std::string_view> names);
    // Reads layer names and the matrix from content:
    //   {"layers": {"8": "Player", ...}, "ignore": [["Player", "Pickups"], ...]}
    // Returns an error text naming `source` and the place; empty on success. Nothing is
    // changed when there is an error.
    static std::string configure(const nlohmann::json& settings, std::string_view source);
    // Collide-all matrix; layer names are left alone.
    static void resetCollisionMatrix();
};

}  // namespace engine
