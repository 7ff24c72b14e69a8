/*
 * Drops logs in turn from a fixed pool, and gives each log a looping rumble. The spawner fills the
 * pool with inactive copies on its first frame and then starts a repeating DropLog, which moves
 * one copy to the spawner, activates it and steps the index. Filling must come before the first
 * drop, since DropLog does nothing with an empty pool.
 */
#include "game/objects/log_spawner.hpp"

#include <fmt/format.h>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "game/objects/trap_sound.hpp"

namespace game {

void Log::describe(engine::TypeBuilder<Log>& t) {
    t.field("logRolling", &Log::logRolling, "rumble looped from the log's first drop");
}

void Log::onFirstFrame() {
    rumble_ = TrapSound::Play3D(logRolling, transform().position(), kHeardWithin, true);
}

void LogSpawner::describe(engine::TypeBuilder<LogSpawner>& t) {
    t.field("log", &LogSpawner::log, "the log to copy")
        .field("dropInterval", &LogSpawner::dropInterval, "seconds between drops")
        .field("logList", &LogSpawner::logList, "the pool, made on the first frame")
        .field("index", &LogSpawner::index, "the next log to drop, 0 to 4")
        .method("DropLog", &LogSpawner::DropLog);
}

void LogSpawner::onFirstFrame() {
    const engine::GameObject* original = log.tryGet();
    if (!original) {
        engine::Log::warning("LogSpawner on '{}': no log to drop", gameObject()->name());
        return;
    }
    // The list is a described field and may already hold entries; leftovers would push the new
    // copies out of the index's range.
    logList.clear();
    for (int i = 0; i < kPoolSize; ++i) {
        engine::GameObject* copy = engine::GameObject::instantiate(*original, &transform());
        copy->setName(fmt::format("{} {}", original->name(), i + 1));
        // Kept out of play until its turn, which also holds back its rumble.
        copy->setActive(false);
        logList.emplace_back(copy);
    }
    // At the default 3 seconds, the same log comes round again after 5 * 3 = 15 seconds.
    invokeRepeating([this] { DropLog(); }, 0.0, dropInterval);
}

void LogSpawner::DropLog() {
    if (logList.empty())
        return;
    // The index can be set from outside, so it is brought into range first, negatives included: -1
    // % 5 is -1, plus 5 is 4.
    index = ((index % kPoolSize) + kPoolSize) % kPoolSize;
    if (index < static_cast<int>(logList.size())) {
        if (engine::GameObject* next = logList[static_cast<std::size_t>(index)].tryGet()) {
            next->transform().setPosition(transform().position());
            next->transform().setRotation(engine::Quaternion::identity());
            // Taken back while rolling: it drops afresh rather than flying on from here.
            if (auto* body = next->getComponent<engine::Rigidbody2D>()) {
                body->setVelocity({});
                body->setAngularVelocity(0.0f);
            }
            next->setActive(true);
            ++drops_;
        }
    }
    // Steps on even when the copy no longer exists, so a lost log costs its turn but doesn't stall
    // the others.
    index = (index + 1) % kPoolSize;
}

}  // namespace game
