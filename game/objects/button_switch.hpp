#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A button that only moves: a binding calls Down and Up to press and release it.
class ButtonSwitch : public engine::Component {
public:
    static constexpr float kSeconds = 0.1f;

    static void describe(engine::TypeBuilder<ButtonSwitch>& t);

    void Up();
    void Down();

    engine::Vector3 upLocal;
    engine::Vector3 downLocal{0.0f, -0.12f, 0.0f};
};

}  // namespace game
