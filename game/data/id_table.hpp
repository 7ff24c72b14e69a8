#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace game {

// Content rows by key, iterated in the order they were added (table order), as the menus list
// them. Adding a key twice throws, so a table with a repeated id cannot be built; looking up
// an absent key throws too: content the game names must be in its tables.
template <class V>
class IdTable {
public:
    using value_type = std::pair<int, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    void Add(int key, V value) {
        if (!index_.emplace(key, rows_.size()).second)
            throw std::invalid_argument(fmt::format("the key {} is there already", key));
        rows_.emplace_back(key, std::move(value));
    }

    const V& at(int key) const {
        const auto it = index_.find(key);
        if (it == index_.end())
            throw std::out_of_range(fmt::format("no row with the key {}", key));
        return rows_[it->second].second;
    }
    const V& operator[](int key) const { return at(key); }
    // Null when absent.
    const V* find(int key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &rows_[it->second].second;
    }
    bool contains(int key) const { return index_.contains(key); }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    void clear() {
        rows_.clear();
        index_.clear();
    }

    const_iterator begin() const { return rows_.begin(); }
    const_iterator end() const { return rows_.end(); }
    // The row at a position in table order.
    const value_type& rowAt(std::size_t position) const { return rows_.at(position); }

private:
    std::vector<value_type> rows_;
    std::unordered_map<int, std::size_t> index_;
};

}  // namespace game
