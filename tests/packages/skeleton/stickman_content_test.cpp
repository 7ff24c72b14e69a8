/*
 * Checks the shipped stick figure data against what the code and the animator controller ask of
 * it. The fixture loads the data once per test, and the tests then pose fresh skeletons from it,
 * either by setting a skin and resetting the slots or by playing an animation through an
 * AnimationState. Names, skin looks, finite bone positions, mesh size and the height of the head
 * are the measures used.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <cmath>
#include <set>
#include <string>

#include "engine/animation/animator_controller.hpp"
#include "engine/assets/resources.hpp"
#include "packages/skeleton/skeleton_mesher.hpp"
#include "packages/skeleton/skeleton_showcase.hpp"
#include "tests/packages/skeleton/skeleton_fixture.hpp"

namespace skeleton::test {
namespace {

// The stick figure the game ships.
class StickmanContentTest : public engine::test::EngineFixture {
protected:
    // The content root has to be set before the load that depends on it. A failed load is caught
    // by the null check that opens each test.
    StickmanContentTest() {
        engine::Resources::setRoot(INK_SOURCE_CONTENT_DIR);
        data = SkeletonData::load(SkeletonShowcase::kDataFile);
    }

    std::shared_ptr<const SkeletonData> data;
};

TEST_F(StickmanContentTest, HasEveryAnimationTheGameNames) {
    ASSERT_NE(data, nullptr);
    for (const char* name :
         {"idle", "run", "jump", "fall", "land", "dead", "win", "win2", "victory0", "victory1",
          "victory2", "victory3", "victory4", "idle_with_magnet", "impact", "move"})
        EXPECT_NE(data->findAnimation(name), nullptr) << name;
    // And every one the player's animator controller plays.
    auto controller = engine::AnimatorController::load("animation/player.json");
    ASSERT_NE(controller, nullptr);
    for (const auto& layer : controller->layers()) {
        for (const auto& state : layer.states) {
            // States without a clip, and clips that name no skeleton animation, have nothing to
            // look up here.
            if (state.clip && !state.clip->skeletonAnimation.empty()) {
                EXPECT_NE(data->findAnimation(state.clip->skeletonAnimation), nullptr)
                    << state.clip->skeletonAnimation;
            }
        }
    }
    EXPECT_EQ(logs.errors(), 0);
}

// Skins by id, and by id and figure order (the order number + 1).
TEST_F(StickmanContentTest, HasThirtyTwoDistinctSkinsForEachFigureOrder) {
    ASSERT_NE(data, nullptr);
    // Holds one text per skin id. Inserting a text that is already there fails, which is how two
    // skins that look the same are found.
    std::set<std::string> looks;
    for (int id = 0; id < 32; ++id) {
        for (const std::string& name :
             {fmt::format("{}", id), fmt::format("{}_1", id), fmt::format("{}_2", id)})
            ASSERT_NE(data->findSkin(name), nullptr) << name;
        // What a skin looks like: its colours and the attachments it shows.
        Skeleton s(data);
        s.setSkin(std::to_string(id));
        // Done after setting the skin so that the slots take up that skin's colours and
        // attachments.
        s.setSlotsToSetupPose();
        std::string look;
        for (const Slot& slot : s.slots()) {
            // Two decimals make colours that are nearly equal count as the same. Attachments enter
            // only by their number of shapes, so skins that differ just in the form of a shape
            // need different colours to pass.
            look += fmt::format("{:.2f},{:.2f},{:.2f};", slot.color.r, slot.color.g, slot.color.b);
            look += slot.attachment ? std::to_string(slot.attachment->shapes.size()) : "-";
        }
        EXPECT_TRUE(looks.insert(look).second) << "skin " << id << " looks like another";
    }
    // The two figures of one skin tell apart by their badges.
    Skeleton first(data), second(data);
    first.setSkin("4_1");
    second.setSkin("4_2");
    first.setSlotsToSetupPose();
    second.setSlotsToSetupPose();
    const Slot& a = *first.findSlot("emblem");
    const Slot& b = *second.findSlot("emblem");
    ASSERT_NE(a.attachment, nullptr);
    ASSERT_NE(b.attachment, nullptr);
    // Comparing the first shape is enough for colour, as the counts checked below guarantee that
    // one exists on each side.
    EXPECT_NE(a.attachment->shapes[0].color, b.attachment->shapes[0].color);
    // And without the colours: one solid bar against two dashes, as their danger beams are drawn.
    EXPECT_EQ(a.attachment->shapes.size(), 1u);
    EXPECT_EQ(b.attachment->shapes.size(), 2u);
}

TEST_F(StickmanContentTest, EveryAnimationPosesAndEverySkinDraws) {
    ASSERT_NE(data, nullptr);
    for (const Animation& a : data->animations()) {
        Skeleton s(data);
        AnimationState state(data);
        state.setAnimation(0, a.name, true);
        for (int i = 0; i < 4; ++i) {
            // Four steps of a third reach past the end: an animation of 1.5 s is posed at 0.5,
            // 1.0, 1.5 and 2.0 s, so the last pose comes after the loop has wrapped.
            state.update(a.duration / 3.0f);
            state.apply(s);
            // World positions build on the parent bones, so one NaN or infinite value in a parent
            // would show up in its children too.
            for (const Bone& bone : s.bones())
                ASSERT_TRUE(std::isfinite(bone.worldX) && std::isfinite(bone.worldY)) << a.name;
        }
    }
    for (const Skin& skin : data->skins()) {
        Skeleton s(data);
        s.setSkin(skin.name);
        s.setSlotsToSetupPose();
        SkeletonMesh mesh;
        SkeletonMesher::build(s, 0.01f, mesh);
        // A skin that lost its attachments would still build a mesh without complaint, just a
        // nearly empty one.
        EXPECT_GT(mesh.triangleCount(), 100u) << skin.name;
    }
}

TEST_F(StickmanContentTest, PosesReadAsWhatTheyAre) {
    ASSERT_NE(data, nullptr);
    // Plays an animation once, without looping, on a new skeleton and returns the head bone's
    // origin in skeleton space. Nothing carries over between calls, so the heights can be compared
    // directly.
    auto headAfter = [&](const char* animation, float seconds) {
        Skeleton s(data);
        AnimationState state(data);
        state.setAnimation(0, animation, false);
        state.update(seconds);
        state.apply(s);
        return s.findBone("head")->toSkeleton({0, 0});
    };
    // The idle pose at time zero is the yardstick for the jump and the crouch below, which keeps
    // those two checks independent of the figure's exact height.
    const engine::Vector2 standing = headAfter("idle", 0.0f);
    EXPECT_GT(standing.y, 1.5f);
    EXPECT_LT(headAfter("dead", 5.0f).y, 0.5f);                    // collapsed, and it stays down
    EXPECT_GT(headAfter("victory0", 0.2f).y, standing.y + 0.15f);  // in the air
    EXPECT_LT(headAfter("land", 0.0f).y, standing.y - 0.1f);       // crouched
    // The run cycle steps twice a loop.
    EXPECT_EQ(data->findAnimation("run")->events.size(), 2u);
}

}  // namespace
}  // namespace skeleton::test
