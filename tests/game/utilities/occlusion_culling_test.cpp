/*
 * Checks that groups of sprites are switched off outside the camera's view and on again inside it,
 * and that this costs no tests while the view is unchanged. The fixture makes a main camera and
 * one culler; the helpers build groups of child sprites whose renderers are cached before the
 * first frame sees them. Moving groups stay in the culler's list and are tested again when the
 * view changes, while static ones are decided once and dropped. The tests read each renderer's
 * enabled flag after stepping frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/texture.hpp"
#include "game/utilities/components/occlusion_culled_renderer.hpp"
#include "game/utilities/components/occlusion_culler.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {
namespace {

using namespace Components;
using engine::GameObject;
using engine::SpriteRenderer;

// A camera at the origin looking at a 17.8 x 10 view, and 1 x 1 sprites placed by x.
class CullingTest : public engine::test::EngineFixture {
protected:
    CullingTest() : EngineFixture(&game::test::resetProcessState) {
        GameObject* c = GameObject::create("Camera");
        camera = c->addComponent<engine::Camera>();
        camera->setMain(true);
        // Half the view height: the view reaches 5 up and down and about 8.9 to each side.
        camera->setOrthographicSize(5);
        c->transform().setPosition({0, 0, -10});
        culler = GameObject::create("Culler")->addComponent<OcclusionCuller>();
        sprite_ = engine::Sprite::create(engine::Texture::create(100, 100), {0, 0, 100, 100});
    }
    SpriteRenderer* sprite(GameObject* parent, float x) {
        GameObject* o = GameObject::create("Sprite");
        if (parent)
            o->transform().setParent(&parent->transform(), false);
        // Set after parenting, so x is the world position whatever the parent.
        o->transform().setPosition({x, 0, 0});
        auto* r = o->addComponent<SpriteRenderer>();
        r->setSprite(sprite_);
        return r;
    }
    OcclusionCulledRenderer* group(std::initializer_list<float> xs, bool isStatic) {
        GameObject* root = GameObject::create("Group");
        // The sprites have to exist before CacheRenderers runs, since the Children scheme collects
        // those present at that moment.
        for (float x : xs)
            sprite(root, x);
        auto* g = root->addComponent<OcclusionCulledRenderer>();
        g->isStatic = isStatic;
        g->scheme = OcclusionCulledRenderer::RendererCachingScheme::Children;
        g->CacheRenderers();
        return g;
    }
    static bool on(const OcclusionCulledRenderer& g, std::size_t i = 0) {
        return g.renderers[i]->enabled();
    }
    // Keeps z at -10, so only the sideways position of the view changes.
    void moveCameraTo(float x) { camera->gameObject()->transform().setPosition({x, 0, -10}); }

    engine::Camera* camera = nullptr;
    OcclusionCuller* culler = nullptr;
    std::shared_ptr<engine::Sprite> sprite_;
};

TEST_F(CullingTest, GroupsOutsideTheViewGoOffAndComeBackAsTheCameraMoves) {
    // The culler needs frames to initialise, so groups made after this meet one that is ready.
    frames(2);
    ASSERT_TRUE(culler->initialized);
    OcclusionCulledRenderer* near = group({2}, false);
    OcclusionCulledRenderer* far = group({40}, false);
    // Half in view, half out: the whole group stays on.
    OcclusionCulledRenderer* straddling = group({5, 60}, false);
    frames(1);
    EXPECT_TRUE(on(*near));
    EXPECT_FALSE(on(*far));
    EXPECT_TRUE(on(*straddling, 0) && on(*straddling, 1));
    EXPECT_EQ(culler->culledRenderers.size(), 3u);
    // The view now spans about 31.1 to 48.9: the sprite at 40 is inside, while 2, 5 and 60 are
    // out, so one group of three is visible.
    moveCameraTo(40);
    frames(1);
    EXPECT_FALSE(on(*near));
    EXPECT_TRUE(on(*far));
    EXPECT_FALSE(on(*straddling, 0) || on(*straddling, 1));
    EXPECT_EQ(culler->visibleCount, 1);
    // The view now spans about 47.1 to 64.9. The sprite at 60 brings back its whole group,
    // including the one at 5, as either member is enough.
    moveCameraTo(56);
    frames(1);
    EXPECT_TRUE(on(*straddling, 0) && on(*straddling, 1));
}

TEST_F(CullingTest, AStillCameraTestsNothingWhateverMoves) {
    OcclusionCulledRenderer* g = group({2}, false);
    // Lets the group register and have its first test, so the count taken next is a settled
    // baseline.
    frames(3);
    const int tests = culler->Tests();
    // The sprite walks out of the view, but the camera does not move.
    g->renderers[0]->gameObject()->transform().setPosition({50, 0, 0});
    frames(3);
    EXPECT_EQ(culler->Tests(), tests);
    // The flag is out of date here, and that is the accepted price: a group that moves under a
    // still camera keeps its last state until the view changes.
    EXPECT_TRUE(on(*g));
    // A zoom is a change of view too.
    camera->setOrthographicSize(4);
    frames(1);
    // There is one group, so one change of view adds exactly one test; it finds the sprite at 50
    // outside.
    EXPECT_EQ(culler->Tests(), tests + 1);
    EXPECT_FALSE(on(*g));
}

TEST_F(CullingTest, StaticGroupsAreTestedOnceOnTheirFirstFrame) {
    frames(2);
    OcclusionCulledRenderer* inside = group({1}, true);
    OcclusionCulledRenderer* outside = group({30}, true);
    inside->renderers[0]->setEnabled(false);  // as it was: a static group in view is left alone
    frames(1);
    EXPECT_FALSE(on(*inside));
    EXPECT_FALSE(on(*outside));
    // Static groups are not kept for later frames, so nothing is left to bring the outside one
    // back when the camera reaches x = 30.
    EXPECT_TRUE(culler->culledRenderers.empty());
    moveCameraTo(30);
    frames(2);
    EXPECT_FALSE(on(*outside));  // stays off for the rest of the scene
}

TEST_F(CullingTest, SwitchingTheCullerOffShowsEveryGroup) {
    frames(2);
    OcclusionCulledRenderer* far = group({40}, false);
    frames(1);
    ASSERT_FALSE(on(*far));
    culler->setEnabled(false);
    // No frame passes in between: disabling the culler turns the renderers on at once, so nothing
    // stays hidden with no one left to show it.
    EXPECT_TRUE(on(*far));
    // Back on: the next frame tests again, though the camera has not moved.
    culler->setEnabled(true);
    frames(1);
    EXPECT_FALSE(on(*far));
    GameObject::destroy(far->gameObject());
    // A destroyed group leaves the list by the next frame, so the culler does not go on testing a
    // dead object.
    frames(1);
    EXPECT_TRUE(culler->culledRenderers.empty());
}

TEST_F(CullingTest, CachingSchemesFillTheListOrLeaveIt) {
    GameObject* bare = GameObject::create("Bare");
    auto* self = bare->addComponent<OcclusionCulledRenderer>();
    // The default scheme looks for a renderer on the object itself; without one it logs a warning
    // and leaves the list empty.
    self->CacheRenderers();
    EXPECT_TRUE(self->renderers.empty());
    EXPECT_EQ(logs.count(engine::LogLevel::Warning,
                         "Bare has DistanceCulledRenderer component with SELF caching scheme but "
                         "has no renderer component!"),
              1);
    // Finding no children gives an empty list as well.
    self->scheme = OcclusionCulledRenderer::RendererCachingScheme::Children;
    self->CacheRenderers();
    EXPECT_TRUE(self->renderers.empty());

    frames(1);
    SpriteRenderer* a = sprite(bare, 0);
    SpriteRenderer* b = sprite(bare, 1);
    // An inactive child is passed over, so objects that are activated later need another
    // CacheRenderers call.
    b->gameObject()->setActive(false);
    self->CacheRenderers();
    ASSERT_EQ(self->renderers.size(), 1u);
    EXPECT_EQ(self->renderers[0].tryGet(), a);
    self->scheme = OcclusionCulledRenderer::RendererCachingScheme::Manual;
    // Cleared first, because the active child is still there: a list that stays empty proves that
    // Manual collects nothing.
    self->renderers.clear();
    self->CacheRenderers();
    EXPECT_TRUE(self->renderers.empty());
}

}  // namespace
}  // namespace Utilities::testing
