// Content-facing setup: registered component types and layer settings read from JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/physics/physics_types.hpp"
#include "engine/types/type_registry.hpp"
#include "tests/engine/physics/physics_fixture.hpp"

namespace engine {
namespace {

// Physics components and layer settings are driven from JSON the way content would do it, and both
// report failure as text, with an empty string for success. The fixture fills its own registry
// with the physics types, and one test creates components by name, sets their fields and reads
// them back. The other feeds whole settings documents to Physics2D::configure, first refused ones
// and then a good one, so it can check that a refusal leaves the earlier state in place.
class PhysicsTypesTest : public test::PhysicsFixture {
public:
    PhysicsTypesTest() : scope(registry) { registerPhysicsTypes(registry); }
    // Declared before `scope`, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the registry outlives the scope.
    TypeRegistry registry;
    TypeRegistry::Scope scope;
};

TEST_F(PhysicsTypesTest, ContentCanCreateAndConfigureEachType) {
    struct Case {
        const char* type;
        const char* field;
        nlohmann::json value;
    };
    const Case cases[] = {
        {"Rigidbody2D", "bodyType", "Kinematic"},
        {"Rigidbody2D", "gravityScale", 0.5},
        {"Rigidbody2D", "interpolation", "Interpolate"},
        {"BoxCollider2D", "size", nlohmann::json::parse(R"({"x": 2.0, "y": 3.0})")},
        {"BoxCollider2D", "isTrigger", true},
        {"BoxCollider2D", "bounciness", 0.5},
        {"CircleCollider2D", "radius", 2},
        {"CapsuleCollider2D", "direction", "Horizontal"},
        {"PolygonCollider2D", "points",
         nlohmann::json::parse(
             R"([{"x": 0.0, "y": 0.0}, {"x": 1.0, "y": 0.0}, {"x": 0.0, "y": 1.0}])")},
        {"EdgeCollider2D", "oneSided", true},
        {"HingeJoint2D", "upperAngle", 45},
        {"HingeJoint2D", "motorSpeed", 200},
        {"DistanceJoint2D", "maxDistanceOnly", true},
        {"FixedJoint2D", "frequency", 3},
        {"AreaEffector2D", "forceMagnitude", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        GameObject* o = GameObject::create(c.type);
        // Fields are set while the object is off. Switching it on at the end of the loop then runs
        // each type with the configured value.
        o->setActive(false);
        Component* comp = registry.create(c.type, *o);
        ASSERT_NE(comp, nullptr);
        EXPECT_EQ(registry.setField(*comp, c.field, c.value), "");
        // Compares JSON values, where the integer 2 equals 2.0, so a whole number may come back as
        // a float. Fractions such as 0.5 are exact in binary and survive a pass through a float.
        EXPECT_EQ(registry.getField(*comp, c.field), c.value);
        o->setActive(true);
    }
    EXPECT_NE(
        registry.setField(*registry.create("BoxCollider2D", *GameObject::create()), "size", "wide"),
        "");
    // Fields read when switched on: the box was set up while its object was off.
    GameObject* o = GameObject::create("configured");
    o->setActive(false);
    Component* box = registry.create("BoxCollider2D", *o);
    // The braces make the JSON array [4, 2], so a size is accepted in this form as well as with
    // named x and y.
    ASSERT_EQ(registry.setField(*box, "size", {4, 2}), "");
    o->setActive(true);
    EXPECT_NEAR(static_cast<Collider2D*>(box)->bounds().size().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsTypesTest, LayerSettingsFromContent) {
    Layers::define(8, "Player");
    Layers::define(15, "Pickups");
    Layers::setNoCollisionLayer(12);
    EXPECT_FALSE(Physics2D::layersCollide(12, 0));
    // A mask of zero has no layer's bit set, the same answer as above for all layers at once.
    EXPECT_EQ(Physics2D::collisionMask(12), 0u);

    struct Case {
        const char* what;
        const char* json;
        // Only a fragment of the message: it is searched for inside the returned text, so the rest
        // of the wording may change.
        const char* error;
    };
    const Case cases[] = {
        {"not an object", "[1]", "level.json: physics settings must be an object"},
        {"bad index", R"({"layers": {"40": "Water"}})", "level.json: layers.\"40\": not a layer"},
        {"index not a number", R"({"layers": {"x": "Water"}})", "layers.\"x\": not a layer"},
        {"empty name", R"({"layers": {"20": ""}})", "layers.\"20\": the name must be"},
        {"unknown layer", R"({"ignore": [["Player", "Ghosts"]]})",
         "ignore[0]: unknown layer \"Ghosts\""},
        {"not a pair", R"({"ignore": [["Player"]]})", "ignore[0]: expected"},
        {"bad gravity", R"({"gravity": [0]})", "\"gravity\" must be [x, y]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error = Physics2D::configure(nlohmann::json::parse(c.json), "level.json");
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Nothing was changed by the refused settings.
    EXPECT_EQ(Layers::nameToLayer("Water"), 4);
    // The pair still collides, and "Water" keeps index 4 although two refused documents tried to
    // give that name to another key.
    EXPECT_TRUE(Physics2D::layersCollide(8, 15));

    // The ignore rule uses "Ghosts", a name refused above as unknown and defined here in the same
    // document, so the layers must take effect before the rules are resolved.
    auto good = nlohmann::json::parse(
        R"({"layers": {"20": "Ghosts"}, "ignore": [["Player", "Ghosts"]], "gravity": [0, -20]})");
    EXPECT_EQ(Physics2D::configure(good, "level.json"), "");
    EXPECT_EQ(Layers::nameToLayer("Ghosts"), 20);
    EXPECT_FALSE(Physics2D::layersCollide(8, 20));
    EXPECT_TRUE(Physics2D::layersCollide(8, 15));
    EXPECT_FLOAT_EQ(Physics2D::gravity().y, -20.0f);
    // One bit for each named layer: 256 for layer 8 plus 1048576 for layer 20.
    EXPECT_EQ(Physics2D::layerMask({"Player", "Ghosts"}), (1u << 8) | (1u << 20));
}

}  // namespace
}  // namespace engine
