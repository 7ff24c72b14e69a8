/*
 * Records which methods were called, so that tests can compare the order and arguments of calls
 * made by name. The setters store their value first and then pass a line to note, which prefixes
 * it with the owning object's name. level and explode leave no line.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"

namespace engine::test {

// A scene switch whose methods note each call in a journal shared by the test.
class Lever : public Component {
public:
    void up() { note("Up"); }
    void down() { note("Down"); }
    void setFire(int level) {
        fire = level;
        note("SetFire(" + std::to_string(level) + ")");
    }
    void setVolume(float v) {
        volume = v;
        note("SetVolume");
    }
    void headerChanged(bool on) {
        header = on;
        note(on ? "Header(on)" : "Header(off)");
    }
    void say(const std::string& text) { note("Say(" + text + ")"); }
    int level() const { return fire; }
    void explode() { throw std::runtime_error("lever jammed"); }

    static void describe(TypeBuilder<Lever>& t) {
        t.method("Up", &Lever::up)
            .method("Down", &Lever::down)
            .method("SetFire", &Lever::setFire)
            .method("SetVolume", &Lever::setVolume)
            .method("TogHUDHeader_Changed", &Lever::headerChanged)
            .method("Say", &Lever::say)
            .method("Level", &Lever::level)
            .method("Explode", &Lever::explode);
    }

    // Not owned; the test's vector must outlive the calls. While null, calls still change the
    // fields but go unrecorded.
    std::vector<std::string>* journal = nullptr;
    int fire = 0;
    float volume = 1.0f;
    bool header = false;

private:
    void note(const std::string& what) {
        // On an object named L, setFire(2) appends L.SetFire(2).
        if (journal)
            journal->push_back(gameObject()->name() + "." + what);
    }
};

}  // namespace engine::test
