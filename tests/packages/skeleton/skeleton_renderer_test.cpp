/*
 * Drives skeleton renderers through simulated frames and checks poses, track times, logs and drawn
 * vertices against numbers worked out from a small arm skeleton. A helper puts a renderer on a new
 * object, gives it the fixture's data and initialises it; tests then start animations by name and
 * advance the clock in equal steps. Track time drives the pose, so a bone's rotation tells how
 * much time reached the animation. Drawing goes straight from a renderer into a draw list. The
 * engine's time scale and resource root are global, so the tests that change them set them back or
 * reset them at their end.
 */
#include "packages/skeleton/skeleton_renderer.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/types/type_registry.hpp"
#include "packages/skeleton/skeleton_types.hpp"
#include "packages/skeleton/ui_skeleton.hpp"
#include "tests/packages/skeleton/skeleton_fixture.hpp"

namespace skeleton::test {
namespace {

// Frames of an eighth of a second, which floats hold exactly.
class SkeletonRendererTest : public SkeletonFixture {
protected:
    static constexpr double kStep = 0.125;

    // Builds either renderer type on an object of its own. The data goes in before initialize,
    // which needs it to succeed; a failure is recorded but does not stop the test.
    template <class R = SkeletonRenderer>
    R* figure(const char* name = "Figure") {
        engine::GameObject* o = engine::GameObject::create(name);
        R* r = o->addComponent<R>();
        r->setSkeletonData(data);
        EXPECT_TRUE(r->initialize());
        return r;
    }
    void step(int n = 1) { frames(n, kStep); }
    // Dereferences the skeleton and the bone unchecked, so the renderer has to be initialised with
    // data that has an arm bone.
    static float rotationOf(SkeletonRenderer& r) { return r.skeleton()->findBone("arm")->rotation; }
};

// The walk turns the arm by 90 degrees a second, so each angle tells the animation time reached:
// two steps make 0.25 s and 22.5 degrees.
TEST_F(SkeletonRendererTest, PlaysInGameTimeAfterTheLateUpdates) {
    SkeletonRenderer* r = figure();
    r->setAnimation(0, "walk", true);
    step(2);
    EXPECT_NEAR(rotationOf(*r), 22.5f, 1e-4f);
    // At double speed one step counts as 0.25 s, which brings the time to 0.5 s and the arm to 45
    // degrees.
    r->timeScale = 2.0f;
    step();
    EXPECT_NEAR(rotationOf(*r), 45.0f, 1e-4f);
    // Paused game: it holds still, unless it runs on real time.
    engine::Time::setTimeScale(0.0f);
    step();
    EXPECT_NEAR(rotationOf(*r), 45.0f, 1e-4f);
    // Real time ignores the engine's zero scale, so one step at speed 1 adds 0.125 s, and 0.625 s
    // gives 56.25 degrees.
    r->unscaledTime = true;
    r->timeScale = 1.0f;
    step();
    EXPECT_NEAR(rotationOf(*r), 56.25f, 1e-4f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(SkeletonRendererTest, ADisabledRendererNeitherMovesNorDraws) {
    SkeletonRenderer* r = figure();
    r->setAnimation(0, "walk", true);
    step();
    r->setEnabled(false);
    // Half a second passes while disabled. A renderer that was merely hidden would have its track
    // at 0.625 s here instead of 0.125 s.
    step(4);
    EXPECT_NEAR(r->state()->current(0)->trackTime, 0.125f, 1e-6f);
    EXPECT_FALSE(r->isActiveAndEnabled());
    r->setEnabled(true);
    step();
    EXPECT_NEAR(r->state()->current(0)->trackTime, 0.25f, 1e-6f);
}

TEST_F(SkeletonRendererTest, ReinitialisingStartsAfreshWithTheSameData) {
    SkeletonRenderer* r = figure();
    // Assigned while the renderer already runs; the second initialise is what puts this skin on.
    r->initialSkin = "blue";
    r->setAnimation(0, "walk", true);
    r->addAnimation(0, "wave", true);
    // The walk is now at 0.375 s with the wave waiting behind it, so there is a current track, a
    // queued one and a turned arm to be wiped.
    step(3);
    ASSERT_TRUE(r->initialize());
    EXPECT_EQ(r->state()->current(0), nullptr);
    EXPECT_EQ(r->state()->queued(0), 0u);
    EXPECT_FLOAT_EQ(rotationOf(*r), 0.0f);
    EXPECT_EQ(r->skeleton()->skin().name, "blue");
    // A starting animation begins at once after a re-initialise.
    r->startingAnimation = "wave";
    // No step follows: the wave's first pose, 180 degrees, is already on the skeleton when
    // initialize returns.
    r->initialize();
    ASSERT_NE(r->state()->current(0), nullptr);
    EXPECT_FLOAT_EQ(rotationOf(*r), 180.0f);
}

TEST_F(SkeletonRendererTest, ClearingKeepsTheDataAndShowsTheSetupPose) {
    SkeletonRenderer* r = figure();
    r->setAnimation(0, "walk", true);
    // Half a second of walking turns the arm to 45 degrees, so the zero after the clear is a real
    // change.
    step(4);
    r->clearState();
    EXPECT_FLOAT_EQ(rotationOf(*r), 0.0f);
    // One more frame shows that the track is gone too. After a mere pose reset the walk would turn
    // the arm again.
    step();
    EXPECT_FLOAT_EQ(rotationOf(*r), 0.0f);
    EXPECT_TRUE(r->valid());
    EXPECT_NE(r->setAnimation(0, "wave", false), nullptr);
}

TEST_F(SkeletonRendererTest, UnknownSkinsAndAnimationsLogOnceAndChangeNothing) {
    SkeletonRenderer* r = figure();
    ASSERT_TRUE(r->setSkin("blue"));
    // The entry's address is kept so that the check below can tell an untouched walk from a
    // replaced one.
    TrackEntry* walk = r->setAnimation(0, "walk", true);
    // Three tries separate the two ways of reporting: the missing skin is logged once for all of
    // them, the missing animation on each call.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(r->setSkin("4_9"));
        r->playAnimation("fly", true, 0.1f);
    }
    EXPECT_EQ(r->skeleton()->skin().name, "blue");
    EXPECT_EQ(r->state()->current(0), walk);
    EXPECT_EQ(logs.errors("no skin named '4_9'"), 1);
    EXPECT_EQ(logs.errors("no animation named 'fly'"), 3);
}

TEST_F(SkeletonRendererTest, WithoutDataItIsInvalidAndQuiet) {
    // Neither data nor initialize here, so calls that need a skeleton have to back out:
    // setAnimation returns null, and the frame and the draw leave nothing behind.
    auto* r = engine::GameObject::create("Empty")->addComponent<SkeletonRenderer>();
    EXPECT_FALSE(r->valid());
    EXPECT_EQ(r->setAnimation(0, "walk", true), nullptr);
    r->playAnimation("walk", true, 0.0f);
    step();
    engine::DrawList list;
    r->draw(list);
    EXPECT_EQ(list.triangleCount(), 0u);
}

TEST_F(SkeletonRendererTest, AnAnimatorPlaysItsStatesOnTheSkeleton) {
    SkeletonRenderer* r = figure();
    auto* animator = r->gameObject()->addComponent<engine::Animator>();
    // The clips differ from the skeleton's animations by their capital letter, so the checks for
    // walk and wave show that the skeleton field is what gets played. The wave's speed of 2 and
    // the transition's 0.25 s are both checked further down.
    animator->setController(engine::AnimatorController::parse(R"({
      "parameters": [{"name": "Go", "type": "bool"}],
      "clips": {"Walk": {"skeleton": "walk", "loop": true, "length": 1},
                "Wave": {"skeleton": "wave", "loop": true, "length": 2}},
      "layers": [{"name": "Base", "default": "Walk",
        "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Wave", "clip": "Wave", "speed": 2}],
        "transitions": [{"from": "Walk", "to": "Wave", "duration": 0.25,
                         "conditions": [{"parameter": "Go"}]}]}]
    })",
                                                              "driver.json"));
    step(2);
    ASSERT_NE(r->state()->current(0), nullptr);
    EXPECT_EQ(r->state()->current(0)->animation->name, "walk");
    EXPECT_TRUE(r->state()->current(0)->loop);
    // The condition is met within the next frame, so one step is enough to make the wave the
    // current track, while the walk may still be fading out.
    animator->setBool("Go", true);
    step();
    // This pointer is read again after later steps, which relies on the wave staying the current
    // entry.
    TrackEntry* wave = r->state()->current(0);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->animation->name, "wave");
    EXPECT_FLOAT_EQ(wave->mixDuration, 0.25f);  // the transition's cross-fade
    // The state's speed reaches the skeleton; a disabled animator freezes it.
    const float before = wave->trackTime;
    step();
    // One step of 0.125 s at speed 2 moves the track by 0.25 s.
    EXPECT_NEAR(wave->trackTime - before, 0.25f, 1e-5f);
    // The renderer itself stays enabled, so the track stops because its driver did.
    animator->setEnabled(false);
    const float frozen = wave->trackTime;
    step(2);
    EXPECT_FLOAT_EQ(wave->trackTime, frozen);
}

TEST_F(SkeletonRendererTest, EventsReachTheListenerAcrossReinitialises) {
    SkeletonRenderer* r = figure();
    int steps = 0;
    r->setEventListener([&](const TrackEntry&, const EventData& d, const EventKey&) {
        if (d.name == "step")
            ++steps;
    });
    // Playback starts afresh here, after the listener was set; the events counted below show that
    // the listener was carried over.
    r->initialize();
    r->setAnimation(0, "walk", true);
    // Seven steps reach 0.875 s. An eighth would land on 1 s and fire the key at 0 again, which
    // would make the count 3.
    step(7);  // keys at 0 and 0.5; the next loop starts at 1
    EXPECT_EQ(steps, 2);
}

TEST_F(SkeletonRendererTest, DrawsSmoothOutlinedShapesWhereTheTransformIs) {
    SkeletonRenderer* r = figure();
    // The offset and the scale of 2 show up in the vertices: a skeleton x of 3 has to land at 10 +
    // 2 * 3 = 16.
    r->transform().setPosition({10, 5, 0});
    r->transform().setLocalScale({2, 2, 1});
    r->setSortingOrder(7);
    engine::DrawList list;
    list.setPixelSize(0.02f);
    r->draw(list);
    ASSERT_GT(list.triangleCount(), 0u);
    ASSERT_FALSE(list.runs().empty());
    EXPECT_EQ(list.runs()[0].key.order, 7);
    const auto& v = list.vertices();
    const auto clear = std::count_if(v.begin(), v.end(), [](auto& p) { return p.color.a == 0; });
    const auto ink = std::count_if(v.begin(), v.end(), [&](auto& p) {
        return p.color.a == 255 && p.color == engine::Color32::from(data->outlineColor());
    });
    EXPECT_GT(clear, 0);  // the fringe
    EXPECT_GT(ink, 0);    // the outline
    // The body dot (radius 0.5, outline 0.05) around the root, doubled by the scale; the arm
    // reaches to x = 1 + 2 (+ its cap) in skeleton units.
    for (const engine::DrawVertex& p : v) {
        // Radius and outline come to 0.55, and 0.02 is left for the fringe and rounding, so the
        // lowest x allowed is 10 - 2 * 0.57 = 8.86.
        EXPECT_GE(p.x, 10.0f - 2.0f * 0.57f);
        EXPECT_LE(p.x, 10.0f + 2.0f * 3.12f);
        EXPECT_LE(std::fabs(p.y - 5.0f), 2.0f * 0.57f);
    }
    const engine::Bounds b = r->worldBounds();
    // The bounds may be looser than the drawing but have to hold the bare shapes, from x = 9 at
    // the dot's edge to x = 16 at the arm's end.
    EXPECT_LE(b.min().x, 10.0f - 1.0f);
    EXPECT_GE(b.max().x, 10.0f + 6.0f);
    // Hidden slots draw nothing.
    const std::size_t all = list.triangleCount();
    r->skeleton()->setAttachment(*r->skeleton()->findSlot("hand"), "");
    engine::DrawList less;
    // Same pixel size as before, so that a lower count comes from the changed slot and not from a
    // coarser mesh.
    less.setPixelSize(0.02f);
    r->draw(less);
    EXPECT_LT(less.triangleCount(), all);
}

TEST_F(SkeletonRendererTest, AUISkeletonDrawsInScreenPixels) {
    auto* ui = figure<UISkeleton>("Preview");
    EXPECT_TRUE(ui->screenSpace());
    ui->pixelsPerUnit = 100.0f;
    ui->transform().setPosition({300, 200, 0});
    engine::DrawList list;
    list.setPixelSize(1.0f);
    ui->draw(list);
    ASSERT_GT(list.triangleCount(), 0u);
    float minX = 1e9f, maxX = -1e9f;
    for (const engine::DrawVertex& p : list.vertices()) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The dot reaches 0.55 units with its outline and the fringe adds about a pixel: 0.56 * 100 =
    // 56 pixels to the left.
    EXPECT_NEAR(minX, 300.0f - 56.0f, 2.0f);
    // The arm ends at 3 units and its rim adds about 0.11, which makes 311 pixels.
    EXPECT_NEAR(maxX, 300.0f + 311.0f, 2.0f);
}

TEST_F(SkeletonRendererTest, TypesAreRegisteredWithTheirFields) {
    engine::TypeRegistry registry;
    registerSkeletonTypes(registry);
    for (const char* type : {"SkeletonRenderer", "UISkeleton"}) {
        SCOPED_TRACE(type);
        ASSERT_NE(registry.find(type), nullptr);
        std::vector<std::string> names;
        for (const auto& f : registry.fieldsOf(type))
            names.push_back(f.name);
        // Each name is searched for by itself, so a type may gain further fields without breaking
        // this test.
        for (const char* field : {"skeletonData", "skin", "animation", "loop", "timeScale",
                                  "unscaledTime", "sortingOrder"})
            EXPECT_NE(std::find(names.begin(), names.end(), field), names.end()) << field;
    }
    engine::GameObject* o = engine::GameObject::create("Made");
    auto* made = dynamic_cast<UISkeleton*>(registry.create("UISkeleton", *o));
    ASSERT_NE(made, nullptr);
    // An empty result means the field was accepted. The whole number 64 has to arrive in the float
    // member.
    EXPECT_TRUE(registry.setField(*made, "pixelsPerUnit", 64).empty());
    EXPECT_FLOAT_EQ(made->pixelsPerUnit, 64.0f);
}

// As a scene file makes it: the component first, its fields after.
TEST_F(SkeletonRendererTest, ARendererMadeFromFieldsDressesItselfOnItsFirstFrame) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("inkstride-skeleton-fields-" + std::to_string(::getpid()));
    fs::create_directories(root / "skeletons");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // anything loads it.
    std::ofstream(root / "skeletons/arm.json") << kArm;
    engine::Resources::reset();
    engine::Resources::setRoot(root);

    engine::TypeRegistry registry;
    registerSkeletonTypes(registry);
    engine::GameObject* o = engine::GameObject::create("FromScene");
    auto* r = dynamic_cast<SkeletonRenderer*>(registry.create("SkeletonRenderer", *o));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(registry.setField(*r, "skeletonData", "skeletons/arm.json").empty());
    EXPECT_TRUE(registry.setField(*r, "skin", "blue").empty());
    EXPECT_TRUE(registry.setField(*r, "animation", "walk").empty());
    // Setting fields does not build the skeleton; that waits for the first frame, when the data,
    // skin and animation are all in place.
    EXPECT_FALSE(r->valid());
    step(2);
    ASSERT_TRUE(r->valid());
    EXPECT_EQ(r->skeleton()->skin().name, "blue");
    // Dressed before the first frame's step, so both frames played.
    ASSERT_NE(r->state()->current(0), nullptr);
    EXPECT_NEAR(r->state()->current(0)->trackTime, 0.25f, 1e-6f);

    // Resources let go of the folder before it is deleted. With the error code passed in, a failed
    // delete does not throw out of the test.
    engine::Resources::reset();
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace
}  // namespace skeleton::test
