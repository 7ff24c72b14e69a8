/*
 * Checks the camera components as content sees them, through a type registry that creates them by
 * name, sets and reads fields as JSON and calls operations. An empty string means that a set or
 * call succeeded; otherwise it holds the error.
 */
#include "packages/camera/camera_types.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/types/type_registry.hpp"
#include "tests/packages/camera/camera_fixture.hpp"

namespace vcam::test {
namespace {

using Json = nlohmann::json;

// All components are made on one shared object. The scope is declared after the registry and so is
// destroyed before it.
class CameraTypes : public CameraFixture {
public:
    CameraTypes() { registerCameraTypes(registry); }

    engine::Component* make(const char* type) { return registry.create(type, *object); }

    engine::TypeRegistry registry;
    engine::TypeRegistry::Scope scope{registry};
    engine::GameObject* object = engine::GameObject::create("configured");
};

// Each value is written and read back on a fresh component. A newly configurable field needs its
// own row here, as nothing lists the fields automatically.
TEST_F(CameraTypes, ContentCanSetEveryConfigurableField) {
    struct Case {
        const char* type;
        const char* field;
        Json value;
    };
    const Case cases[] = {
        {"VirtualCamera", "priority", 3},
        {"VirtualCamera", "orthographic", false},
        {"VirtualCamera", "orthographicSize", 7.5},
        {"VirtualCamera", "fieldOfView", 40.0},
        {"VirtualCamera", "nearClipPlane", 0.1},
        {"VirtualCamera", "farClipPlane", 500.0},
        {"CameraBrain", "blendTime", 0.75},
        {"CameraBrain", "blendCurve", "Linear"},
        {"CameraConfiner", "center", Json{{"x", 1.0}, {"y", 2.0}, {"z", 3.0}}},
        {"CameraConfiner", "size", Json{{"x", 40.0}, {"y", 20.0}, {"z", 10.0}}},
        {"FramingTransposer", "screenPosition", Json{{"x", 0.25}, {"y", 0.5}}},
        {"FramingTransposer", "deadZone", Json{{"x", 0.1}, {"y", 0.2}}},
        {"FramingTransposer", "softZone", Json{{"x", 0.5}, {"y", 0.6}}},
        {"FramingTransposer", "damping", Json{{"x", 0.5}, {"y", 1.0}, {"z", 2.0}}},
        {"FramingTransposer", "cameraDistance", 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "." + c.field);
        engine::Component* component = make(c.type);
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(registry.setField(*component, c.field, c.value), "");
        const auto back = registry.getField(*component, c.field);
        ASSERT_TRUE(back.has_value());
        // Comparing the text is stricter than comparing the JSON values: 3 and 3.0 differ, and 0.1
        // kept as a float must come back as 0.1, not as 0.10000000149.
        EXPECT_EQ(back->dump(), c.value.dump());
        engine::Component::destroy(component);
    }
}

TEST_F(CameraTypes, ABadValueIsRefusedAndLeavesTheField) {
    engine::Component* component = make("VirtualCamera");
    const std::string error = registry.setField(*component, "orthographicSize", "big");
    EXPECT_NE(error, "");
    // The size is still its default of 5.
    EXPECT_FLOAT_EQ(static_cast<VirtualCamera*>(component)->orthographicSize(), 5.0f);
    // An unknown field is refused too, with its name in the message so that the author of the
    // content can find it.
    EXPECT_THAT(registry.setField(*component, "zoom", 1), ::testing::HasSubstr("zoom"));
}

TEST_F(CameraTypes, ScenesCanCallTheCameraOperations) {
    auto* v = static_cast<VirtualCamera*>(make("VirtualCamera"));
    v->setFollow(&target);
    target.setPosition({6.0f, 2.0f, 0.0f});
    EXPECT_EQ(registry.call(*v, "SetPriority", 0), "");
    EXPECT_EQ(v->priority(), 0);
    EXPECT_EQ(registry.call(*v, "TeleportToTarget"), "");
    // z stays 0 because this object was created at the origin, not at the fixture's usual -10.
    expectNear(v->transform().position(), {6.0f, 2.0f, 0.0f});
    EXPECT_EQ(registry.call(*v, "ClearFollow"), "");
    EXPECT_EQ(v->follow(), nullptr);
}

}  // namespace
}  // namespace vcam::test
