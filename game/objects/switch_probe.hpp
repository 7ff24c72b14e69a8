#pragma once

#include <nlohmann/json.hpp>

namespace game {

// What a tester sees of the props and switches in a level probe, under its "props" by object
// name: where path platforms are, whether fans blow, how levers stand, whether buttons are held.
class SwitchProbe {
public:
    static void AddTo(nlohmann::json& snapshot);
};

}  // namespace game
