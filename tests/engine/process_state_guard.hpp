#pragma once

#include "tests/engine/process_state.hpp"

namespace engine::test {

// Runs a layer's reset of the process-wide state when made and again when gone. A fixture root
// holds one, placed among its members so that the reset runs before the fixture installs
// anything and after what it installed is gone (the first member, before the app, in most).
class ProcessStateGuard {
public:
    using Reset = void (*)();

    explicit ProcessStateGuard(Reset reset = &resetProcessState) : reset_(reset) { reset_(); }
    ~ProcessStateGuard() { reset_(); }
    ProcessStateGuard(const ProcessStateGuard&) = delete;
    ProcessStateGuard& operator=(const ProcessStateGuard&) = delete;

private:
    Reset reset_;
};

}  // namespace engine::test
