/*
 * Makes the innermost copy in progress reachable on its thread: the constructor saves the previous
 * context and the destructor restores it, so nested contexts must end in reverse order of
 * creation.
 */
#include "engine/core/clone_context.hpp"

namespace engine {
namespace {

thread_local CloneContext* gCurrent = nullptr;

}  // namespace

CloneContext::CloneContext() : previous_(gCurrent) {
    gCurrent = this;
}

CloneContext::~CloneContext() {
    gCurrent = previous_;
}

CloneContext* CloneContext::current() {
    return gCurrent;
}

void CloneContext::map(const Lifeline* original, std::shared_ptr<Lifeline> copy) {
    map_[original] = std::move(copy);
}

const std::shared_ptr<Lifeline>* CloneContext::find(const Lifeline* original) const {
    auto it = map_.find(original);
    return it == map_.end() ? nullptr : &it->second;
}

}  // namespace engine
