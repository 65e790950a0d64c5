#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "rules/StageState.hpp"

namespace pobbin::rules {

// The states a search has met, each packed into the same few bytes and numbered in the order it was
// first met. Every state of one stage holds as many pieces, flags and items as the next, so a state
// packs to a fixed width, items to a bit each: a search holds millions where a table of StageState
// values (three heap vectors each, stored twice) would hold a tenth as many.
class StateTable {
public:
    explicit StateTable(const StageState& shape);

    // The number of s, and whether it was new.
    std::pair<int, bool> Intern(const StageState& s);
    StageState At(int index) const;
    int Size() const { return size_; }
    // What the table holds in memory, reserved room included.
    std::size_t Bytes() const { return chunks_.size() * perChunk_ * width_ + slots_.capacity() * sizeof(std::uint64_t); }

private:
    void Pack(const StageState& s, std::uint8_t* out) const;
    std::uint32_t HashOf(const std::uint8_t* packed) const;
    const std::uint8_t* Packed(int index) const {
        const auto i = static_cast<std::size_t>(index);
        return chunks_[i / perChunk_].get() + (i % perChunk_) * width_;
    }
    void Place(std::uint64_t slot);
    void Grow();

    std::size_t pieces_, flags_, picked_, width_, perChunk_;
    int size_ = 0;
    // The states, perChunk_ to a chunk of about a megabyte: a table that grows never copies what it
    // holds, so its memory never briefly doubles.
    std::vector<std::unique_ptr<std::uint8_t[]>> chunks_;
    // Open addressing: 0 is empty, else the state's hash above its index + 1, so a probe and a growth
    // compare and place by the hash without touching the states.
    std::vector<std::uint64_t> slots_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace pobbin::rules
