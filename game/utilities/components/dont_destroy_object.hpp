#pragma once

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace Utilities::Components {

// A holder for objects that should outlive their scene: a frame after its first, an empty
// holder removes itself, one with children is kept across scene loads.
class DontDestroyObject : public engine::Component {
public:
    void onFirstFrame() override;

private:
    // Gives the scene one more frame to move children in or out.
    engine::Routine KeepOrDestroy();
};

}  // namespace Utilities::Components
