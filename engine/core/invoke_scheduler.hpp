#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/lifeline.hpp"

namespace engine {

class Component;

// Delayed and repeating calls on components, in game time.
class InvokeScheduler {
public:
    void add(Component& owner, std::function<void()> fn, double due, double interval);
    void cancel(const Component& owner);
    bool has(const Component& owner) const;
    // Fires every call due at or before `now`, once each.
    void run(double now);
    void clear() {
        // A pass in progress holds its own list; this keeps it from firing what was cleared.
        for (auto& c : calls_)
            c->cancelled = true;
        calls_.clear();
    }
    std::size_t count() const { return calls_.size(); }

private:
    struct Call {
        const Component* owner;
        std::shared_ptr<Lifeline> line;
        std::function<void()> fn;
        double due;
        double interval;  // < 0: once
        bool cancelled = false;
    };
    std::vector<std::shared_ptr<Call>> calls_;
};

}  // namespace engine
