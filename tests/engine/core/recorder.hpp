#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine::test {

// Appends "Name:callback" to a shared log for every engine callback, then runs the action
// attached to that callback, if any. Name is the label, or the object's name without one.
class Recorder : public Component {
public:
    using Action = std::function<void(Recorder&)>;

    explicit Recorder(std::vector<std::string>* log, std::string label = {})
        : log_(log), label_(std::move(label)) {}
    Recorder(const Recorder&) = default;

    Recorder& on(const std::string& callback, Action action) {
        actions_[callback] = std::move(action);
        return *this;
    }
    // Per-frame callbacks swamp the log in tests that run many frames.
    bool logFrames = true;

    void onCreate() override { note("onCreate"); }
    void onEnable() override { note("onEnable"); }
    void onFirstFrame() override { note("onFirstFrame"); }
    void onUpdate() override { noteFrame("onUpdate"); }
    void onLateUpdate() override { noteFrame("onLateUpdate"); }
    void onPhysicsStep() override { noteFrame("onPhysicsStep"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override {
        note(paused ? "onApplicationPause(true)" : "onApplicationPause(false)");
    }
    void onApplicationFocus(bool focused) override {
        note(focused ? "onApplicationFocus(true)" : "onApplicationFocus(false)");
    }
    void onApplicationQuit() override { note("onApplicationQuit"); }

private:
    void noteFrame(const char* what) {
        if (logFrames) {
            note(what);
        } else {
            act(what);
        }
    }
    void note(const char* what) {
        log_->push_back((label_.empty() ? gameObject()->name() : label_) + ":" + what);
        act(what);
    }
    void act(const char* what) {
        auto it = actions_.find(what);
        if (it != actions_.end() && it->second) {
            Action action = it->second;  // the action may replace itself
            action(*this);
        }
    }

    std::vector<std::string>* log_;
    std::string label_;
    std::map<std::string, Action> actions_;
};

}  // namespace engine::test
