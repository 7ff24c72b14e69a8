/*
 * Provides two fields and a Stop method for MovingPlatform to inherit; the initializers are what
 * the registry reports as Platform's defaults.
 */
#pragma once

#include "engine/core/component.hpp"
#include "engine/types/type_builder.hpp"

namespace engine::test {

class Platform : public Component {
public:
    static void describe(TypeBuilder<Platform>& t) {
        t.field("speed", &Platform::speed, "units per second")
            .field("solid", &Platform::solid)
            .method("Stop", &Platform::stop);
    }

    void stop() { speed = 0.0f; }

    float speed = 2.5f;
    bool solid = true;
};

}  // namespace engine::test
