// Beams, mirrors and receivers: what a path lights, draws and kills, and how it lets go of what
// it fed when it moves.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/level/marker_prefabs.hpp"
#include "game/level/stickman_water.hpp"
#include "game/objects/beam_looks.hpp"
#include "game/objects/beam_path.hpp"
#include "game/objects/mirror_rotation.hpp"
#include "tests/game/objects/beam_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
constexpr float kY = test::BeamFixture::kY;

// What one step of a scene's beams leaves behind.
struct Outcome {
    // Counts mirrors' legs and not the emitter's own line, so a beam going straight to a receiver
    // gives 0.
    int legsDrawn = 0;
    int recieversLit = 0;
    bool platformToEnd = false;
    bool killed = false;
    // The last mirror's leg ends back on the first: the path closed a loop.
    bool looped = false;
};

// Holds a function instead of objects, because the table is filled before any fixture exists; the
// running test passes itself in as the place to build.
struct Scene {
    std::string name;
    // Builds the scene and returns what to watch.
    std::function<void(test::BeamFixture&, std::vector<Mirror*>&, std::vector<LightReciever*>&)>
        build;
    // Rows may leave out the last value, and looped then keeps its default of false.
    Outcome expected;
};

// GoogleTest finds this by argument type and prints the scene's name where it would otherwise dump
// the bytes of the struct.
void PrintTo(const Scene& s, std::ostream* os) {
    *os << s.name;
}

class BeamSceneTest : public test::BeamFixture, public ::testing::WithParamInterface<Scene> {};

// Mirrors at 45 degrees send a beam along +x straight up, and one going up along +x again.
const Scene kScenes[] = {
    {"light on a receiver lights it",
     [](auto& f, auto&, auto& r) {
         f.emitter({0.0f, kY});
         r.push_back(f.reciever({6.0f, kY}));
     },
     {0, 1, true, false}},
    {"emitter, mirror A, mirror B, receiver",
     [](auto& f, auto& m, auto& r) {
         f.emitter({0.0f, kY});
         // Mirror A turns the beam from 0 to 90 degrees and B from 90 back to 0, so it arrives
         // level at the receiver five units higher.
         m.push_back(f.mirror({5.0f, kY}, 45.0f));
         m.push_back(f.mirror({5.0f, kY + 5.0f}, 45.0f));
         r.push_back(f.reciever({10.0f, kY + 5.0f}));
     },
     {2, 1, true, false}},
    {"a danger beam on a receiver leaves it dark",
     [](auto& f, auto&, auto& r) {
         f.emitter({0.0f, kY}, 0.0f, true, BeamColor::Green);
         r.push_back(f.reciever({6.0f, kY}));
     },
     {0, 0, false, false}},
    {"a danger beam bounced onto a receiver leaves it dark",
     [](auto& f, auto& m, auto& r) {
         f.emitter({0.0f, kY}, 0.0f, true, BeamColor::Red);
         // The danger beam is reflected like any other and draws its leg; it just does not light
         // what it reaches.
         m.push_back(f.mirror({5.0f, kY}, 45.0f));
         r.push_back(f.reciever({5.0f, kY + 5.0f}));
     },
     {1, 0, false, false}},
    {"red kills the first figure",
     [](auto& f, auto&, auto&) {
         f.emitter({0.0f, kY}, 0.0f, true, BeamColor::Red);
         f.touch(f.player->gameObject(), {6.0f, kY});
     },
     {0, 0, false, true}},
    {"red spares the second figure",
     [](auto& f, auto&, auto&) {
         // Order 1 makes the player the second figure, which red passes over, while the scenes
         // below show blue and green killing it.
         f.swap->setOrder(1);
         f.emitter({0.0f, kY}, 0.0f, true, BeamColor::Red);
         f.touch(f.player->gameObject(), {6.0f, kY});
     },
     {0, 0, false, false}},
    {"blue kills the second figure off a mirror",
     [](auto& f, auto& m, auto&) {
         f.swap->setOrder(1);
         f.emitter({0.0f, kY}, 0.0f, true, BeamColor::Blue);
         // The figure stands above the mirror and off the first leg, so the kill has to come from
         // the reflected one.
         m.push_back(f.mirror({5.0f, kY}, 45.0f));
         f.touch(f.player->gameObject(), {5.0f, kY + 6.0f});
     },
     {1, 0, false, true}},
    {"green kills the second figure",
     [](auto& f, auto&, auto&) {
         f.swap->setOrder(1);
         f.emitter({0.0f, kY}, 0.0f, true, BeamColor::Green);
         f.touch(f.player->gameObject(), {6.0f, kY});
     },
     {0, 0, false, true}},
    {"no kill between a death and the respawn",
     [](auto& f, auto&, auto&) {
         f.level->invulnerable = true;
         f.emitter({0.0f, kY}, 0.0f, true, BeamColor::Green);
         f.touch(f.player->gameObject(), {6.0f, kY});
     },
     {0, 0, false, false}},
    {"a light beam on the figure harms nothing",
     [](auto& f, auto&, auto&) {
         f.emitter({0.0f, kY});
         f.touch(f.player->gameObject(), {6.0f, kY});
     },
     {0, 0, false, false}},
    {"a loop of three mirrors ends in one step",
     [](auto& f, auto& m, auto&) {
         // A triangle: right, up-left at 120 degrees, down-left at 240, and right into the first.
         f.emitter({2.0f, kY});
         // The corners form an equilateral triangle with sides of 6: from (5, 0) to (2, 5.196) is
         // 3 across and 5.196 up. The emitter lies on its base, so the last leg runs past it on
         // the way back to the first mirror.
         m.push_back(f.mirror({5.0f, kY}, 60.0f));
         m.push_back(f.mirror({2.0f, kY + 5.196f}, 0.0f));
         m.push_back(f.mirror({-1.0f, kY}, 120.0f));
     },
     {3, 0, false, false, true}},
    {"a loop of four mirrors ends in one step",
     [](auto& f, auto& m, auto&) {
         // From inside the loop: right, up, left, down, and right again into the first.
         f.emitter({3.0f, kY});
         // A rectangle 3.5 wide and 5 high. The headings run 0, 90, 180, 270 and 0 again, each
         // being twice the mirror's angle less the heading before.
         m.push_back(f.mirror({5.0f, kY}, 45.0f));
         m.push_back(f.mirror({5.0f, kY + 5.0f}, -45.0f));
         m.push_back(f.mirror({1.5f, kY + 5.0f}, 45.0f));
         m.push_back(f.mirror({1.5f, kY}, -45.0f));
     },
     {4, 0, false, false, true}},
};

// Builds the scene, lets its beams run, then gathers what can be seen into one Outcome and
// compares it field by field, so a failing row names the part that differs.
TEST_P(BeamSceneTest, OneStep) {
    const Scene& scene = GetParam();
    std::vector<Mirror*> mirrors;
    std::vector<LightReciever*> recievers;
    scene.build(*this, mirrors, recievers);
    steps(2);
    Outcome got;
    for (const Mirror* m : mirrors)
        got.legsDrawn += drawn(m);
    for (const LightReciever* r : recievers) {
        got.recieversLit += r->isActive;
        got.platformToEnd = got.platformToEnd || heading(r, true);
    }
    got.killed = !player->kills.empty();
    // The shortest loop in the table has three mirrors; with fewer, looped stays false. The leg
    // ends where it strikes the first mirror and not at its centre, so a distance under one unit
    // is accepted.
    if (mirrors.size() >= 3) {
        const engine::Vector3 end = mirrors.back()->laserLine->getPosition(1);
        const engine::Vector3 first = mirrors.front()->transform().position();
        got.looped = std::hypot(end.x - first.x, end.y - first.y) < 1.0f;
    }
    EXPECT_EQ(got.legsDrawn, scene.expected.legsDrawn);
    EXPECT_EQ(got.recieversLit, scene.expected.recieversLit);
    EXPECT_EQ(got.platformToEnd, scene.expected.platformToEnd);
    EXPECT_EQ(got.killed, scene.expected.killed);
    EXPECT_EQ(got.looped, scene.expected.looped);
    if (got.killed) {
        // Comparing the whole list also demands a single kill, although the beam was on the figure
        // for more than one step.
        EXPECT_EQ(player->kills, std::vector<bool>{true}) << "a beam's death is the burst";
    }
}

// Test names may hold letters, digits and underscores, so everything else becomes an underscore:
// "red kills the first figure" turns into red_kills_the_first_figure. Two scenes differing only in
// punctuation would get the same name. The cast is needed because isalnum is undefined for
// negative values.
std::string SceneName(const ::testing::TestParamInfo<Scene>& scene) {
    std::string n;
    for (char c : scene.param.name)
        n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Beams, BeamSceneTest, ::testing::ValuesIn(kScenes), SceneName);

// TEST_F tests take no scene parameter, so they get a fixture class apart from BeamSceneTest.
class BeamTest : public test::BeamFixture {};

TEST_F(BeamTest, ALitReceiverGlowsFadesItsUnlitLookAndDarkensWhenTheMirrorTurnsAway) {
    emitter({0.0f, kY});
    Mirror* a = mirror({5.0f, kY}, 45.0f);
    LightReciever* r = reciever({5.0f, kY + 5.0f});
    steps(2);
    ASSERT_TRUE(r->isActive);
    EXPECT_FLOAT_EQ(r->active->emission.rateOverTime.constant, LightReciever::kGlowRate);
    // Halfway through the fade alpha should be near 0.5; the wide bounds tell a gradual fade from
    // an instant switch without fixing its curve. The next 1.1 s carry it past the end.
    runFor(1.0);
    const float halfway = r->inactive->color().a;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f) << "a two-second fade";
    runFor(1.1);
    EXPECT_FLOAT_EQ(r->inactive->color().a, 0.0f);
    EXPECT_TRUE(heading(r, true));

    turn(a->gameObject(), -45.0f);  // the beam now goes down, away from it
    steps(2);
    EXPECT_FALSE(r->isActive);
    EXPECT_FLOAT_EQ(r->active->emission.rateOverTime.constant, 0.0f);
    EXPECT_TRUE(heading(r, false)) << "the platform goes back";
}

TEST_F(BeamTest, MovingTheBeamOffTheFirstMirrorDarkensTheWholeChainInOneStep) {
    LaserBeam* beam = emitter({0.0f, kY});
    Mirror* a = mirror({5.0f, kY}, 45.0f);
    Mirror* b = mirror({5.0f, kY + 5.0f}, 45.0f);
    LightReciever* r = reciever({10.0f, kY + 5.0f});
    steps(2);
    ASSERT_TRUE(drawn(a) && drawn(b) && r->isActive);
    // The wall's near face is at x 7.75, where a beam at -30 degrees has dropped about 4.5. The
    // wall covers drops from 1 to 7, so the beam lands on it.
    wall({8.0f, kY - 4.0f});
    turn(beam->gameObject(), -30.0f);  // onto the wall: a cast that hits nothing changes nothing
    // A single step, so the release must pass through A and B to the receiver at once and not one
    // link per step.
    steps(1);
    EXPECT_FALSE(drawn(a));
    EXPECT_FALSE(drawn(b));
    EXPECT_FALSE(r->isActive);
    // A wall stops the beam but is nothing it can feed, so the target stays empty.
    EXPECT_EQ(beam->target.tryGet(), nullptr);
}

TEST_F(BeamTest, SweepingTheBeamFromOneMirrorToAnotherReleasesTheFirstChain) {
    // B feeds a receiver above it; C, beyond B's reach once the beam drops, feeds nothing.
    LaserBeam* beam = emitter({0.0f, kY});
    Mirror* b = mirror({5.0f, kY}, 45.0f);
    LightReciever* rb = reciever({5.0f, kY + 5.0f});
    Mirror* c = mirror({5.0f, kY - 3.0f}, 45.0f);
    steps(2);
    ASSERT_TRUE(rb->isActive);
    // The emitter remembers the object it feeds, and this link is what lets it release the old
    // chain when the beam moves on.
    ASSERT_EQ(beam->target.tryGet(), b->gameObject());
    // Aim straight at C.
    beam->direction->transform().setPosition({5.0f, kY - 3.0f, 0.0f});
    steps(1);
    EXPECT_EQ(beam->target.tryGet(), c->gameObject());
    EXPECT_FALSE(drawn(b)) << "B's leg is gone";
    EXPECT_FALSE(rb->isActive) << "B's receiver darkened in the same step";
    EXPECT_TRUE(drawn(c));
}

// Targets form the chain a release follows. If A took B as its target while B still points at A,
// the links would close into a ring, so A draws its leg up to B but records no target.
TEST_F(BeamTest, TwoMirrorsFacingEachOtherStopAtTheSecond) {
    emitter({0.0f, kY});
    Mirror* a = mirror({5.0f, kY}, 45.0f);
    Mirror* b = mirror({5.0f, kY + 5.0f}, 45.0f);
    b->target = a->gameObject();  // B already feeds A
    steps(2);
    EXPECT_EQ(a->target.tryGet(), nullptr) << "A never feeds B back";
    // The leg ends on B's surface, not at its centre, hence the wide tolerance.
    EXPECT_NEAR(a->laserLine->getPosition(1).y, kY + 5.0f, 0.3f) << "A's leg ends on B";
    EXPECT_FALSE(drawn(b));
}

TEST_F(BeamTest, AStaleCycleOfTargetsResetsOnceRound) {
    Mirror* a = mirror({5.0f, kY}, 45.0f);
    Mirror* b = mirror({10.0f, kY}, 45.0f);
    Mirror* c = mirror({15.0f, kY}, 45.0f);
    LightReciever* r = reciever({20.0f, kY});
    steps(1);
    // There is no emitter in this scene, so the ring of links is made by hand.
    a->target = b->gameObject();
    b->target = c->gameObject();
    c->target = a->gameObject();
    for (Mirror* m : {a, b, c})
        m->laserLine->setPosition(1, {1.0f, 1.0f, 4.0f});
    // That this call returns at all is half the test: following the ring without a stop would
    // never end.
    a->Reset();
    for (Mirror* m : {a, b, c})
        EXPECT_FALSE(drawn(m));
    // A cycle that now leads to a receiver through a release: still one pass each.
    c->target = r->gameObject();
    // Lit by hand, so that finding it dark at the end is a real change.
    r->Active();
    engine::Ref<GameObject> fed(a->gameObject());
    BeamPath::Release(fed);
    EXPECT_FALSE(r->isActive);
}

TEST_F(BeamTest, ALightLegAfterADangerLegWearsTheLightLookAgain) {
    LaserBeam* danger = emitter({0.0f, kY}, 0.0f, true, BeamColor::Red);
    Mirror* a = mirror({5.0f, kY}, 45.0f);
    steps(2);
    // Compares the material itself and not just its colour: the reflected leg wears the very look
    // of the emitter that feeds it.
    EXPECT_EQ(a->laserLine->material(), danger->laserLine->material());
    // Removed before the light emitter is built at the same spot, so that the mirror is fed by one
    // beam.
    GameObject::destroy(danger->gameObject());
    emitter({0.0f, kY});
    steps(2);
    EXPECT_EQ(a->laserLine->material()->color(), BeamLooks::LightTint());
}

TEST_F(BeamTest, TheFirstLegsParticlesLiveAsLongAsTheyTakeToCrossIt) {
    LaserBeam* beam = emitter({0.0f, kY});
    wall({12.25f, kY});  // its face 12 units away
    steps(1);
    // The lifetime may differ from step to step, so it is sampled twenty times. Over 12 units, 1.6
    // to 2.0 s means speeds from 7.5 down to 6 units per second; the 1e-4 absorbs float rounding.
    for (int i = 0; i < 20; ++i) {
        steps(1);
        const float life = beam->particleSystem->main.startLifetime.constant;
        EXPECT_GE(life, 1.6f - 1e-4f);
        EXPECT_LE(life, 2.0f + 1e-4f);
    }
}

TEST_F(BeamTest, AnIceBeamFreezesWaterForGood) {
    GameObject* pool = built("Water", {8.0f, kY - 4.0f}, &MarkerPrefabs::BuildWater);
    auto* water = pool->getComponent<StickmanWater>();
    IceLaserBeam* ice = iceEmitter({0.0f, kY});
    Mirror* a = mirror({5.0f, kY}, -45.0f);  // down, onto the pool's left part
    steps(2);
    EXPECT_FALSE(water->frozen) << "the beam goes down past the pool's edge";
    a->gameObject()->transform().setPosition({7.0f, kY, 0.0f});
    steps(2);
    ASSERT_TRUE(water->frozen);
    // The pool is kept as the mirror's target, as a receiver would be.
    EXPECT_EQ(a->target.tryGet(), pool);
    // The beam stays on the water for five more steps, so a freeze that began anew in each would
    // be heard more than once.
    steps(5);
    EXPECT_EQ(sounding("sfx_freeze"), 1) << "one freeze, one sound";
    runFor(1.0);
    EXPECT_GT(water->frozenSurface->getComponentInChildren<engine::SpriteRenderer>()->color().a,
              0.3f)
        << "held on the water, the ice keeps fading in instead of starting again each step";
    // At 30 degrees the beam has risen about 4 units by the mirror's x and passes over it, so the
    // water is no longer being hit.
    turn(ice->gameObject(), 30.0f);
    steps(3);
    EXPECT_TRUE(water->frozen) << "it never thaws";
}

TEST_F(BeamTest, AHandleIsHeldToItsRailAndTurnsItsMirror) {
    Mirror* m = mirror({5.0f, kY}, 0.0f);
    GameObject* rail = GameObject::create("Rail");
    rail->transform().setPosition({0.0f, kY - 10.0f, 0.0f});
    GameObject* handle = GameObject::create("Handle");
    // Parented without keeping its world position, so the handle's local x is its place along the
    // rail.
    handle->transform().setParent(&rail->transform(), false);
    auto* rotation = handle->addComponent<MirrorRotation>();
    rotation->connectMirror = &m->transform();
    rotation->angleLimit = 30.0f;
    struct Case {
        float pushedTo;
        float heldAt;
        float mirrorDegrees;
    };
    // The handle travels from -1 to 1 and the mirror turns by minus that place times the limit of
    // 30: -0.5 gives 15 degrees, and a push to 2.5 is held at 1 and gives -30.
    const Case cases[] = {{-3.0f, -1.0f, 30.0f},
                          {-0.5f, -0.5f, 15.0f},
                          {0.0f, 0.0f, 0.0f},
                          {1.0f, 1.0f, -30.0f},
                          {2.5f, 1.0f, -30.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pushed to " << c.pushedTo);
        // The 0.25 in y lies off the rail's axis and has to survive, since the limit applies to x
        // alone.
        handle->transform().setLocalPosition({c.pushedTo, 0.25f, 0.0f});
        steps(1);
        EXPECT_FLOAT_EQ(handle->transform().localPosition().x, c.heldAt);
        EXPECT_FLOAT_EQ(handle->transform().localPosition().y, 0.25f);
        // Euler angles may come back between 0 and 360, where -30 reads as 330; taking off a full
        // turn makes it comparable with the table.
        float z = m->transform().eulerAngles().z;
        if (z > 180.0f)
            z -= 360.0f;
        EXPECT_NEAR(z, c.mirrorDegrees, 1e-3f);
    }
}

}  // namespace
}  // namespace game
