#pragma once

// Private to engine/physics: includes Box2D. Only its .cpp files (and the physics benchmark)
// include this header.

#include <span>
#include <string>
#include <vector>

#include "engine/physics/physics_world.hpp"

namespace engine {

// Turns a collider's shapes, given in its object's local space, into fixtures on a body: the
// collider's offset, the object's scale and its pose relative to the body are applied here.
// Degenerate shapes are refused with an error text instead of reaching Box2D.
class ColliderShapeBuilder {
public:
    ColliderShapeBuilder(b2Body* body, const b2FixtureDef& base, Vector2 offset, Vector2 position,
                         float angle, Vector2 scale);

    void addBox(Vector2 centre, Vector2 size);
    void addCircle(Vector2 centre, float radius);
    // A closed outline of any shape; split into convex pieces.
    void addPolygon(std::span<const Vector2> outline);
    void addChain(std::span<const Vector2> points, bool closed, bool oneSided);

    std::vector<b2Fixture*>& fixtures() { return fixtures_; }
    const std::string& error() const { return error_; }
    // The largest of |scale.x|, |scale.y|.
    float radiusScale() const;

private:
    Vector2 toBody(Vector2 local) const;
    void addConvex(const std::vector<b2Vec2>& points);
    void fail(std::string why);

    b2Body* body_;
    b2FixtureDef base_;
    Vector2 offset_;
    Vector2 position_;
    float cos_;
    float sin_;
    Vector2 scale_;
    std::vector<b2Fixture*> fixtures_;
    std::string error_;
};

}  // namespace engine
