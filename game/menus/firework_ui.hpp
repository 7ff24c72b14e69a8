#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class GameObject;
}

namespace game {

// Lights its parts one after another, 0.6 s apart, with a sound each, the first time its
// object comes on; showing it again does not restart it.
class FireworkUI : public engine::Component {
public:
    static constexpr double kStepSeconds = 0.6;

    std::vector<engine::Ref<engine::GameObject>> childs;
    std::string soundFirework = "sfx_pop";

    void onFirstFrame() override;

private:
    engine::Routine Play();
};

}  // namespace game
