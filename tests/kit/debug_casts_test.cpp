/*
 * Checks that the drawing casts of DebugCasts return the same collider and distance as the plain
 * Physics2D queries, and that they emit lines only when a sink is installed and the caller asks
 * for drawing. One wall is queried by a ray and then by a box for each row of a table, while a
 * sink collects the lines of the colour passed to the cast.
 */
#include "kit/debug/debug_casts.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/util/debug_draw.hpp"
#include "tests/kit/kit_physics_fixture.hpp"

namespace kit {
namespace {

using engine::DebugDraw;
using engine::Vector2;

class DebugCastsTest : public test::KitPhysicsFixture {};

TEST_F(DebugCastsTest, SameHitAsThePlainQueryAndDrawnOnlyWhenAsked) {
    // Centred at x = 5 and 1 wide, so its near face is at 5 - 0.5 = 4.5, where a ray going right
    // from the origin must end.
    ground("Wall", {5, 0}, {1, 4});
    frame();
    const std::uint32_t mask = engine::Layers::mask({KitLayers::kPlatforms});
    struct Case {
        const char* name;
        bool sink;
        bool draw;
        Vector2 direction;
        bool hits;
        bool drawn;
    };
    const Case cases[] = {
        {"drawn while debug drawing is on", true, true, {1, 0}, true, true},
        {"a miss is drawn too", true, true, {-1, 0}, false, true},
        {"not drawn when the caller says so", true, false, {1, 0}, true, false},
        {"not drawn with debug drawing off", false, true, {1, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only lines in the colour asked for: the engine's queries draw their own too.
        std::vector<DebugDraw::Line> lines;
        engine::Color wanted = engine::Color::red();
        // The lambda refers to this pass's lines and wanted, so each pass replaces the sink before
        // casting, and the last row ends on an empty one.
        DebugDraw::setSink(c.sink ? DebugDraw::Sink([&](const DebugDraw::Line& l) {
            if (l.color == wanted)
                lines.push_back(l);
        })
                                  : DebugDraw::Sink());
        const auto ray =
            DebugCasts::rayCast({0, 0}, c.direction, 10.0f, mask, engine::Color::red(), c.draw);
        const auto plain = engine::Physics2D::raycast({0, 0}, c.direction, 10.0f, mask);
        EXPECT_EQ(static_cast<bool>(ray), c.hits);
        EXPECT_EQ(ray.collider, plain.collider);
        EXPECT_FLOAT_EQ(ray.distance, plain.distance);
        EXPECT_EQ(!lines.empty(), c.drawn);
        if (c.drawn && c.hits) {
            // The ray stops at the hit.
            EXPECT_NEAR(lines.front().to.x, 4.5f, 1e-3f);
        }

        // Both casts share the sink, so the ray's red lines must go first or they would count for
        // the box.
        lines.clear();
        wanted = engine::Color::white();
        const auto box = DebugCasts::boxCast({0, 0}, {1, 1}, 0.0f, c.direction, 10.0f, mask,
                                             engine::Color::white(), c.draw);
        const auto plainBox =
            engine::Physics2D::boxCast({0, 0}, {1, 1}, 0.0f, c.direction, 10.0f, mask);
        EXPECT_EQ(box.collider, plainBox.collider);
        EXPECT_FLOAT_EQ(box.distance, plainBox.distance);
        EXPECT_EQ(!lines.empty(), c.drawn);
    }
}

}  // namespace
}  // namespace kit
