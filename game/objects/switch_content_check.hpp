#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// What a map can set on a prop or switch that leaves it doing nothing: a lever that can never
// be on, a switch with nothing to drive, a platform that cannot move, a launcher without a
// boost. Each message starts with the component and the property ("ToggleSwitch.fromRight: …");
// the map loader reports them as warnings at the object, since the level still plays.
class SwitchContentCheck {
public:
    static std::vector<std::string> Warnings(const engine::GameObject& object);
};

}  // namespace game
