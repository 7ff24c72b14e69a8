/*
 * Checks what a particle system adds to a draw list and the bounds it reports. Particles are
 * emitted by hand with emit(), so the tests know the exact count, and draw() then turns them into
 * quads that the tests inspect as plain vertices. The drawing tests run no frames in between, so
 * sizes and speeds are still those given at birth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprites.hpp"
#include "tests/engine/particles/particle_fixture.hpp"

namespace engine::test {
namespace {

class ParticleDrawTest : public ParticleFixture {};

float length(const DrawVertex& a, const DrawVertex& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Twelve particles give 12 * 4 = 48 vertices and 12 * 2 = 24 triangles. A single run means they
// share one texture and one sorting key, so a split into several runs fails the test even if the
// picture looks the same.
TEST_F(ParticleDrawTest, EachLiveParticleIsOneQuadInOneRun) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) { p.main.startSize = 0.5f; });
    ps->emit(12);
    ps->setSortingLayer(2);
    ps->setSortingOrder(5);
    DrawList list;
    ps->draw(list);
    ASSERT_EQ(list.runs().size(), 1u);
    EXPECT_EQ(list.runs()[0].texture,
              Sprites::get(ParticleSystem::kDefaultParticleSprite)->texture());
    EXPECT_EQ(list.runs()[0].key.layer, 2);
    EXPECT_EQ(list.runs()[0].key.order, 5);
    EXPECT_EQ(list.vertices().size(), 48u);
    EXPECT_EQ(list.triangleCount(), 24u);
    EXPECT_NEAR(length(list.vertices()[0], list.vertices()[1]), 0.5f, 1e-4f);
}

// Each case starts from size 1. A stretched quad's first edge is size * lengthScale + speed *
// velocityScale, here 1 * 2 + 2 * 0.5 = 3.
TEST_F(ParticleDrawTest, LooksFollowTheRendererModule) {
    struct Case {
        const char* name;
        void (*configure)(ParticleSystem&);
        std::size_t vertices;
        float firstEdge;  // length of the quad's first edge
    };
    const Case cases[] = {
        {"switched off draws nothing", [](ParticleSystem& p) { p.renderer.enabled = false; }, 0,
         0.0f},
        {"clear particles are skipped",
         [](ParticleSystem& p) { p.main.startColor = MinMaxGradient(Color::clear()); }, 0, 0.0f},
        {"stretched quads lie along the velocity and grow with speed",
         [](ParticleSystem& p) {
             p.main.startSpeed = 2.0f;
             p.shape.enabled = true;
             p.renderer.renderMode = ParticleRenderMode::Stretched;
             p.renderer.lengthScale = 2.0f;
             p.renderer.velocityScale = 0.5f;
         },
         4, 1.0f * 2.0f + 2.0f * 0.5f},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = makeSystem([&](ParticleSystem& p) {
            p.main.startSize = 1.0f;
            c.configure(p);
        });
        ps->emit(1);
        DrawList list;
        ps->draw(list);
        ASSERT_EQ(list.vertices().size(), c.vertices) << c.name;
        if (c.vertices > 0) {
            EXPECT_NEAR(length(list.vertices()[0], list.vertices()[1]), c.firstEdge, 1e-3f)
                << c.name;
        }
    }
}

// Corners are tested as well as centres: with size 1 a quad reaches 0.5 from its position, so
// bounds built from positions alone would fail.
TEST_F(ParticleDrawTest, BoundsCoverEveryParticle) {
    ParticleSystem* ps = makeSystem([](ParticleSystem& p) {
        p.main.startSize = 1.0f;
        p.main.startSpeed = 3.0f;
        p.shape.enabled = true;
    });
    ps->emit(20);
    steps(4);
    const Bounds b = ps->worldBounds();
    for (const ParticleVertex& v : ps->vertices()) {
        EXPECT_TRUE(b.contains(v.position + Vector3(0.5f, 0.5f, 0.0f)));
        EXPECT_TRUE(b.contains(v.position - Vector3(0.5f, 0.5f, 0.0f)));
    }
}

}  // namespace
}  // namespace engine::test
