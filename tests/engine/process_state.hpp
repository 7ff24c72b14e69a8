#pragma once

#include "engine/assets/resources.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/screen.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/util/clock.hpp"
#include "engine/util/debug_draw.hpp"
#include "engine/util/log.hpp"

namespace engine::test {

// What the engine keeps for the whole process, put back as a fresh process has it. Only
// fixture roots call it (through ProcessStateGuard), when they set up and when they tear down;
// the kit's and the game's resets call it first. What lives in an Application (time, physics,
// the settings store in use) goes with the fixture's app and needs nothing here.
inline void resetProcessState() {
    Layers::resetToDefaults();
    Resources::reset();
    Resources::setRoot(Resources::kDefaultRoot);
    setWallClock(nullptr);
    DebugDraw::setSink(nullptr);
    ParticleSystem::setGravity(ParticleSystem::kDefaultGravity);
    Screen::setSize(Screen::kLogicalWidth, Screen::kLogicalHeight);
    Screen::setDpi(0.0f);
    Screen::setFullScreenHandler(nullptr);
    Screen::noteFullScreen(false);
    Log::setLevel(LogLevel::Info);
    Log::setStderr(true);
}

}  // namespace engine::test
