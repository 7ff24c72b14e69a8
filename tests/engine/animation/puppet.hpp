#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/types/type_builder.hpp"

namespace engine::test {

// Fields for clips to drive and methods for clip events to call; each call is noted in a
// journal the test reads.
class Puppet : public Component {
public:
    std::string sprite = "idle";
    float glow = 0.0f;
    int frame = 0;
    bool lit = false;
    std::vector<std::string>* journal = nullptr;

    void playSfx() { note("PlaySFX"); }
    void setFire(int level) { note("SetFire(" + std::to_string(level) + ")"); }
    void say(const std::string& text) { note("Say(" + text + ")"); }
    void vanish() {
        note("Vanish");
        GameObject::destroy(gameObject());
    }

    static void describe(TypeBuilder<Puppet>& t) {
        t.field("sprite", &Puppet::sprite)
            .field("glow", &Puppet::glow)
            .field("frame", &Puppet::frame)
            .field("lit", &Puppet::lit)
            .method("PlaySFX", &Puppet::playSfx)
            .method("SetFire", &Puppet::setFire)
            .method("Say", &Puppet::say)
            .method("Vanish", &Puppet::vanish);
    }

private:
    void note(std::string what) {
        if (journal)
            journal->push_back(std::move(what));
    }
};

// A component with no fields: clips switch it on and off through "enabled".
class Hitbox : public Component {};

}  // namespace engine::test
