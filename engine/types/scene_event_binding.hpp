#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/types/method_arg.hpp"

namespace engine {

// A method of a scene object that a scene event calls by name, set up in scene data.
struct SceneEventBinding {
    Ref<Component> target;
    std::string method;
    // Passed to the method, unless the event's own argument is used instead.
    MethodArg argument;
    bool useEventArgument = false;

    // Calls the method through the current type registry with `eventArgument` (null when the
    // event has no usable argument). A missing target is skipped; other failures are logged.
    void fire(const MethodArg* eventArgument) const;
};

}  // namespace engine
