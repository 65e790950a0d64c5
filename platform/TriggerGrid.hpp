#pragma once
#include <cstdint>
#include <vector>

#include "platform/Bounds.hpp"

namespace pobbin {

// The triggers of a physics step laid on a grid over the ground plane (x and z), so finding the
// triggers near a box costs as much as the triggers really near it: a stage of thousands of items
// stays linear in its size. A trigger wider than a few cells is kept apart and offered to every box.
class TriggerGrid {
public:
    void Clear();
    void Add(int index, const Bounds& bounds);
    // Chooses the cell size from the triggers added and lays them out; call before ForEachNear.
    void Finish();
    // Calls visit(index) once for every trigger that may overlap bounds (a superset of those that do).
    template <typename Visit>
    void ForEachNear(const Bounds& bounds, Visit&& visit);

private:
    struct Placed {
        std::uint64_t cell;
        int slot;
    };
    struct Span {
        std::int64_t x0, z0, x1, z1;
        std::int64_t cells() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    Span SpanOf(const Bounds& b) const;
    static std::uint64_t Key(std::int64_t x, std::int64_t z);
    bool Offer(int slot) {
        if (stamp_[static_cast<std::size_t>(slot)] == query_) return false;
        stamp_[static_cast<std::size_t>(slot)] = query_;
        return true;
    }

    std::vector<int> indices_;  // by slot
    std::vector<Bounds> bounds_;
    struct Bucket {
        std::uint64_t cell;
        std::uint32_t begin, end;  // its triggers in placed_; empty: an unused bucket
    };
    const Bucket* Find(std::uint64_t cell) const;

    std::vector<Placed> placed_;    // sorted by cell
    std::vector<Bucket> buckets_;   // open addressing over the cells in use; size a power of two
    std::vector<int> wide_;       // slots
    std::vector<std::uint32_t> stamp_;
    std::vector<float> extents_;  // scratch for Finish
    std::uint32_t query_ = 0;
    float cell_ = 1;
};

template <typename Visit>
void TriggerGrid::ForEachNear(const Bounds& bounds, Visit&& visit) {
    if (indices_.empty()) return;
    if (++query_ == 0) {  // the stamps wrapped: none may look fresh by accident
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        query_ = 1;
    }
    for (int slot : wide_)
        if (Offer(slot)) visit(indices_[static_cast<std::size_t>(slot)]);
    if (placed_.empty()) return;
    Span s = SpanOf(bounds);
    // A box wider than the triggers are many: walking them all is cheaper than walking its cells.
    if (s.cells() > static_cast<std::int64_t>(indices_.size())) {
        for (std::size_t slot = 0; slot < indices_.size(); ++slot)
            if (Offer(static_cast<int>(slot))) visit(indices_[slot]);
        return;
    }
    for (std::int64_t x = s.x0; x <= s.x1; ++x)
        for (std::int64_t z = s.z0; z <= s.z1; ++z) {
            const Bucket* b = Find(Key(x, z));
            if (!b) continue;
            for (std::uint32_t k = b->begin; k < b->end; ++k)
                if (Offer(placed_[k].slot)) visit(indices_[static_cast<std::size_t>(placed_[k].slot)]);
        }
}

}  // namespace pobbin
