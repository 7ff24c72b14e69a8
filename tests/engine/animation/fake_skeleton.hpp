#pragma once

#include <string>
#include <vector>

#include "engine/animation/skeleton_animation_target.hpp"
#include "engine/core/component.hpp"

namespace engine::test {

// Stands in for the skeleton package: records what the animator asks of it.
class FakeSkeleton : public Component, public SkeletonAnimationTarget {
public:
    struct Played {
        std::string name;
        bool loop;
        float mix;
    };

    void playAnimation(const std::string& name, bool loop, float mixDuration) override {
        played.push_back(Played{name, loop, mixDuration});
    }
    void setAnimationSpeed(float s) override { speed = s; }

    std::vector<Played> played;
    float speed = -1.0f;
};

}  // namespace engine::test
