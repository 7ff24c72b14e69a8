// A figure standing on a switch-driven path platform rides it as its child, whichever way the
// platform's path runs, and is let go where it stands when it steps off.
#include <gtest/gtest.h>

#include "game/objects/objest_set_child.hpp"
#include "game/objects/switch_platform.hpp"
#include "game/objects/switch_prefabs.hpp"
#include "kit/platforms/path_moving_platform.hpp"
#include "tests/game/objects/platform_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using S = SwitchPrefabs;

class SwitchRideTest : public test::PlatformFixture {};

TEST_F(SwitchRideTest, ASwitchDrivenPathPlatformCarriesItsRiderAlongItsPath) {
    struct Row {
        const char* way;
        Vector2 path;  // the platform's last point, from its first
    };
    const Row rows[] = {
        {"right", {6.0f, 0.0f}},
        {"left", {-6.0f, 0.0f}},
        {"up", {0.0f, 3.0f}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.way);
        clearLevel();
        // A plank over a gap, its top flush with the floor, still until the switch is touched.
        GameObject* o = built("Ferry", {0.0f, -0.2f}, &S::BuildPathMovingPlatform);
        auto* path = o->getComponent<kit::PathMovingPlatform>();
        path->setPathPoints({{0.0f, 0.0f}, r.path});
        path->setCycleOption(kit::CycleOption::OnlyOnce);
        ASSERT_NE(o->getComponent<ObjestSetChild>(), nullptr);
        GameObject* post = built("Switch", {0.0f, 0.0f}, &S::BuildSwitchPlatform);
        post->getComponent<SwitchPlatform>()->platform = path;

        figure({0.0f, 1.0f});
        runFor(0.5);
        ASSERT_EQ(player->Riding(), &o->transform()) << "aboard once it stands";
        const Vector2 offset = at(player->gameObject()) - at(o);
        runFor(3.5);
        EXPECT_NEAR(at(o).x, r.path.x, 0.05f) << "the platform made its trip";
        EXPECT_NEAR(at(o).y, r.path.y - 0.2f, 0.05f);
        EXPECT_EQ(player->Riding(), &o->transform()) << "still aboard at the end";
        const Vector2 now = at(player->gameObject()) - at(o);
        EXPECT_NEAR(now.x, offset.x, 0.1f) << "carried, not left behind";
        EXPECT_NEAR(now.y, offset.y, 0.1f);

        // Jumping off lets go where it is in the world.
        const Vector2 before = at(player->gameObject());
        player->SetJump();
        steps(1);
        EXPECT_EQ(player->Riding(), nullptr);
        EXPECT_FALSE(player->gameObject()->transform().isChildOf(&o->transform()));
        EXPECT_NEAR(at(player->gameObject()).x, before.x, 0.2f);
    }
}

}  // namespace
}  // namespace game
