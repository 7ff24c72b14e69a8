#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/process_state_guard.hpp"
#include "tests/game/game_process_state.hpp"

namespace Utilities::testing {

// A running app on a hand-driven clock, with the error lines of the test captured. The
// process-wide state is the game's start state before the app is made and after it is gone.
class SceneFixture : public ::testing::Test {
private:
    engine::test::ProcessStateGuard processState_{&game::test::resetProcessState};

protected:
    static constexpr double kFrame = 1.0 / 64.0;  // exact in binary, so time sums stay exact

    void SetUp() override {
        sink_ = engine::Log::addSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                errors_.emplace_back(line);
        });
    }

    void TearDown() override { engine::Log::removeSink(sink_); }

    void Frame(double seconds = kFrame) {
        clock_.advance(seconds);
        app_.tick();
    }
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i)
            Frame(seconds);
    }

    static engine::GameObject* Create(std::string name, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = engine::GameObject::create(std::move(name));
        if (parent)
            o->transform().setParent(&parent->transform(), false);
        return o;
    }

    bool InPersistentScene(const engine::GameObject& o) const {
        return o.scene() && o.scene()->persistent();
    }

    // Declared before app_, which is given its address and is destroyed first.
    engine::ManualFrameClock clock_;
    engine::Application app_{engine::Application::Options{&clock_, nullptr}};
    std::vector<std::string> errors_;
    int sink_ = 0;
};

}  // namespace Utilities::testing
