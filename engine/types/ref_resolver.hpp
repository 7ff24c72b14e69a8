#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

// Turns an object id from map data into the object created for it; null when there is none.
using RefResolver = std::function<GameObject*(const nlohmann::json& id)>;

}  // namespace engine
