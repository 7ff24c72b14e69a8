#include "game/boot/game_types.hpp"

#include <gtest/gtest.h>

#include "engine/types/type_registry.hpp"

namespace game {
namespace {

// Every layer registers into one registry at start-up; a type registered twice, or before its
// base, would stop the game before the first scene.
TEST(GameTypesTest, EveryLayerRegistersIntoOneRegistry) {
    engine::TypeRegistry registry;
    ASSERT_NO_THROW(GameTypes::registerAll(registry));
    for (const char* name : {"Rigidbody2D",    "BoxCollider2D",
                             "SpriteRenderer", "ParticleSystem",
                             "Animator",       "AudioSource",
                             "Camera",         "VirtualCamera",
                             "CameraConfiner", "SkeletonRenderer",
                             "UISkeleton",     "SoundManager",
                             "Canvas",         "Image",
                             "Button",         "ScrollRect",
                             "JustButton",     "CustomToggleTab",
                             "ScreenFader",    "AdsManager",
                             "AssetsManager",  "ParallaxBackground"}) {
        EXPECT_NE(registry.find(name), nullptr) << name;
    }
}

}  // namespace
}  // namespace game
