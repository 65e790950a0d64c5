/*
 * Numbers distinct states by packing each to one fixed width and finding the bytes through a hash
 * table. Intern packs into a scratch buffer, hashes and probes, and copies the bytes into a chunk
 * only when no stored state matches; At unpacks by number. Pack and At must handle the same fields
 * in the same order, and each state needs the piece, flag and item counts of the constructor's
 * shape.
 */
#include "rules/StateTable.hpp"

#include <algorithm>
#include <cstring>

namespace pobbin::rules {

namespace {
// Two 32-bit coordinates, five 16-bit fields and four single bytes make 8 + 10 + 4 = 22, matching
// what Pack writes before the pieces.
constexpr std::size_t HEADER = 22;
constexpr std::size_t PIECE = 6;
constexpr std::size_t CHUNK_BYTES = std::size_t{1} << 20;

template <typename T>
std::uint8_t* Put(std::uint8_t* out, T value) {
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}

template <typename T>
const std::uint8_t* Get(const std::uint8_t* in, T& value) {
    std::memcpy(&value, in, sizeof(T));
    return in + sizeof(T);
}
}  // namespace

// Members initialise in declaration order, so the counts must stay declared before width_, and
// width_ before perChunk_ and scratch_. With 10 pieces, 5 flags and 9 items a state takes 22 + 60
// + 5 + 2 = 89 bytes, 11781 to a chunk.
StateTable::StateTable(const StageState& shape)
    : pieces_(shape.pieces.size()), flags_(shape.flags.size()), picked_(shape.picked.size()),
      width_(HEADER + pieces_ * PIECE + flags_ + (picked_ + 7) / 8), perChunk_(std::max<std::size_t>(1, CHUNK_BYTES / width_)),
      scratch_(width_) {
    // A power of two that Grow only doubles, so size - 1 can serve as the probe mask.
    slots_.assign(1024, 0);
}

void StateTable::Pack(const StageState& s, std::uint8_t* out) const {
    // Item bits are only ORed in below, so the reused buffer must start at zero or equal states
    // could compare different.
    std::memset(out, 0, width_);
    out = Put(out, s.heroX);
    out = Put(out, s.heroZ);
    out = Put(out, s.steps);
    out = Put(out, s.jumps);
    out = Put(out, s.current);
    out = Put(out, s.parent);
    out = Put(out, s.swapCount);
    out = Put(out, s.facing);
    out = Put(out, s.medal);
    out = Put(out, s.outcome);
    out = Put(out, static_cast<std::uint8_t>(s.redSolid | s.doorsOpen << 1));
    for (const PieceState& p : s.pieces) {
        out = Put(out, p.count);
        out = Put(out, p.position);
        out = Put(out, p.step);
        out = Put(out, p.quarter);
        out = Put(out, static_cast<std::uint8_t>(p.up | p.rider << 1 | p.active << 2));
    }
    for (std::uint8_t f : s.flags) out = Put(out, f);
    for (std::size_t i = 0; i < s.picked.size(); ++i)
        if (s.picked[i]) out[i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
}

StageState StateTable::At(int index) const {
    StageState s;
    const std::uint8_t* in = Packed(index);
    std::uint8_t bits = 0;
    in = Get(in, s.heroX);
    in = Get(in, s.heroZ);
    in = Get(in, s.steps);
    in = Get(in, s.jumps);
    in = Get(in, s.current);
    in = Get(in, s.parent);
    in = Get(in, s.swapCount);
    in = Get(in, s.facing);
    in = Get(in, s.medal);
    in = Get(in, s.outcome);
    in = Get(in, bits);
    s.redSolid = bits & 1;
    s.doorsOpen = bits & 2;
    s.pieces.resize(pieces_);
    for (PieceState& p : s.pieces) {
        in = Get(in, p.count);
        in = Get(in, p.position);
        in = Get(in, p.step);
        in = Get(in, p.quarter);
        in = Get(in, bits);
        p.up = bits & 1;
        p.rider = bits & 2;
        p.active = bits & 4;
    }
    s.flags.resize(flags_);
    for (std::uint8_t& f : s.flags) in = Get(in, f);
    s.picked.resize(picked_);
    for (std::size_t i = 0; i < picked_; ++i) s.picked[i] = (in[i / 8] >> (i % 8)) & 1;
    return s;
}

std::uint32_t StateTable::HashOf(const std::uint8_t* packed) const {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (std::size_t i = 0; i < width_; ++i) h = (h ^ packed[i]) * 0x100000001b3ULL;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::pair<int, bool> StateTable::Intern(const StageState& s) {
    Pack(s, scratch_.data());
    const std::uint32_t hash = HashOf(scratch_.data());
    const std::size_t mask = slots_.size() - 1;
    // At least half the slots stay empty, so the probe ends at a match or a gap.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const std::uint64_t slot = slots_[at];
        if (slot == 0) break;
        if (slot >> 32 != hash) continue;
        const int index = static_cast<int>((slot & 0xffffffffu) - 1);
        if (std::memcmp(Packed(index), scratch_.data(), width_) == 0) return {index, false};
    }
    const int index = size_++;
    const auto at = static_cast<std::size_t>(index);
    if (at % perChunk_ == 0) chunks_.push_back(std::make_unique<std::uint8_t[]>(perChunk_ * width_));
    std::memcpy(chunks_.back().get() + (at % perChunk_) * width_, scratch_.data(), width_);
    // size_ already counts the new state, whose slot is placed after any growth and so under the
    // final mask: the 513th state takes 1024 slots to 2048.
    if (static_cast<std::size_t>(size_) * 2 > slots_.size()) Grow();
    Place(std::uint64_t{hash} << 32 | (static_cast<std::uint64_t>(index) + 1));
    return {index, true};
}

void StateTable::Place(std::uint64_t slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = (slot >> 32) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = slot;
}

void StateTable::Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    // After the swap slots_ is the empty, doubled table and old holds the entries, which Place
    // files again by their stored hashes.
    old.swap(slots_);
    for (std::uint64_t slot : old)
        if (slot != 0) Place(slot);
}

}  // namespace pobbin::rules
