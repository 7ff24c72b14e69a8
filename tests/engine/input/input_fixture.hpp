#pragma once

#include <memory>
#include <string_view>

#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"
#include "tests/engine/core/engine_fixture.hpp"

namespace engine::test {

// An engine on a hand-driven clock with an Input advancing at the start of every frame.
class InputFixture : public EngineFixture {
public:
    static constexpr double kStep = 0.1;

    explicit InputFixture(ProcessStateGuard::Reset reset = &resetProcessState)
        : EngineFixture(reset) {
        input.attach(app);
    }

    void play(std::string_view script) {
        input.setScriptPlayer(
            std::make_unique<InputScriptPlayer>(InputScript::parse(script, "test script")));
    }
    // One frame of kStep; the first frame is at 0.1 s.
    void step() { frame(kStep); }

    Input input;
};

// The same without gtest's test machinery, for tables that want a fresh engine per row.
struct InputRig {
    InputRig() { input.attach(app); }
    void play(std::string_view script) {
        input.setScriptPlayer(
            std::make_unique<InputScriptPlayer>(InputScript::parse(script, "test script")));
    }
    void step() {
        clock.advance(InputFixture::kStep);
        app.tick();
    }

    ManualFrameClock clock;
    Application app{Application::Options{.clock = &clock, .settings = nullptr}};
    Input input;
};

}  // namespace engine::test
