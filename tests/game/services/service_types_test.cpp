/*
 * Checks that registerServiceTypes makes four service components creatable by name on a
 * GameObject, and that a field of one of them can be set by name.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/types/type_registry.hpp"
#include "game/services/service_types.hpp"
#include "tests/game/services/services_fixture.hpp"

namespace game::testing {
namespace {

class ServiceTypesTest : public ServicesFixture {};

TEST_F(ServiceTypesTest, ContentCanCreateTheServiceComponentsByName) {
    engine::TypeRegistry registry;
    registerServiceTypes(registry);
    engine::GameObject* o = engine::GameObject::create("Services");
    for (const char* name : {"AdsManager", "AnalyticsManager", "AdOverlay", "Toast"}) {
        ASSERT_NE(registry.find(name), nullptr) << name;
        EXPECT_NE(registry.create(name, *o), nullptr) << name;
    }
    // An empty string means the field was set; the next line reads the value back through the
    // component itself.
    EXPECT_EQ(registry.setField(*o->getComponent<AdOverlay>(), "density", 3.0), "");
    EXPECT_FLOAT_EQ(o->getComponent<AdOverlay>()->density, 3.0f);
}

}  // namespace
}  // namespace game::testing
