/*
 * Drives a particle system through the type registry, the way scene content reaches it: by field
 * name with JSON values and by method name. Values are written with setField and then checked
 * either on the typed modules or by reading the JSON back with getField. Both setField and call
 * answer with an empty string on success and an error text otherwise, which is why successes are
 * compared with "". Systems are made on inactive objects, so no test here depends on frames
 * passing.
 */
#include "engine/particles/particle_modules.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/particles/particle_types.hpp"
#include "engine/types/type_registry.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine::test {
namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;

// Registers the particle types in a registry of its own. GoogleTest builds a new fixture for each
// test, so nothing registered or changed in one test reaches the next.
class ParticleModulesTest : public EngineFixture {
protected:
    ParticleModulesTest() { registerParticleTypes(registry); }

    // The object is switched off before the component is added and is left off, so the system does
    // not start by itself. A test that needs it live sets its options first and then activates the
    // object.
    ParticleSystem* make() {
        GameObject* object = GameObject::create("fx");
        object->setActive(false);
        return object->addComponent<ParticleSystem>();
    }

    TypeRegistry registry;
};

TEST_F(ParticleModulesTest, ModulesAreNestedJsonFields) {
    const TypeInfo* info = registry.find("ParticleSystem");
    ASSERT_NE(info, nullptr);
    for (const char* name : {"main", "emission", "shape", "limitVelocity", "colorOverLifetime",
                             "sizeOverLifetime", "renderer"}) {
        const FieldInfo* f = info->field(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->type, FieldType::Json) << name;
        // The default has to be an object too, since a module is described by its keys.
        EXPECT_TRUE(f->defaultValue.is_object()) << name;
    }
}

TEST_F(ParticleModulesTest, MapValuesReachTheModules) {
    ParticleSystem* ps = make();
    // The values cover the short and long forms of a setting: a bare number becomes a constant
    // curve, while an object with "min" and "max" becomes a range.
    ASSERT_EQ(registry.setField(*ps, "main",
                                {{"duration", 2},
                                 {"looping", false},
                                 {"startLifetime", {{"min", 0.4}, {"max", 0.65}}},
                                 {"startSize3D", true},
                                 {"startSizeX", 3},
                                 {"startColor", "#FF00FF00"},
                                 {"simulationSpace", "World"},
                                 {"stopAction", "Destroy"}}),
              "");
    EXPECT_EQ(ps->main.duration, 2.0f);
    EXPECT_FALSE(ps->main.looping);
    EXPECT_EQ(ps->main.startLifetime.mode, MinMaxCurve::Mode::TwoConstants);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.constantMin, 0.4f);
    EXPECT_FLOAT_EQ(ps->main.startLifetime.constantMax, 0.65f);
    EXPECT_TRUE(ps->main.startSize3D);
    EXPECT_EQ(ps->main.startSizeX.constant, 3.0f);
    // The eight digits are read with alpha first: FF alpha, 00 red, FF green, 00 blue. Read with
    // alpha last, the same text would be a fully transparent magenta.
    EXPECT_EQ(ps->main.startColor.color, Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(ps->main.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->main.stopAction, ParticleStopAction::Destroy);
    // Setting a module merges into it rather than replacing it: startSpeed was not among the keys
    // above and still has its default of 5.
    EXPECT_EQ(ps->main.startSpeed.constant, 5.0f) << "keys left out keep their values";

    ASSERT_EQ(registry.setField(*ps, "emission",
                                {{"rateOverDistance", 3},
                                 {"bursts", Json::array({{{"time", 0}, {"count", 30}}})}}),
              "");
    // Fatal, because the next line indexes the first burst.
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count.constant, 30.0f);
    EXPECT_EQ(ps->emission.rateOverDistance.constant, 3.0f);

    ASSERT_EQ(
        registry.setField(*ps, "colorOverLifetime",
                          {{"enabled", true},
                           {"color",
                            {{"gradient",
                              {{"colors", Json::array({{{"time", 0}, {"color", "#FFFFFFFF"}}})},
                               {"alphas", Json::array({{{"time", 0}, {"alpha", 1}},
                                                       {{"time", 1}, {"alpha", 0}}})}}}}}}),
        "");
    EXPECT_EQ(ps->colorOverLifetime.color.mode, MinMaxGradient::Mode::Gradient);
    // Alpha runs straight from 1 at time 0 to 0 at time 1, so a quarter of the way gives 0.75. The
    // single colour key shows that colours and alphas may have different key counts.
    EXPECT_FLOAT_EQ(ps->colorOverLifetime.color.evaluate(0.25f, 0.0f).a, 0.75f);
}

TEST_F(ParticleModulesTest, EveryModuleRoundTripsThroughJson) {
    ParticleSystem* source = make();
    // The settings below are picked to reach different stored forms: a range, a scaled curve, a
    // pair of curves, a pair of colours, a pair of gradients, enums, a vector, a string and a
    // burst with all its members set.
    source->main.startLifetime = MinMaxCurve::between(1.5f, 3.0f);
    source->main.startSpeed = MinMaxCurve::fromCurve(AnimationCurve{{0, 1}, {0.5f, 3}, {1, 2}}, 2);
    source->main.startRotation =
        MinMaxCurve::betweenCurves(AnimationCurve::constant(0), AnimationCurve::constant(90));
    source->main.startColor = MinMaxGradient::between(Color::red(), Color::blue());
    source->main.scalingMode = ParticleScaling::Shape;
    source->emission.bursts = {ParticleBurst{0.5f, MinMaxCurve::between(2, 4), 3, 0.1f, 0.5f}};
    source->shape.type = ParticleShape::Circle;
    source->shape.arc = 180.0f;
    source->shape.rotation = {0.0f, 0.0f, 45.0f};
    source->limitVelocity.enabled = true;
    source->limitVelocity.drag = 0.5f;
    source->colorOverLifetime.color =
        MinMaxGradient::betweenGradients(Gradient::between(Color::white(), Color::clear()),
                                         Gradient::between(Color::red(), Color::green()));
    source->sizeOverLifetime.separateAxes = true;
    source->sizeOverLifetime.y = MinMaxCurve::fromCurve(AnimationCurve::linear(0, 0, 1, 1));
    source->renderer.sprite = "spark";
    source->setSortingLayer(3);
    source->setSortingOrder(12);
    source->renderer.renderMode = ParticleRenderMode::Stretched;

    ParticleSystem* copy = make();
    // Walks the registered fields instead of a fixed list, so a field added later is covered too.
    // Comparing JSON with JSON shows that writing is stable; the typed checks after the loop catch
    // a value that is lost the same way in both directions.
    for (const FieldInfo& f : registry.fieldsOf("ParticleSystem")) {
        const Json value = *registry.getField(*source, f.name);
        ASSERT_EQ(registry.setField(*copy, f.name, value), "") << f.name << " " << value.dump();
        EXPECT_EQ(*registry.getField(*copy, f.name), value) << f.name;
    }
    // Values a mode does not use are not stored, so compare what each mode reads.
    EXPECT_EQ(copy->main.startSpeed.mode, MinMaxCurve::Mode::Curve);
    EXPECT_EQ(copy->main.startSpeed.curveMax, source->main.startSpeed.curveMax);
    EXPECT_EQ(copy->main.startSpeed.curveMultiplier, 2.0f);
    EXPECT_EQ(copy->main.startRotation.curveMin, source->main.startRotation.curveMin);
    EXPECT_EQ(copy->main.startRotation.curveMax, source->main.startRotation.curveMax);
    EXPECT_EQ(copy->colorOverLifetime.color.mode, MinMaxGradient::Mode::TwoGradients);
    EXPECT_EQ(copy->renderer.sprite, "spark");
}

TEST_F(ParticleModulesTest, BadValuesNameWhereTheyAreAndChangeNothing) {
    // `error` is only a part of the expected message. The rows show how the path grows with depth,
    // from field to key to list index, as in "bursts: burst 0: cycles".
    struct Case {
        const char* field;
        Json value;
        const char* error;
    };
    const Case cases[] = {
        {"main", 3, "ParticleSystem.main: expected main module object, got number 3"},
        {"main",
         {{"duration", "long"}},
         "ParticleSystem.main: duration: expected float, got string \"long\""},
        {"main", {{"duration", 0}}, "ParticleSystem.main: duration: must be above 0"},
        {"main", {{"loop", true}}, "unknown key \"loop\""},
        {"main", {{"simulationSpace", "Screen"}}, "simulationSpace: expected one of Local, World"},
        {"main", {{"startLifetime", {{"min", 1}}}}, "startLifetime: a range needs both"},
        {"main",
         {{"startLifetime", {{"min", 1}, {"max", 2}, {"curve", Json::array()}}}},
         "startLifetime: give either"},
        {"main",
         {{"startSpeed", {{"curve", Json::array({Json::array({0, "x"})})}}}},
         "startSpeed: curve: key 0: expected float"},
        {"main", {{"startColor", "purple"}}, "ParticleSystem.main: startColor:"},
        {"main",
         {{"startColor", {{"gradient", {{"colors", Json::array({{{"time", 0}}})}}}}}},
         "startColor: gradient: colors: key 0: missing \"color\""},
        {"emission",
         {{"bursts", Json::array({{{"count", 1}, {"cycles", -1}}})}},
         "ParticleSystem.emission: bursts: burst 0: cycles: must be 0 (for ever) or more"},
        {"emission",
         {{"bursts", Json::array({{{"time", 1}}})}},
         "ParticleSystem.emission: bursts: burst 0: missing \"count\""},
        {"emission",
         {{"bursts", Json::array({{{"time", -1e30}, {"count", 1}}})}},
         "ParticleSystem.emission: bursts: burst 0: time: must not be negative"},
        {"main", {{"maxParticles", 2147483647}}, "maxParticles: must be 0 to 100000"},
        {"main", {{"maxParticles", 1e12}}, "maxParticles: 1000000000000 is out of range for int"},
        {"shape", {{"type", "Sphere"}}, "type: expected one of Cone, Box, Circle, Edge"},
        {"limitVelocity", {{"dampen", 2}}, "dampen: must be between 0 and 1"},
        {"renderer", {{"lengthScale", "long"}}, "ParticleSystem.renderer: lengthScale:"},
    };
    for (const Case& c : cases) {
        // Each row gets a new system, so a value that slipped through in one row cannot hide in
        // the snapshot of the next.
        ParticleSystem* ps = make();
        // Taken before the write, so that the comparison below proves a refused value left the
        // module as it was.
        const Json before = *registry.getField(*ps, c.field);
        EXPECT_THAT(registry.setField(*ps, c.field, c.value), HasSubstr(c.error)) << c.value.dump();
        EXPECT_EQ(*registry.getField(*ps, c.field), before) << c.value.dump();
        GameObject::destroy(ps->gameObject());
    }
}

TEST_F(ParticleModulesTest, ScenesCallPlayStopAndEmitByName) {
    ParticleSystem* ps = make();
    // Has to be set before the object is activated; otherwise the system would already be playing
    // when Emit and Play are tried.
    ps->main.playOnAwake = false;
    ps->gameObject()->setActive(true);
    EXPECT_EQ(registry.call(*ps, "Emit", 4), "");
    // Emit adds its particles at once and does not need a playing system; no frame has run here.
    EXPECT_EQ(ps->particleCount(), 4);
    EXPECT_EQ(registry.call(*ps, "Play"), "");
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(registry.call(*ps, "StopAndClear"), "");
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace engine::test
