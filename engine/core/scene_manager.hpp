#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.hpp"

namespace engine {

// The build list of scenes and the loading of one at a time. Loads take effect at the end of
// the frame they were asked in; a later request in the same frame replaces an earlier one.
// Objects kept across scenes live in a scene of their own that is never unloaded.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // A builder threw SceneBuildError. The half-built scene was dropped before anything in it
    // ran; `returned` says whether the scene that was active before could be built again.
    // When not, an empty scene is active.
    struct BuildFailure {
        std::string scene;
        std::string error;
        bool returned = false;
    };

    SceneManager();
    ~SceneManager();

    // Appends a scene to the build list; its position is its build index.
    void addScene(std::string name, Builder builder);
    void clearBuildList();
    int sceneCount() const { return static_cast<int>(list_.size()); }
    // -1 when not listed.
    int buildIndexOf(std::string_view name) const;
    const std::string& sceneNameAt(int index) const;

    // Ask for a load at the end of this frame. An unknown name or index logs an error and
    // leaves the current scene in place.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    bool loadPending() const { return pending_.has_value(); }
    // Background loading priority: loads here are synchronous, so it is only remembered.
    void setBackgroundLoadingPriorityHigh(bool high) { highPriority_ = high; }
    bool backgroundLoadingPriorityHigh() const { return highPriority_; }

    Scene* activeScene() const { return active_.get(); }
    const std::string& activeSceneName() const;
    Scene& persistentScene() { return *persistent_; }

    // Performs a pending load now (the frame loop calls this at end of frame).
    void applyPendingLoad();
    // Loads at once, outside the frame loop (start-up, tests).
    void loadImmediately(std::string_view name);
    // Unloads everything, the kept objects too (shutdown, tests).
    void unloadAll();
    // Called after every load, once the new scene is live.
    void setOnLoaded(std::function<void(Scene&)> fn) { onLoaded_ = std::move(fn); }
    // Called after a refused build, once the manager has gone back (or could not).
    void setOnBuildFailed(std::function<void(const BuildFailure&)> fn) {
        onBuildFailed_ = std::move(fn);
    }

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    void load(int index);
    // False when the builder refused the scene.
    bool build(int index);

    std::vector<Entry> list_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<int> pending_;
    bool highPriority_ = false;
    std::function<void(Scene&)> onLoaded_;
    std::function<void(const BuildFailure&)> onBuildFailed_;
    std::string refusal_;
};

}  // namespace engine
