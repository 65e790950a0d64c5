#pragma once
#include <cassert>
#include <utility>
#include <vector>

namespace pobbin {

// An authored ordered list. Designers reorder it while authoring; the game only counts and indexes it.
template <class T>
class Reordable {
public:
    Reordable() = default;
    Reordable(std::initializer_list<T> items) : items_(items) {}

    int Count() const { return static_cast<int>(items_.size()); }
    const T& operator[](int index) const {
        assert(index >= 0 && index < Count());
        return items_[static_cast<std::size_t>(index)];
    }
    T& operator[](int index) {
        assert(index >= 0 && index < Count());
        return items_[static_cast<std::size_t>(index)];
    }
    void Add(T item) { items_.push_back(std::move(item)); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

}  // namespace pobbin
