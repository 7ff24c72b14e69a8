/*
 * Keeps the build list and swaps the active scene for a newly built one. Requests only store an
 * index in pending_; applyPendingLoad() or loadImmediately() then goes through load(), which calls
 * build() and falls back to the previous scene if the builder refuses. The persistent scene stays
 * in place across these swaps.
 */
#include "engine/core/scene_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene_build_error.hpp"
#include "engine/util/log.hpp"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)) {
    active_->goLive();
    persistent_->goLive();
}

SceneManager::~SceneManager() = default;

void SceneManager::addScene(std::string name, Builder builder) {
    list_.push_back({std::move(name), std::move(builder)});
}

void SceneManager::clearBuildList() {
    list_.clear();
}

// With duplicate names the first wins, so a later one can be loaded only by its index.
int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < list_.size(); ++i) {
        if (list_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& SceneManager::sceneNameAt(int index) const {
    static const std::string kNone;
    if (index < 0 || index >= sceneCount())
        return kNone;
    return list_[static_cast<std::size_t>(index)].name;
}

void SceneManager::loadScene(std::string_view name) {
    int index = buildIndexOf(name);
    // A rejected request leaves an earlier pending one in place.
    if (index < 0) {
        Log::error("cannot load scene '{}': it is not in the build list", name);
        return;
    }
    pending_ = index;
}

void SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Log::error("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCount());
        return;
    }
    pending_ = buildIndex;
}

const std::string& SceneManager::activeSceneName() const {
    return active_->name();
}

void SceneManager::applyPendingLoad() {
    if (!pending_)
        return;
    int index = *pending_;
    // Cleared before loading, so that a request made by a callback during the load is kept for the
    // next call.
    pending_.reset();
    load(index);
}

void SceneManager::loadImmediately(std::string_view name) {
    int index = buildIndexOf(name);
    if (index < 0) {
        Log::error("cannot load scene '{}': it is not in the build list", name);
        return;
    }
    pending_.reset();
    load(index);
}

void SceneManager::load(int index) {
    // Read before build() replaces active_.
    const int previous = active_->buildIndex();
    const std::string name = list_[static_cast<std::size_t>(index)].name;
    if (build(index))
        return;
    // Copies refusal_ now, since a refusal by the previous scene would overwrite it. If scene 5
    // refuses while 2 is active, 2 is built again; if 2 refuses its own reload, it is not retried.
    BuildFailure failure{name, refusal_, false};
    // Going back is tried once: a previous scene that refuses too leaves an empty one.
    if (previous >= 0 && previous != index)
        failure.returned = build(previous);
    if (onBuildFailed_)
        onBuildFailed_(failure);
}

bool SceneManager::build(int index) {
    // A copy: callbacks of the old or new scene may change the build list.
    const Entry entry = list_[static_cast<std::size_t>(index)];
    active_->unload();
    active_ = std::make_unique<Scene>(entry.name, index);
    if (entry.builder) {
        try {
            entry.builder(*active_);
        } catch (const SceneBuildError& e) {
            Log::error("scene '{}' cannot be built: {}", entry.name, e.what());
            refusal_ = e.what();
            // Nothing in it is live yet, so its objects go without a single callback.
            active_->unload();
            active_ = std::make_unique<Scene>("", -1);
            active_->goLive();
            return false;
        } catch (const std::exception& e) {
            Log::error("building scene '{}' failed: {}", entry.name, e.what());
        }
    }
    active_->goLive();
    // Objects the builder kept across scenes moved to the kept scene before going live.
    persistent_->goLive();
    Log::info("scene loaded: {}", entry.name);
    // Also runs when the previous scene is rebuilt after a refusal, and then before
    // onBuildFailed_.
    if (onLoaded_)
        onLoaded_(*active_);
    return true;
}

void SceneManager::unloadAll() {
    pending_.reset();
    active_->unload();
    persistent_->unload();
}

}  // namespace engine
