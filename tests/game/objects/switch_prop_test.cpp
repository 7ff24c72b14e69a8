// The props that launch, blow, run and sway: who the spring and the slingshot launch and how
// hard, the fan's particles fitted to its wind, the fountain's clock, the grass's sway.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/box_collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/objects/fan.hpp"
#include "game/objects/fountain.hpp"
#include "game/objects/item_fan.hpp"
#include "game/objects/item_sling_shot.hpp"
#include "game/objects/lo_xo.hpp"
#include "game/objects/switch_prefabs.hpp"
#include "packages/skeleton/animation_state.hpp"
#include "packages/skeleton/skeleton_renderer.hpp"
#include "tests/game/objects/switch_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;

// The tests build one prop at kAt and bring a body, the player or just time to it, then read the
// prop's moving parts and the body's velocity. Where a prop treats kinds of visitor differently,
// the same approach is repeated with another tag or a crate, so that only the visitor changes.
// Props and bodies are destroyed between cases, because the next ones are built at the same place.
class SwitchPropTest : public test::SwitchFixture {
protected:
    static constexpr Vector2 kAt{0.0f, 30.0f};

    // A falling body of mass 1, tagged as asked, dropped just over `top`.
    GameObject* faller(const std::string& tag, float top) {
        // Half the body's height is 0.8, so a centre 0.85 over top leaves its feet 0.05 above it,
        // and at 3 units a second it lands within a few steps.
        GameObject* o = dynamicBox("Faller " + tag, {0.0f, top + 0.85f}, {0.6f, 1.6f});
        // With an empty tag the body keeps the one it was created with and stands for "anything
        // else".
        if (!tag.empty())
            o->setTag(tag);
        auto* body = o->getComponent<engine::Rigidbody2D>();
        // With gravity off, only contact changes the velocity, so the launch speed can still be
        // read whole some steps later.
        body->setGravityScale(0.0f);
        // With a mass of 1 an impulse and the speed it gives are the same number, which lets the
        // tests compare velocity with jumpBoost() directly.
        body->setMass(1.0f);
        body->setVelocity({2.0f, -3.0f});
        return o;
    }
};

// Whatever lands on it and carries the tag is thrown up by the boost as an impulse from a
// standstill (its sideways speed, what the landing left of it, kept); anything else just lands.
TEST_F(SwitchPropTest, TheSpringLaunchesPlayersAndBots) {
    struct Case {
        const char* tag;
        bool launched;
    };
    const Case cases[] = {{"Player", true}, {"Bot", true}, {"", false}, {"Water", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* o = built("Spring", kAt, &SwitchPrefabs::BuildLoXo);
        auto* spring = o->getComponent<LoXo>();
        steps(1);
        GameObject* body = faller(c.tag, 30.5f);
        auto* rb = body->getComponent<engine::Rigidbody2D>();
        bool launched = false;
        // The loop ends in the step that launches the body, so the speed is read fresh. Falling it
        // moves at -3 and after a plain landing at about 0, so anything over 1 can only be a
        // launch.
        for (int i = 0; i < 10 && !launched; ++i) {
            steps(1);
            launched = rb->velocity().y > 1.0f;
        }
        EXPECT_EQ(launched, c.launched);
        if (c.launched) {
            // Had the fall not been cancelled first, the result would be jumpBoost() - 3, far
            // outside the tolerance of 0.5.
            EXPECT_NEAR(rb->velocity().y, spring->jumpBoost(), 0.5f) << "from a standstill";
            EXPECT_GT(rb->velocity().x, 0.0f) << "it keeps going its way";
            EXPECT_EQ(sounding("sfx_spring"), 1);
            // Three steps after the launch the coil is caught while pressed together; half a
            // second later both parts must be back at rest.
            steps(3);
            EXPECT_LT(spring->loxoP1.tryGet()->localScale().y, 0.7f) << "the coil squashes";
            runFor(0.5);
            EXPECT_NEAR(spring->loxoP1.tryGet()->localScale().y, 1.0f, 1e-3f);
            EXPECT_NEAR(spring->loxoP2.tryGet()->localPosition().y, spring->startPosYLoxo2, 1e-3f);
        } else {
            EXPECT_EQ(sounding("sfx_spring"), 0);
        }
        GameObject::destroy(body);
        GameObject::destroy(o);
        // Lets this spring's sound end, so that the next case counts from zero.
        runFor(1.0);
    }
}

// Anything moving into it is launched by the kit's jumper; only the player sets the band
// wobbling, through its sixteen shapes, back straight at the end.
TEST_F(SwitchPropTest, TheSlingshotLaunchesAndItsBandWobblesForThePlayer) {
    struct Case {
        const char* tag;
        bool wobbles;
    };
    const Case cases[] = {{"Player", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* o = built("Slingshot", kAt, &SwitchPrefabs::BuildItemSlingShot);
        auto* sling = o->getComponent<ItemSlingShot>();
        steps(1);
        // Asserted rather than expected, because the band is read through this reference for the
        // rest of the case.
        ASSERT_EQ(sling->lineRenderer.tryGet(), o->getComponent<engine::LineRenderer>());
        GameObject* body = faller(c.tag, 30.0f);
        auto* rb = body->getComponent<engine::Rigidbody2D>();
        steps(3);
        // Checked for both tags: the launch does not depend on who moves into it, the wobble does.
        EXPECT_NEAR(rb->velocity().y, sling->jumpBoost(), 0.5f);
        EXPECT_EQ(sling->wobbles(), c.wobbles ? 1 : 0);
        const engine::LineRenderer* band = sling->lineRenderer.tryGet();
        // One bent sample in sixteen steps is enough, so the test does not depend on which shape a
        // given step falls on.
        bool bent = false;
        for (int i = 0; i < 16; ++i) {
            steps(1);
            bent = bent || band->getPosition(2).y != 0.0f;
        }
        EXPECT_EQ(bent, c.wobbles);
        runFor(0.5);
        for (int i = 1; i <= 3; ++i)
            EXPECT_FLOAT_EQ(band->getPosition(i).y, 0.0f) << "point " << i;
        GameObject::destroy(body);
        GameObject::destroy(o);
        steps(1);
    }
}

TEST_F(SwitchPropTest, TheFansParticlesFillItsWindAndLiveToCrossIt) {
    struct Case {
        Vector2 size, offset;
    };
    // The heights stand as 1 to 2 to a half, so the expected lifetimes double in the second case
    // and halve in the third. The second also moves the offset sideways, which the other two leave
    // at 0.
    const Case cases[] = {{{2.0f, 13.5f}, {0.0f, 7.0f}},
                          {{3.0f, 27.0f}, {0.5f, 14.0f}},
                          {{1.0f, 6.75f}, {0.0f, 3.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size.y);
        // The wind area is resized while the prefab is being built, so that the fan already finds
        // the final size when it fits its particles in the first step.
        GameObject* o = built("Fan", kAt, [&](GameObject& g) {
            SwitchPrefabs::BuildItemFan(g);
            auto* area = g.getComponent<engine::BoxCollider2D>();
            area->setSize(c.size);
            area->setOffset(c.offset);
        });
        auto* fan = o->getComponent<Fan>();
        steps(1);
        const engine::ParticleSystem* fill = fan->particleSystem1.tryGet();
        EXPECT_FLOAT_EQ(fill->transform().localPosition().x, c.offset.x);
        EXPECT_FLOAT_EQ(fill->transform().localPosition().y, c.offset.y);
        EXPECT_TRUE(fill->main.startSize3D);
        EXPECT_FLOAT_EQ(fill->main.startSizeX.constant, c.size.x);
        EXPECT_FLOAT_EQ(fill->main.startSizeY.constant, c.size.y);
        // Lifetimes grow in proportion to the height: in an area twice as tall, a particle needs
        // twice the time to cross at the same speed.
        const float k = c.size.y / Fan::kReferenceHeight;
        const auto& quick = fan->particleSystem2.tryGet()->main.startLifetime;
        const auto& slow = fan->particleSystem3.tryGet()->main.startLifetime;
        EXPECT_FLOAT_EQ(quick.constantMin, 0.4f * k);
        EXPECT_FLOAT_EQ(quick.constantMax, 0.65f * k);
        EXPECT_FLOAT_EQ(slow.constantMin, 1.5f * k);
        EXPECT_FLOAT_EQ(slow.constantMax, 3.0f * k);
        GameObject::destroy(o);
        steps(1);
    }
}

// The texture offset is game time × scrollSpeed along the chosen axis, and holds while paused.
TEST_F(SwitchPropTest, TheFountainScrollsWithGameTime) {
    struct Case {
        bool horizontal;
        float scrollSpeed;
    };
    const Case cases[] = {{true, 0.5f}, {false, 0.5f}, {true, -2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
        GameObject* o = built("Fountain", kAt, &SwitchPrefabs::BuildFountain);
        auto* fountain = o->getComponent<Fountain>();
        fountain->horizontal = c.horizontal;
        fountain->scrollSpeed = c.scrollSpeed;
        runFor(1.0);
        // The game clock runs on from case to case, so the expected offset comes from the whole
        // time and not from the second just run. At a time of 3 with a scrollSpeed of -2 it is -6;
        // the offset is not wrapped into one texture width.
        const float expected = static_cast<float>(engine::Time::time()) * c.scrollSpeed;
        EXPECT_NEAR(fountain->offset, expected, 1e-3f);
        const engine::Vector2 at =
            o->getComponent<engine::LineRenderer>()->material()->textureOffset();
        EXPECT_NEAR(at.x, c.horizontal ? expected : 0.0f, 1e-3f);
        EXPECT_NEAR(at.y, c.horizontal ? 0.0f : expected, 1e-3f);
        // Frames still pass at a time scale of 0 but game time does not, so the offset must hold.
        // The scale is shared by everything that runs, so it has to go back to 1 before the next
        // step.
        engine::Time::setTimeScale(0.0f);
        frames(10, 0.02);
        EXPECT_NEAR(fountain->offset, expected, 1e-3f) << "paused";
        engine::Time::setTimeScale(1.0f);
        GameObject::destroy(o);
        steps(1);
    }
}

// The hum is heard only while the fan blows: off from the start it is silent, switched on it
// starts, switched off it stops.
TEST_F(SwitchPropTest, TheFansHumFollowsTheFan) {
    GameObject* o = built("Fan", kAt, &SwitchPrefabs::BuildItemFan);
    auto* fan = o->getComponent<ItemFan>();
    // Set before the first step, so the fan never starts blowing and the silence below is that of
    // a fan off from the start.
    fan->defaultOn = false;
    steps(2);
    EXPECT_EQ(sounding("sfx_whoosh"), 0);
    fan->ToggleFanSwitch(true);
    steps(2);
    EXPECT_EQ(sounding("sfx_whoosh"), 1);
    runFor(3.0);
    // Still exactly one: the hum goes on without a second copy being laid over it.
    EXPECT_EQ(sounding("sfx_whoosh"), 1) << "it loops";
    fan->ToggleFanSwitch(false);
    steps(2);
    EXPECT_EQ(sounding("sfx_whoosh"), 0);
    // Stopping must not use the hum up: the same fan has to be able to start it again.
    fan->ToggleFanSwitch(true);
    steps(2);
    EXPECT_EQ(sounding("sfx_whoosh"), 1) << "and starts again";
}

TEST_F(SwitchPropTest, GrassSwaysOnceWhenThePlayerRunsThrough) {
    GameObject* o = built("Grass", kAt, &SwitchPrefabs::BuildGrass);
    auto* tuft = o->getComponentInChildren<skeleton::SkeletonRenderer>();
    steps(1);
    // Gives an empty name when there is no animation state, no entry on track 0 or no animation in
    // that entry, so it can be asked before anything has played.
    const auto playing = [&]() -> std::string {
        const skeleton::TrackEntry* e = tuft->state() ? tuft->state()->current(0) : nullptr;
        return e && e->animation ? e->animation->name : "";
    };
    // The crate comes first, while the tuft is still at rest; after the player's touch there would
    // be an animation on the track already.
    GameObject* crate = dynamicBox("Crate", {0.0f, 30.4f}, {0.5f, 0.5f});
    crate->getComponent<engine::Rigidbody2D>()->setGravityScale(0.0f);
    steps(2);
    EXPECT_EQ(playing(), "") << "only the player";
    touch(player->gameObject(), {0.0f, 30.8f});
    EXPECT_EQ(playing(), "impact");
    // An entry that does not loop plays through a single time, which is what makes it one sway for
    // a touch.
    EXPECT_FALSE(tuft->state()->current(0)->loop);
}

}  // namespace
}  // namespace game
