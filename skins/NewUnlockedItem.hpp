/*
 * Pairs an item id with its unlock flag, converts to and from a std::pair only when asked
 * explicitly, and can serve as a key in unordered containers.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace pobbin {

// One item that an unlock check has just unlocked.
struct NewUnlockedItem {
    bool unlockedCheck = false;
    std::string itemId;

    NewUnlockedItem() = default;
    NewUnlockedItem(bool check, std::string id) : unlockedCheck(check), itemId(std::move(id)) {}
    explicit NewUnlockedItem(const std::pair<bool, std::string>& pair) : NewUnlockedItem(pair.first, pair.second) {}
    explicit operator std::pair<bool, std::string>() const { return {unlockedCheck, itemId}; }

    bool operator==(const NewUnlockedItem& other) const = default;
};

}  // namespace pobbin

template <>
struct std::hash<pobbin::NewUnlockedItem> {
    std::size_t operator()(const pobbin::NewUnlockedItem& item) const noexcept {
        std::size_t h = std::hash<std::string>{}(item.itemId);
        // Mixes the flag into the id's hash. Equality compares these same two fields, so equal
        // items hash alike; a field added to one must be considered for the other.
        return h ^ (std::hash<bool>{}(item.unlockedCheck) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
