#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Component;

// Components that receive one kind of per-frame callback. Removal during a pass leaves a hole
// that is closed after the pass, so iteration stays valid.
class UpdateList {
public:
    void add(Component* c, int& slot);
    void remove(int& slot);
    template <class F>
    void forEach(F&& f) {
        ++iterating_;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            cursor_ = i;
            if (Component* c = items_[i])
                f(c);
        }
        if (--iterating_ == 0) {
            vacated_.clear();
            if (holes_ > 0 && holes_ * 4 > items_.size())
                compact();
        }
    }
    std::size_t size() const { return items_.size() - holes_; }

private:
    void compact();
    std::vector<Component*> items_;
    std::vector<int*> slots_;  // each item's slot field, rewritten on compaction
    std::size_t holes_ = 0;
    int iterating_ = 0;
    std::size_t cursor_ = 0;  // the item being called, while iterating
    // Slots emptied during the current pass, so that a component switched off and on again
    // before its turn keeps that turn.
    std::vector<std::pair<Component*, std::size_t>> vacated_;
};

}  // namespace engine
