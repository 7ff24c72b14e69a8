/*
 * Hands actions on to the main-thread queue, moving them to avoid a copy.
 */
#include "services/ads/main_loop_executor.hpp"

#include "engine/core/main_thread_queue.hpp"

namespace services {

void MainLoopExecutor::post(std::function<void()> action) {
    queue_.post(std::move(action));
}

}  // namespace services
