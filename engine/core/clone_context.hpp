#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/lifeline.hpp"

namespace engine {

// While an object tree is being copied, maps each lifeline of the original to the lifeline of
// its copy, so that handles copied along with the components point into the copy.
class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* current();

    void map(const Lifeline* original, std::shared_ptr<Lifeline> copy);
    // The copy's lifeline, or null when the original is outside the tree being copied.
    const std::shared_ptr<Lifeline>* find(const Lifeline* original) const;

private:
    std::unordered_map<const Lifeline*, std::shared_ptr<Lifeline>> map_;
    CloneContext* previous_;
};

}  // namespace engine
