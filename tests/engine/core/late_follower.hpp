#pragma once

#include "engine/core/component.hpp"

namespace engine::test {

// Overrides only the late callback.
class LateFollower : public Component {
public:
    void onLateUpdate() override { ++lateCalls; }
    int lateCalls = 0;
};

}  // namespace engine::test
