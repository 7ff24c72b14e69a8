#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"

namespace engine::test {

// Holds handles of every kind, to check how copies and destruction treat them. Overrides no
// per-frame callback.
class Linker : public Component {
public:
    Ref<GameObject> object;
    Ref<Transform> place;
    Ref<Component> any;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> objects;
    int value = 0;
};

}  // namespace engine::test
