#pragma once

#include "engine/core/routine.hpp"

namespace Utilities::Common {

class CoroutineMediator;

// Timed routines for code without a component: the mediator hosts them, so they survive scene
// loads and run until they end or are stopped.
class CoroutineUtil {
public:
    CoroutineUtil() = delete;

    static engine::RoutineHandle StartCoroutine(engine::Routine pRoutine);
    static void StopCoroutine(engine::RoutineHandle& pHandle);
    static CoroutineMediator& mMediator();
};

}  // namespace Utilities::Common
