/*
 * Loads the animation data in the source content folder and fails if any of it is broken. One test
 * walks the folder and loads each JSON file as a clip or a controller. The other drives the player
 * controller through a chain of parameter changes and checks the state reached after each.
 * Parameters and state carry over from beat to beat, so the beats depend on their order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/animation/animation_clip.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/resources.hpp"
#include "tests/engine/animation/animation_fixture.hpp"

namespace engine::test {
namespace {

class ShippedAnimationTest : public AnimationFixture {
protected:
    ShippedAnimationTest() { Resources::setRoot(INK_SOURCE_CONTENT_DIR); }
};

TEST_F(ShippedAnimationTest, EveryControllerAndClipLoads) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(INK_SOURCE_CONTENT_DIR) / "animation";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.path().extension() != ".json")
            continue;
        ++files;
        const std::string name =
            fs::relative(entry.path(), INK_SOURCE_CONTENT_DIR).generic_string();
        // Only the immediate parent folder decides: a JSON file directly inside a folder named
        // clips is loaded as a clip, while animation/player.json is loaded as a controller.
        const bool isClip = entry.path().parent_path().filename() == "clips";
        if (isClip)
            EXPECT_NE(AnimationClip::load(name), nullptr) << name;
        else
            EXPECT_NE(AnimatorController::load(name), nullptr) << name;
    }
    // Without this an empty folder would pass, since the loop would have checked nothing.
    EXPECT_GT(files, 0);
    EXPECT_EQ(logs.errors(), 0);
}

TEST_F(ShippedAnimationTest, ThePlayerControllerFollowsARunAndJump) {
    GameObject* o = GameObject::create("Player");
    auto* skeleton = o->addComponent<FakeSkeleton>();
    auto* a = o->addComponent<Animator>();
    a->setController(AnimatorController::load("animation/player.json"));
    ASSERT_NE(a->controller(), nullptr);
    struct Beat {
        const char* what;
        std::function<void(Animator&)> set;
        const char* state;
        int steps = 4;  // long enough for the controller's cross-fades to finish
    };
    const Beat beats[] = {
        {"stand", [](Animator&) {}, "Idle"},
        {"run", [](Animator& x) { x.setFloat("Speed", 4.0f); }, "Run"},
        {"jump",
         [](Animator& x) {
             x.setBool("Jumped", true);
             x.setBool("Grounded", false);
             x.setFloat("YVelocity", 6.0f);
         },
         "Jump"},
        {"peak", [](Animator& x) { x.setFloat("YVelocity", -1.0f); }, "Fall"},
        {"touch down",
         [](Animator& x) {
             // Speed is still 4 from the run beat, so the next beat expects Run with no new input.
             // One step is taken here to catch Land before it gives way.
             x.setBool("Jumped", false);
             x.setBool("Grounded", true);
         },
         "Land", 1},
        {"keep running", [](Animator&) {}, "Run"},
        {"die", [](Animator& x) { x.setBool("Dead", true); }, "Dead"},
    };
    for (const Beat& b : beats) {
        b.set(*a);
        step(b.steps);
        EXPECT_EQ(a->currentStateInfo().name, b.state) << b.what;
    }
    // Calling back() on an empty vector is undefined, so stop here if nothing was played.
    ASSERT_FALSE(skeleton->played.empty());
    EXPECT_EQ(skeleton->played.back().name, "dead");
}

}  // namespace
}  // namespace engine::test
