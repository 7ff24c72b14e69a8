#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_types.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/type_registry.hpp"
#include "tests/engine/animation/fake_skeleton.hpp"
#include "tests/engine/animation/puppet.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine::test {

// A running app with the animation types and the test components registered, and a content
// folder of its own for files a test writes.
class AnimationFixture : public EngineFixture {
protected:
    // Binary fractions keep the times exact.
    static constexpr double kStep = 0.125;

    AnimationFixture() {
        registerAnimationTypes(registry);
        registry.add<Puppet>("Puppet");
        registry.add<Hitbox>("Hitbox");
        root = std::filesystem::temp_directory_path() /
               ("inkstride-anim-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root);
        Resources::setRoot(root);
    }
    ~AnimationFixture() override {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void write(const std::string& name, std::string_view text) {
        const auto path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    static std::shared_ptr<const AnimatorController> controller(std::string_view text) {
        return AnimatorController::parse(text, "test.json");
    }

    // An object with a puppet (journal wired to `trace`) and an animator running `text`.
    Animator* animated(std::string_view text, std::string name = "Hero") {
        GameObject* o = GameObject::create(std::move(name));
        puppet = o->addComponent<Puppet>();
        puppet->journal = &trace;
        Animator* a = o->addComponent<Animator>();
        a->setController(controller(text));
        return a;
    }

    void step(int n = 1) { frames(n, kStep); }

    TypeRegistry registry;
    TypeRegistry::Scope useRegistry{registry};
    std::filesystem::path root;
    Puppet* puppet = nullptr;
};

}  // namespace engine::test
