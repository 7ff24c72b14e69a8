#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/types/type_registry.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/engine/types/crate.hpp"
#include "tests/engine/types/hazard.hpp"
#include "tests/engine/types/lever.hpp"
#include "tests/engine/types/moving_platform.hpp"
#include "tests/engine/types/panel_button.hpp"
#include "tests/engine/types/platform.hpp"
#include "tests/engine/types/spikes.hpp"

namespace engine::test {

// A running app with a registry of its own holding the test component types, and the error
// lines of the test captured.
class TypesFixture : public ::testing::Test {
protected:
    TypesFixture() {
        // Crate points at Lever before Lever is registered.
        registry.add<Crate>("Crate");
        registry.add<Lever>("Lever");
        registry.add<Platform>("Platform");
        registry.add<MovingPlatform, Platform>("MovingPlatform");
        registry.add<Hazard>("Hazard");
        registry.add<Spikes, Hazard>("Spikes");
        registry.add<PanelButton>("PanelButton");
    }

    void SetUp() override {
        Log::setStderr(false);
        sink_ = Log::addSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    void TearDown() override { Log::removeSink(sink_); }

    template <class T>
    T* spawn(std::string name) {
        return GameObject::create(std::move(name))->addComponent<T>();
    }

    // Before the app: the state is fresh before it is made and put back after it is gone.
    ProcessStateGuard processState_;
    ManualFrameClock clock;
    // Holds a pointer to clock, so clock is declared first and destroyed later; registry and
    // useRegistry are ordered the same way.
    Application app{Application::Options{&clock, nullptr}};
    TypeRegistry registry;
    TypeRegistry::Scope useRegistry{registry};
    std::vector<std::string> errors;

private:
    int sink_ = 0;
};

}  // namespace engine::test
