/*
 * Draws a rope through a list of points and, with EnablePhysics set, simulates it as a chain of
 * rods joined by hinges. The first frame settles the points, readies a line renderer and may build
 * the chain; after that each late update redraws the line from where the rods are. Without a chain
 * the line follows the points themselves. Points are kept in the rope's own space, while building,
 * pinning and drawing work in world space.
 */
#include "game/objects/rope.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/distance_joint2d.hpp"
#include "engine/physics/hinge_joint2d.hpp"
#include "engine/physics/physics2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "game/data/game_layers.hpp"

namespace game {

namespace {

constexpr float kRadToDeg = 57.2957795f;

}  // namespace

void Rope::describe(engine::TypeBuilder<Rope>& t) {
    t.field("useBendLimit", &Rope::useBendLimit, "limit how far neighbouring rods bend")
        .field("bendLimit", &Rope::bendLimit, "degrees two rods may bend either way")
        .field("HangFirstSegment", &Rope::HangFirstSegment, "pin the first point")
        .field("FirstSegmentConnectionAnchor", &Rope::FirstSegmentConnectionAnchor,
               "offset of the first pin from the first point")
        .field("LastSegmentConnectionAnchor", &Rope::LastSegmentConnectionAnchor,
               "offset of the last pin from the last point")
        .field("HangLastSegment", &Rope::HangLastSegment, "pin the last point")
        .field("nodes", &Rope::nodes, "the rope's points in its space, when not drawn")
        .field("path", &Rope::path, "the polyline it was drawn as")
        .field("EnablePhysics", &Rope::EnablePhysics, "a chain of bodies rather than a line")
        .field("segmentLength", &Rope::segmentLength, "longest rod of the chain")
        .field("width", &Rope::width, "drawn width")
        .field("color", &Rope::color, "drawn colour");
}

void Rope::onFirstFrame() {
    // A drawn path replaces the nodes outright, so the rest of the class reads only `nodes`.
    if (!path.empty()) {
        nodes.clear();
        for (engine::Vector2 p : path)
            nodes.push_back(engine::Vector3(p));
    }
    auto* line = getComponent<engine::LineRenderer>();
    if (!line)
        line = gameObject()->addComponent<engine::LineRenderer>();
    // worldPoints() has already applied the rope's transform, so the line must not apply it again.
    line->setUseWorldSpace(true);
    line->setWidth(width);
    line->setColor(color);
    if (EnablePhysics)
        Build();
    // Comes after Build so that the line's first points are taken from the rods.
    onLateUpdate();
}

// Cuts each leg between neighbouring points into equal rods, hinges each rod to the one before,
// then pins the ends as asked. It builds at most once, and fewer than 2 points leave the rope a
// plain line.
void Rope::Build() {
    if (built_ || nodes.size() < 2)
        return;
    built_ = true;
    std::vector<engine::Vector2> at;
    for (const engine::Vector3& n : nodes)
        at.push_back(transform().transformPoint(n).xy());
    // The floor keeps a zero or tiny segmentLength from dividing by zero or making a huge number
    // of rods: 0 is taken as 0.05.
    const float step = std::max(segmentLength, 0.05f);
    engine::Rigidbody2D* previous = nullptr;
    float previousHalf = 0.0f;
    for (std::size_t leg = 0; leg + 1 < at.size(); ++leg) {
        const engine::Vector2 from = at[leg];
        const engine::Vector2 along = at[leg + 1] - from;
        const float length = along.magnitude();
        // A repeated point gives a leg with no direction to divide out. Skipping it does not break
        // the chain, since `previous` carries over to the next leg.
        if (length < 1e-4f)
            continue;
        // Rounding up keeps rods within the step: a leg of 1.0 with a step of 0.3 gives ceil(3.33)
        // = 4 rods of 0.25, centred 0.125, 0.375, 0.625 and 0.875 along it.
        const int rods = std::max(1, static_cast<int>(std::ceil(length / step)));
        const float rodLength = length / static_cast<float>(rods);
        const engine::Vector2 dir = along / length;
        const float angle = std::atan2(dir.y, dir.x) * kRadToDeg;
        for (int i = 0; i < rods; ++i) {
            const engine::Vector2 centre =
                from + dir * (rodLength * (static_cast<float>(i) + 0.5f));
            engine::GameObject* rod =
                engine::GameObject::create("Rope Segment", gameObject()->scene());
            rod->transform().setParent(&transform(), false);
            rod->transform().setPosition({centre.x, centre.y, transform().position().z});
            rod->transform().setEulerAngles({0.0f, 0.0f, angle});
            // The rods weigh and turn, but meet nothing: the figure passes through the rope.
            rod->setLayer(GameLayers::kNoCollision);
            rod->addComponent<engine::BoxCollider2D>()->setSize({rodLength, kRodThickness});
            auto* body = rod->addComponent<engine::Rigidbody2D>();
            body->setMass(kSegmentMass);
            body->setAngularDrag(0.5f);
            if (previous) {
                auto* hinge = rod->addComponent<engine::HingeJoint2D>();
                // The rod's x axis runs along its leg, so its near end is at minus half its
                // length, which is where the previous rod ends.
                hinge->setAnchor({-rodLength * 0.5f, 0.0f});
                hinge->setConnectedBody(previous);
                if (useBendLimit) {
                    // Relative to the previous rod, measured from how they lie now.
                    const float limit = static_cast<float>(std::abs(bendLimit));
                    hinge->setLimits({-limit, limit});
                    hinge->setUseLimits(true);
                }
            }
            // The two lists grow together: worldPoints() and the pins use one index for a rod and
            // its half length.
            segments_.emplace_back(body);
            halfLengths_.push_back(rodLength * 0.5f);
            previous = body;
            previousHalf = rodLength * 0.5f;
        }
    }
    // Every leg may have been skipped as too short, and the pins below need a first and a last
    // rod.
    if (segments_.empty())
        return;
    engine::Rigidbody2D* firstHolder = nullptr;
    const engine::Vector2 top = at.front() + FirstSegmentConnectionAnchor;
    if (HangFirstSegment)
        firstHolder = Pin(*segments_.front()->gameObject(), {-halfLengths_.front(), 0.0f}, top);
    if (!HangLastSegment)
        return;
    const engine::Vector2 bottom = at.back() + LastSegmentConnectionAnchor;
    engine::GameObject& last = *segments_.back()->gameObject();
    Pin(last, {previousHalf, 0.0f}, bottom);
    if (!HangFirstSegment)
        return;
    // A chain of light rods under a heavy load stretches at every joint; a limit on the whole
    // length between the two pins keeps the rope its length, as a real one is.
    float length = 0.0f;
    for (std::size_t i = 0; i + 1 < at.size(); ++i)
        length += (at[i + 1] - at[i]).magnitude();
    auto* limit = last.addComponent<engine::DistanceJoint2D>();
    limit->setAnchor({previousHalf, 0.0f});
    limit->setConnectedBody(firstHolder);
    // With a holder the anchor is given in the holder's space, so that it moves along with it;
    // with none it stays a world point.
    limit->setConnectedAnchor(
        firstHolder ? firstHolder->transform().inverseTransformPoint(engine::Vector3(top)).xy()
                    : top);
    // The distance is set by hand to the length summed over the legs: legs of 3 and 4 at a right
    // angle give 7, though their ends are 5 apart. As a maximum only, it still lets the ends come
    // nearer, so the rope can sag.
    limit->setAutoConfigureDistance(false);
    limit->setDistance(length);
    limit->setMaxDistanceOnly(true);
}

// Hinges the rod at localAnchor to the first suitable body found under worldPoint and returns that
// body. When there is none, the hinge is given a null body and the caller gets null.
engine::Rigidbody2D* Rope::Pin(engine::GameObject& rod, engine::Vector2 localAnchor,
                               engine::Vector2 worldPoint) {
    // The body under the point, other than the rope's own rods.
    engine::Rigidbody2D* holder = nullptr;
    for (engine::Collider2D* c : engine::Physics2D::overlapPoint(worldPoint)) {
        engine::Rigidbody2D* body = c->attachedRigidbody();
        // Rods are children of the rope, so this test keeps an end from being hinged to itself or
        // its neighbour.
        if (!body || body->gameObject()->transform().isChildOf(&transform()))
            continue;
        holder = body;
        break;
    }
    auto* hinge = rod.addComponent<engine::HingeJoint2D>();
    hinge->setAnchor(localAnchor);
    hinge->setConnectedBody(holder);
    return holder;
}

// With a chain, gives the near end of the first remaining rod and then the far end of each, so 4
// rods make 5 points. A rod that is gone is skipped, and the line runs straight across its gap.
std::vector<engine::Vector3> Rope::worldPoints() const {
    std::vector<engine::Vector3> out;
    if (segments_.empty()) {
        for (const engine::Vector3& n : nodes)
            out.push_back(transform().transformPoint(n));
        return out;
    }
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const engine::Rigidbody2D* body = segments_[i].tryGet();
        if (!body)
            continue;
        const engine::Transform& t = body->transform();
        if (out.empty())
            out.push_back(t.transformPoint({-halfLengths_[i], 0.0f, 0.0f}));
        out.push_back(t.transformPoint({halfLengths_[i], 0.0f, 0.0f}));
    }
    return out;
}

void Rope::onLateUpdate() {
    if (auto* line = getComponent<engine::LineRenderer>())
        line->setPositions(worldPoints());
}

}  // namespace game
