#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class AudioSource;
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A rolling log: the first time it comes into play it starts its rumble, which loops for the
// rest of the level.
class Log : public engine::Component {
public:
    static constexpr float kHeardWithin = 15.0f;

    static void describe(engine::TypeBuilder<Log>& t);

    void onFirstFrame() override;

    std::string logRolling = "sfx_log_roll";

private:
    engine::Ref<engine::AudioSource> rumble_;
};

// Drops logs from its own position: one at once and another every `dropInterval`, taking turns
// among a pool of five copies of `log` made on its first frame. A log still rolling when its
// turn comes again is taken back to the spawner and dropped afresh.
class LogSpawner : public engine::Component {
public:
    static constexpr int kPoolSize = 5;

    static void describe(engine::TypeBuilder<LogSpawner>& t);

    void onFirstFrame() override;
    void DropLog();

    engine::Ref<engine::GameObject> log;
    float dropInterval = 3.0f;
    std::vector<engine::Ref<engine::GameObject>> logList;
    int index = 0;

    int drops() const { return drops_; }

private:
    int drops_ = 0;
};

}  // namespace game
