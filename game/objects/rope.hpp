#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class Rigidbody2D;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A rope along a polyline: on the first frame it becomes a chain of short rods joined by
// hinges, drawn as a line through them. An end with its Hang flag set is pinned where it lies:
// to the body under that point (a hanging platform, say), or to the world when there is none.
// Without physics it is only the line.
class Rope : public engine::Component {
public:
    static constexpr float kSegmentMass = 0.05f;
    static constexpr float kRodThickness = 0.08f;

    static void describe(engine::TypeBuilder<Rope>& t);

    void onFirstFrame() override;
    void onLateUpdate() override;

    // The rods, first to last (empty before the first frame or without physics).
    const std::vector<engine::Ref<engine::Rigidbody2D>>& segments() const { return segments_; }
    // The rope's points in the world as drawn.
    std::vector<engine::Vector3> worldPoints() const;

    bool useBendLimit = true;
    int bendLimit = 45;
    bool HangFirstSegment = true;
    engine::Vector2 FirstSegmentConnectionAnchor;
    engine::Vector2 LastSegmentConnectionAnchor;
    bool HangLastSegment = true;
    std::vector<engine::Vector3> nodes{{-3.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}};
    // The polyline the rope was drawn as, in the object's space; it replaces `nodes`.
    std::vector<engine::Vector2> path;
    bool EnablePhysics = true;
    // Longest rod; longer legs of the polyline are cut into equal rods.
    float segmentLength = 0.5f;
    float width = 0.08f;
    engine::Color color{0.45f, 0.32f, 0.2f, 1.0f};

private:
    void Build();
    // Pins the rod's anchor to the body under the point, or to the world; returns that body.
    engine::Rigidbody2D* Pin(engine::GameObject& rod, engine::Vector2 localAnchor,
                             engine::Vector2 worldPoint);

    std::vector<engine::Ref<engine::Rigidbody2D>> segments_;
    std::vector<float> halfLengths_;
    bool built_ = false;
};

}  // namespace game
