/*
 * Holds component pointers in a flat array, with each entry's index written into a slot variable
 * owned by the caller, so removal needs no search. Removal leaves a null hole, and compact()
 * closes the holes later and rewrites the slots, so a slot variable must stay in place while its
 * entry is listed. During a pass entries keep their positions.
 */
#include "engine/core/update_list.hpp"

#include "engine/core/component.hpp"

namespace engine {

void UpdateList::add(Component* c, int& slot) {
    if (iterating_ > 0) {
        for (auto it = vacated_.begin(); it != vacated_.end(); ++it) {
            if (it->first != c)
                continue;
            const std::size_t old = it->second;
            vacated_.erase(it);
            // With the cursor at 3, a hole at 5 is refilled and still gets its call; a hole at 2
            // has had its turn, so the component goes to the end, past the count forEach took at
            // its start.
            if (old > cursor_ && !items_[old]) {
                items_[old] = c;
                slots_[old] = &slot;
                slot = static_cast<int>(old);
                --holes_;
                return;
            }
            break;
        }
    }
    slot = static_cast<int>(items_.size());
    items_.push_back(c);
    slots_.push_back(&slot);
}

void UpdateList::remove(int& slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= items_.size()) {
        slot = -1;
        return;
    }
    if (iterating_ > 0)
        vacated_.emplace_back(items_[static_cast<std::size_t>(slot)],
                              static_cast<std::size_t>(slot));
    items_[static_cast<std::size_t>(slot)] = nullptr;
    slots_[static_cast<std::size_t>(slot)] = nullptr;
    slot = -1;
    ++holes_;
    // 40 holes among 70 entries compact (80 > 70); among 100 they wait.
    if (iterating_ == 0 && holes_ > 32 && holes_ * 2 > items_.size())
        compact();
}

void UpdateList::compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r) {
        if (!items_[r])
            continue;
        items_[w] = items_[r];
        slots_[w] = slots_[r];
        *slots_[w] = static_cast<int>(w);
        ++w;
    }
    items_.resize(w);
    slots_.resize(w);
    holes_ = 0;
}

}  // namespace engine
