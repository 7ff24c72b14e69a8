/*
 * Checks how the registry turns describe tables into named fields and methods, and how it reads,
 * writes and calls them on live components. Values cross as Json: setField and call return an
 * empty string on success or the reason for a refusal, while getField returns nullopt when it
 * finds no such field. The tables of good and bad values spawn a new Crate for each row, so rows
 * cannot affect each other. Object handles need a resolver to turn an id into a GameObject, and
 * TypeRegistryRefTest supplies one.
 */
#include "engine/types/type_registry.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "tests/engine/types/types_fixture.hpp"

namespace engine::test {
namespace {

using Json = nlohmann::json;
using ::testing::HasSubstr;

class TypeRegistryTest : public TypesFixture {
protected:
    std::vector<std::string> fieldNames(std::string_view type) const {
        std::vector<std::string> names;
        for (const FieldInfo& f : registry.fieldsOf(type))
            names.push_back(f.name);
        return names;
    }
};

class Unlisted : public Component {};

TEST_F(TypeRegistryTest, FieldTypesAreDeducedFromTheMembers) {
    struct Case {
        const char* field;
        FieldType type;
        FieldType element;
        const char* refTarget;
    };
    // A row gives the field's own type, then the element type. For a single value the two are
    // equal; for a list the type is List and the element type tells what it holds. refTarget is
    // filled for handles, also when they sit in a list, as with levers.
    const Case cases[] = {
        {"locked", FieldType::Bool, FieldType::Bool, ""},
        {"count", FieldType::Int, FieldType::Int, ""},
        {"uses", FieldType::Int, FieldType::Int, ""},
        {"speed", FieldType::Float, FieldType::Float, ""},
        {"weight", FieldType::Float, FieldType::Float, ""},
        {"label", FieldType::String, FieldType::String, ""},
        {"sprite", FieldType::File, FieldType::File, ""},
        {"offset", FieldType::Vector2, FieldType::Vector2, ""},
        {"spawn", FieldType::Vector3, FieldType::Vector3, ""},
        {"tint", FieldType::Color, FieldType::Color, ""},
        {"mode", FieldType::Enum, FieldType::Enum, ""},
        {"steps", FieldType::List, FieldType::Int, ""},
        {"palette", FieldType::List, FieldType::Color, ""},
        {"sequence", FieldType::List, FieldType::Enum, ""},
        {"sounds", FieldType::List, FieldType::File, ""},
        {"target", FieldType::ObjectRef, FieldType::ObjectRef, "GameObject"},
        {"pivot", FieldType::ObjectRef, FieldType::ObjectRef, "Transform"},
        // Lever was registered after Crate, and still goes by its registered name.
        {"trigger", FieldType::ObjectRef, FieldType::ObjectRef, "Lever"},
        {"levers", FieldType::List, FieldType::ObjectRef, "Lever"},
    };
    const TypeInfo* crate = registry.find("Crate");
    ASSERT_NE(crate, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const FieldInfo* f = crate->field(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->type, c.type);
        EXPECT_EQ(f->elementType, c.element);
        EXPECT_EQ(f->refTarget, c.refTarget);
        EXPECT_EQ(f->declaredBy, "Crate");
    }
    EXPECT_EQ(crate->field("speed")->description, "units per second");
    EXPECT_EQ(crate->field("side")->enumNames, (std::vector<std::string>{"Left", "Right"}));
    // Names and values are parallel: Left at index 0 is -1 and Right at index 1 is 1.
    EXPECT_EQ(crate->field("side")->enumValues, (std::vector<long long>{-1, 1}));
    EXPECT_EQ(crate->field("sequence")->enumNames,
              (std::vector<std::string>{"Loop", "PingPong", "Once"}));
}

TEST_F(TypeRegistryTest, DefaultsAreWhatANewComponentHolds) {
    // Colors read as alpha, red, green, blue: red is #ffff0000, with full alpha in front. Unset
    // handles read as null, and empty lists as empty arrays rather than null.
    const std::map<std::string, Json> expected = {
        {"locked", false},
        {"count", 3},
        {"uses", 2},
        {"speed", 1.5},
        {"weight", 0.25},
        {"label", "crate"},
        {"sprite", "sprites/crate.png"},
        {"offset", {{"x", 1.0}, {"y", 2.0}}},
        {"spawn", {{"x", 0.0}, {"y", 1.0}, {"z", 2.0}}},
        {"tint", "#ffffffff"},
        {"mode", "PingPong"},
        {"side", "Right"},
        {"steps", {1, 2}},
        {"palette", {"#ffff0000"}},
        {"sequence", Json::array()},
        {"sounds", Json::array()},
        {"target", nullptr},
        {"pivot", nullptr},
        {"trigger", nullptr},
        {"levers", Json::array()},
    };
    // Collected into a map and compared whole, so a Crate field added without a row above fails as
    // surely as a wrong default.
    std::map<std::string, Json> actual;
    for (const FieldInfo& f : registry.fieldsOf("Crate"))
        actual[f.name] = f.defaultValue;
    EXPECT_EQ(actual, expected);
}

TEST_F(TypeRegistryTest, DefaultsOfInheritedFieldsComeFromTheDerivedConstructor) {
    EXPECT_EQ(registry.find("Platform")->field("speed")->defaultValue, 2.5);
    // Platform alone would give 2.5; the constructor of MovingPlatform sets 4 after the base is
    // built, so the default has to come from a constructed MovingPlatform.
    EXPECT_EQ(registry.find("MovingPlatform")->field("speed")->defaultValue, 4.0);
    // Likewise 5 from Spikes instead of the 1 in Hazard. Json compares numbers by value, so 5
    // matches an int and would match 5.0 too.
    EXPECT_EQ(registry.find("Spikes")->field("damage")->defaultValue, 5);
}

TEST_F(TypeRegistryTest, EveryDefaultIsAcceptedBackUnchanged) {
    GameObject* o = GameObject::create("Probe");
    for (const std::string& type : registry.names()) {
        SCOPED_TRACE(type);
        Component* c = registry.create(type, *o);
        // create gives null for a type that cannot be added by itself, such as the abstract
        // Hazard; its damage field is still covered through Spikes.
        if (!c)
            continue;
        for (const FieldInfo& f : registry.fieldsOf(type)) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(registry.setField(*c, f.name, f.defaultValue), "");
            EXPECT_EQ(registry.getField(*c, f.name), f.defaultValue);
        }
    }
}

TEST_F(TypeRegistryTest, DerivedTypesListTheBaseFieldsFirst) {
    EXPECT_EQ(fieldNames("MovingPlatform"), (std::vector<std::string>{"speed", "solid", "points"}));
    const TypeInfo* moving = registry.find("MovingPlatform");
    EXPECT_EQ(moving->base, "Platform");
    EXPECT_EQ(moving->field("speed")->declaredBy, "Platform");
    EXPECT_EQ(moving->field("points")->declaredBy, "MovingPlatform");
    // Method lookup on a derived type includes the base but not the other way round:
    // MovingPlatform finds Stop, while Platform does not find Reverse.
    EXPECT_NE(moving->method("Stop"), nullptr);
    EXPECT_EQ(registry.find("Platform")->method("Reverse"), nullptr);
    EXPECT_TRUE(registry.fieldsOf("NoSuchType").empty());
}

TEST_F(TypeRegistryTest, InheritedFieldsAndMethodsActOnTheDerivedComponent) {
    auto* p = spawn<MovingPlatform>("Lift");
    // Platform's describe named a member of Platform, yet the write has to reach that member
    // inside this MovingPlatform; the typed reads below confirm it. The integer 7 is widened to
    // 7.0f.
    EXPECT_EQ(registry.setField(*p, "speed", 7), "");
    EXPECT_EQ(registry.setField(*p, "solid", false), "");
    EXPECT_EQ(p->speed, 7.0f);
    EXPECT_FALSE(p->solid);
    EXPECT_EQ(registry.call(*p, "Stop"), "");
    EXPECT_EQ(p->speed, 0.0f);
    EXPECT_EQ(registry.call(*p, "Reverse"), "");
    EXPECT_TRUE(p->reversed);
}

TEST_F(TypeRegistryTest, CreateAddsTheNamedComponent) {
    GameObject* o = GameObject::create("Box");
    Component* c = registry.create("Crate", *o);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, o->getComponent<Crate>());
    EXPECT_EQ(registry.find(*c), registry.find("Crate"));

    EXPECT_EQ(registry.create("Barrel", *o), nullptr);
    // An abstract base has fields to inherit but cannot be added by itself.
    EXPECT_EQ(registry.create("Hazard", *o), nullptr);
    EXPECT_NE(registry.create("Spikes", *o), nullptr);
    // Crate and Spikes; the two refused names left nothing on the object.
    EXPECT_EQ(o->components().size(), 2u);
}

TEST_F(TypeRegistryTest, RegistrationMistakesThrow) {
    TypeRegistry fresh;
    // The base must be registered first, and here Platform is not. The inner parentheses stop the
    // macro from splitting at the comma between the template arguments.
    EXPECT_THROW((fresh.add<MovingPlatform, Platform>("MovingPlatform")), std::logic_error);
    fresh.add<Platform>("Platform");
    // The name is taken by another type; on the next line the type is already registered under
    // another name. Both directions must stay unique.
    EXPECT_THROW(fresh.add<Lever>("Platform"), std::logic_error);
    EXPECT_THROW(fresh.add<Platform>("Floor"), std::logic_error);
    EXPECT_EQ(fresh.names(), (std::vector<std::string>{"Platform"}));
}

TEST_F(TypeRegistryTest, GoodValuesAreStored) {
    struct Case {
        const char* field;
        Json value;
        Json stored;  // as getField reads it back
    };
    // A whole 2.0 is accepted for an int, and 4000000000 fits a 32-bit unsigned, which ends at
    // 4294967295. 0.1 must come back as 0.1, not as the float's widened 0.10000000149. A missing
    // third number of a vector3 becomes 0. Color parts run from 0 to 1, so alpha 0.5 becomes 128,
    // written 80 in hex, and a color without alpha gets ff. Nested braces made up of pairs that
    // start with a string build a Json object; the others build an array.
    const Case cases[] = {
        {"locked", true, true},
        {"count", -7, -7},
        {"count", 2.0, 2},
        {"uses", 4000000000u, 4000000000u},
        {"speed", 3, 3.0},
        {"speed", 0.1, 0.1},
        {"weight", 1e300, 1e300},
        {"label", "barrel", "barrel"},
        {"label", "", ""},
        {"sprite", "sprites/barrel.png", "sprites/barrel.png"},
        {"offset", {{"x", 1.5}, {"y", -2}}, {{"x", 1.5}, {"y", -2.0}}},
        {"offset", {3, 4}, {{"x", 3.0}, {"y", 4.0}}},
        {"spawn", {1, 2}, {{"x", 1.0}, {"y", 2.0}, {"z", 0.0}}},
        {"spawn", {{"x", 1}, {"y", 2}, {"z", 3}}, {{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}},
        {"tint", "#ff8000", "#ffff8000"},
        {"tint", "#80FF0000", "#80ff0000"},
        {"tint", {0, 1, 0}, "#ff00ff00"},
        {"tint", {0, 0, 1, 0.5}, "#800000ff"},
        {"mode", "Once", "Once"},
        {"mode", 0, "Loop"},
        {"side", "Left", "Left"},
        {"side", -1, "Left"},
        {"steps", {4, 5, 6}, {4, 5, 6}},
        {"steps", Json::array(), Json::array()},
        {"palette", {"#000000", {1, 1, 1}}, {"#ff000000", "#ffffffff"}},
        {"sequence", {"Once", "Loop"}, {"Once", "Loop"}},
        {"sounds", {"a.ogg", "b.ogg"}, {"a.ogg", "b.ogg"}},
        {"target", nullptr, nullptr},
        {"target", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        auto* crate = spawn<Crate>("Box");
        EXPECT_EQ(registry.setField(*crate, c.field, c.value), "");
        EXPECT_EQ(registry.getField(*crate, c.field), c.stored);
    }
}

TEST_F(TypeRegistryTest, BadValuesAreRefusedWithTheReasonAndLeaveTheFieldAlone) {
    struct Case {
        const char* field;
        Json value;
        const char* error;
    };
    // Limits follow the C++ member, though the message says int for both: count stops at
    // 2147483647 and refuses 3000000000, while the unsigned uses refuses -1. 1e39 is beyond the
    // float maximum of about 3.4e38. An enum number must be a listed value, so side refuses 0
    // although it lies between -1 and 1. List errors count from 0, so the bad second entry of
    // steps is element 1.
    const Case cases[] = {
        {"sped", 3, R"(Crate has no field "sped")"},
        {"locked", "yes", R"(Crate.locked: expected bool, got string "yes")"},
        {"locked", 1, "Crate.locked: expected bool, got number 1"},
        {"count", 1.5, "Crate.count: expected int, got number 1.5"},
        {"count", "3", R"(Crate.count: expected int, got string "3")"},
        {"count", nullptr, "Crate.count: expected int, got null"},
        {"count", 3000000000u, "Crate.count: 3000000000 is out of range for int"},
        {"count", 1e30, "Crate.count: 1e+30 is out of range for int"},
        {"uses", -1, "Crate.uses: -1 is out of range for int"},
        {"speed", "fast", R"(Crate.speed: expected float, got string "fast")"},
        {"speed", 1e39, "Crate.speed: 1e+39 is out of range for float"},
        {"label", 5, "Crate.label: expected string, got number 5"},
        {"sprite", true, "Crate.sprite: expected file path, got boolean true"},
        {"offset",
         {1},
         R"(Crate.offset: expected vector2 as {"x": .., "y": ..} or [x, y], got array of 1)"},
        {"offset",
         {{"x", 1}},
         R"(Crate.offset: expected vector2 as {"x": .., "y": ..} or [x, y], got object)"},
        {"offset",
         {1, "2"},
         R"(Crate.offset: expected vector2 as {"x": .., "y": ..} or [x, y], got array of 2)"},
        {"spawn",
         {1, 2, 3, 4},
         R"(Crate.spawn: expected vector3 as {"x": .., "y": .., "z": ..} or [x, y, z], got array of 4)"},
        {"tint", "red",
         R"(Crate.tint: expected color as "#RRGGBB", "#AARRGGBB" or [r, g, b(, a)], got string "red")"},
        {"tint", "#ff00zz",
         R"(Crate.tint: expected color as "#RRGGBB", "#AARRGGBB" or [r, g, b(, a)], got string "#ff00zz")"},
        {"tint",
         {1, 0},
         R"(Crate.tint: expected color as "#RRGGBB", "#AARRGGBB" or [r, g, b(, a)], got array of 2)"},
        {"mode", "Bounce",
         R"(Crate.mode: unknown value "Bounce" (expected one of Loop, PingPong, Once))"},
        {"mode", 7, "Crate.mode: unknown value 7 (expected one of Loop, PingPong, Once)"},
        {"side", 0, "Crate.side: unknown value 0 (expected one of Left, Right)"},
        {"mode", true, "Crate.mode: expected one of Loop, PingPong, Once, got boolean true"},
        {"steps", 5, "Crate.steps: expected list of int, got number 5"},
        {"steps", {1, "two"}, R"(Crate.steps: element 1: expected int, got string "two")"},
        {"sequence",
         {"Loop", "Spiral"},
         R"(Crate.sequence: element 1: unknown value "Spiral" (expected one of Loop, PingPong, Once))"},
        {"sounds", {"a.ogg", 2}, "Crate.sounds: element 1: expected file path, got number 2"},
        {"target", {1}, "Crate.target: expected object id, got array of 1"},
        {"target", 1, "Crate.target: object 1 cannot be looked up here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        auto* crate = spawn<Crate>("Box");
        // For the misspelled sped both reads return nullopt, so the comparison holds there too.
        // For lists it shows that one bad element rejects the whole write: steps stays [1, 2].
        const auto before = registry.getField(*crate, c.field);
        EXPECT_EQ(registry.setField(*crate, c.field, c.value), c.error);
        EXPECT_EQ(registry.getField(*crate, c.field), before);
    }
}

TEST_F(TypeRegistryTest, UnregisteredComponentsAreNamedInTheError) {
    auto* u = spawn<Unlisted>("Odd");
    EXPECT_THAT(registry.setField(*u, "x", 1), HasSubstr("Unlisted is not a registered type"));
    EXPECT_THAT(registry.call(*u, "Up"), HasSubstr("Unlisted is not a registered type"));
    // getField gives no reason: an unregistered type and an unknown field on a registered one look
    // the same to the caller.
    EXPECT_EQ(registry.getField(*u, "x"), std::nullopt);
    EXPECT_EQ(registry.getField(*spawn<Crate>("Box"), "x"), std::nullopt);
}

class TypeRegistryRefTest : public TypeRegistryTest {
protected:
    TypeRegistryRefTest() {
        lever = GameObject::create("Lever");
        leverSwitch = lever->addComponent<Lever>();
        // Has no Lever component, so id 2 resolves to an object but cannot fill a Lever handle.
        rock = GameObject::create("Rock");
        crate = spawn<Crate>("Box");
        // The ids 1, 2 and rock have meaning only inside this lambda and are unrelated to the
        // instance ids that getField returns. Comparing a Json string with a number gives false
        // instead of throwing, so numbers and names can be tested in turn. Anything else gives
        // null, meaning not found.
        resolve = [this](const Json& id) -> GameObject* {
            if (id == 1)
                return lever;
            if (id == 2 || id == "rock")
                return rock;
            return nullptr;
        };
    }

    GameObject* lever = nullptr;
    Lever* leverSwitch = nullptr;
    GameObject* rock = nullptr;
    Crate* crate = nullptr;
    RefResolver resolve;
};

TEST_F(TypeRegistryRefTest, IdsResolveToTheObjectItsTransformOrItsComponent) {
    EXPECT_EQ(registry.setField(*crate, "target", 2, resolve), "");
    // The field's handle type decides what is stored: id 1 gives the object's Transform here and
    // its Lever component on the next line.
    EXPECT_EQ(registry.setField(*crate, "pivot", 1, resolve), "");
    EXPECT_EQ(registry.setField(*crate, "trigger", 1, resolve), "");
    EXPECT_EQ(registry.setField(*crate, "levers", {1, 1}, resolve), "");
    EXPECT_EQ(crate->target.get(), rock);
    EXPECT_EQ(crate->pivot.get(), &lever->transform());
    EXPECT_EQ(crate->trigger.get(), leverSwitch);
    ASSERT_EQ(crate->levers.size(), 2u);
    EXPECT_EQ(crate->levers[1].get(), leverSwitch);
    // The resolver decides what an id looks like.
    EXPECT_EQ(registry.setField(*crate, "target", "rock", resolve), "");
    EXPECT_EQ(crate->target.get(), rock);

    // Read back as the instance id of the object pointed into.
    EXPECT_EQ(registry.getField(*crate, "target"), Json(rock->instanceId()));
    EXPECT_EQ(registry.getField(*crate, "trigger"), Json(lever->instanceId()));
    EXPECT_EQ(registry.getField(*crate, "levers"),
              Json({lever->instanceId(), lever->instanceId()}));
}

TEST_F(TypeRegistryRefTest, NullOrZeroClearsAHandle) {
    crate->trigger = leverSwitch;
    // Zero is not treated as a failed lookup: this resolver returns null for it, and that would be
    // refused the way id 9 is.
    EXPECT_EQ(registry.setField(*crate, "trigger", 0, resolve), "");
    EXPECT_TRUE(crate->trigger.empty());
    crate->trigger = leverSwitch;
    EXPECT_EQ(registry.setField(*crate, "trigger", nullptr, resolve), "");
    EXPECT_TRUE(crate->trigger.empty());
}

TEST_F(TypeRegistryRefTest, UnresolvableIdsAreRefused) {
    struct Case {
        const char* field;
        Json value;
        const char* error;
    };
    const Case cases[] = {
        {"target", 9, "Crate.target: no object with id 9"},
        {"trigger", 2, R"(Crate.trigger: object 2 ("Rock") has no Lever)"},
        {"levers", {1, 2}, R"(Crate.levers: element 1: object 2 ("Rock") has no Lever)"},
    };
    // The handles start filled, so the checks after the loop can tell a refused write from one
    // that cleared them.
    crate->target = lever;
    crate->trigger = leverSwitch;
    crate->levers = {leverSwitch};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(registry.setField(*crate, c.field, c.value, resolve), c.error);
    }
    EXPECT_EQ(crate->target.get(), lever);
    EXPECT_EQ(crate->trigger.get(), leverSwitch);
    // Still the one original handle: element 0 of [1, 2] resolved, but it was not stored once
    // element 1 failed.
    EXPECT_EQ(crate->levers.size(), 1u);
}

TEST_F(TypeRegistryTest, MethodsAreCalledByNameWithAMatchingArgument) {
    struct Case {
        const char* method;
        MethodArg arg;
        const char* error;
        const char* journal;  // what the lever noted, "" for nothing
    };
    // Arguments are matched more strictly than field values: an int widens to float, but 2.0f is
    // refused for an int even though it is whole, while setField accepts 2.0 for count. An int is
    // not taken as a bool either. Names are case-sensitive, so up misses the registered Up. Level
    // succeeds, and its return value is not passed back.
    const Case cases[] = {
        {"Up", {}, "", "L.Up"},
        {"SetFire", 2, "", "L.SetFire(2)"},
        {"SetVolume", 0.5f, "", "L.SetVolume"},
        {"SetVolume", 3, "", "L.SetVolume"},  // a whole-number constant widens to float
        {"TogHUDHeader_Changed", true, "", "L.Header(on)"},
        {"Say", std::string("hi"), "", "L.Say(hi)"},
        {"Level", {}, "", ""},
        {"Jump", {}, R"(Lever has no method "Jump")", ""},
        {"up", {}, R"(Lever has no method "up")", ""},
        {"Up", 1, "Lever.Up takes no argument, got int", ""},
        {"SetFire", {}, "Lever.SetFire takes an int argument, got none", ""},
        {"SetFire", std::string("2"), "Lever.SetFire takes an int argument, got string", ""},
        {"SetFire", 2.0f, "Lever.SetFire takes an int argument, got float", ""},
        {"TogHUDHeader_Changed", 1, "Lever.TogHUDHeader_Changed takes a bool argument, got int",
         ""},
        {"Say", 3, "Lever.Say takes a string argument, got int", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + "(" + std::string(methodArgTypeName(c.arg)) + ")");
        std::vector<std::string> journal;
        auto* lever = spawn<Lever>("L");
        lever->journal = &journal;
        EXPECT_EQ(registry.call(*lever, c.method, c.arg), c.error);
        // Testing the first character turns an empty expected text into an empty list instead of a
        // list holding one empty string.
        EXPECT_EQ(journal,
                  *c.journal ? std::vector<std::string>{c.journal} : std::vector<std::string>{});
    }
}

TEST_F(TypeRegistryTest, MethodArgumentsReachTheMethod) {
    auto* lever = spawn<Lever>("L");
    // The lever notes SetVolume without its value, so the field itself is read to see that 3
    // arrived as 3.0f.
    ASSERT_EQ(registry.call(*lever, "SetVolume", 3), "");
    EXPECT_EQ(lever->volume, 3.0f);
    ASSERT_EQ(registry.call(*lever, "SetFire", -4), "");
    EXPECT_EQ(lever->fire, -4);
    ASSERT_EQ(registry.call(*lever, "TogHUDHeader_Changed", true), "");
    EXPECT_TRUE(lever->header);

    const TypeInfo* info = registry.find("Lever");
    EXPECT_EQ(info->method("Up")->argument, std::nullopt);
    EXPECT_EQ(info->method("SetFire")->argument, FieldType::Int);
    EXPECT_EQ(info->method("Say")->argument, FieldType::String);
}

TEST_F(TypeRegistryTest, ScopeMakesARegistryCurrentForItsLifetime) {
    EXPECT_EQ(&TypeRegistry::current(), &registry);
    {
        TypeRegistry other;
        // Declared after other, so it is destroyed first and current goes back to the outer
        // registry before other is gone.
        TypeRegistry::Scope inner(other);
        EXPECT_EQ(&TypeRegistry::current(), &other);
    }
    EXPECT_EQ(&TypeRegistry::current(), &registry);
}

}  // namespace
}  // namespace engine::test
