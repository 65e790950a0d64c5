#include "platform/TriggerGrid.hpp"

#include <algorithm>
#include <cmath>

namespace pobbin {

namespace {
constexpr float MIN_CELL = 0.25f;
constexpr std::int64_t WIDE_CELLS = 16;  // a trigger over more cells than this is offered to every box
constexpr std::size_t FEW = 16;          // up to this many triggers, every box is offered all of them
// Far enough for any stage; positions beyond are clamped, which only makes more boxes look near.
constexpr double FAR = 1e9;

std::int64_t CellOf(float v, float cell) {
    double c = std::floor(static_cast<double>(v) / cell);
    return static_cast<std::int64_t>(std::clamp(c, -FAR, FAR));
}
std::size_t Hash(std::uint64_t cell) {
    cell ^= cell >> 33;
    cell *= 0xFF51AFD7ED558CCDull;
    cell ^= cell >> 33;
    return static_cast<std::size_t>(cell);
}
}  // namespace

void TriggerGrid::Clear() {
    indices_.clear();
    bounds_.clear();
    placed_.clear();
    buckets_.clear();
    wide_.clear();
}

void TriggerGrid::Add(int index, const Bounds& bounds) {
    indices_.push_back(index);
    bounds_.push_back(bounds);
}

std::uint64_t TriggerGrid::Key(std::int64_t x, std::int64_t z) {
    return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(z) & 0xFFFFFFFFu);
}

TriggerGrid::Span TriggerGrid::SpanOf(const Bounds& b) const {
    return {CellOf(b.min.x, cell_), CellOf(b.min.z, cell_), CellOf(b.max.x, cell_), CellOf(b.max.z, cell_)};
}

void TriggerGrid::Finish() {
    stamp_.assign(indices_.size(), 0u);
    query_ = 0;
    if (indices_.empty()) return;
    if (indices_.size() <= FEW) {  // an authored stage's handful: testing them all is cheapest
        for (std::size_t slot = 0; slot < indices_.size(); ++slot) wide_.push_back(static_cast<int>(slot));
        return;
    }
    // Twice the typical trigger's extent: most triggers then cover one or two cells a side.
    // Kept between steps, so a settled world allocates nothing here.
    extents_.clear();
    for (const Bounds& b : bounds_) extents_.push_back(std::max(b.max.x - b.min.x, b.max.z - b.min.z));
    std::nth_element(extents_.begin(), extents_.begin() + static_cast<long>(extents_.size() / 2), extents_.end());
    float median = extents_[extents_.size() / 2];
    cell_ = std::isfinite(median) ? std::max(MIN_CELL, 2 * median) : MIN_CELL;
    for (std::size_t slot = 0; slot < bounds_.size(); ++slot) {
        Span s = SpanOf(bounds_[slot]);
        if (s.cells() > WIDE_CELLS) {
            wide_.push_back(static_cast<int>(slot));
            continue;
        }
        for (std::int64_t x = s.x0; x <= s.x1; ++x)
            for (std::int64_t z = s.z0; z <= s.z1; ++z) placed_.push_back({Key(x, z), static_cast<int>(slot)});
    }
    std::sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) { return a.cell < b.cell; });
    std::size_t size = 16;
    while (size < placed_.size() * 2) size *= 2;
    buckets_.assign(size, Bucket{0, 0, 0});
    for (std::size_t k = 0; k < placed_.size();) {
        std::size_t end = k;
        while (end < placed_.size() && placed_[end].cell == placed_[k].cell) ++end;
        std::size_t at = Hash(placed_[k].cell) & (size - 1);
        while (buckets_[at].end != 0) at = (at + 1) & (size - 1);
        buckets_[at] = {placed_[k].cell, static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(end)};
        k = end;
    }
}

const TriggerGrid::Bucket* TriggerGrid::Find(std::uint64_t cell) const {
    if (buckets_.empty()) return nullptr;
    const std::size_t mask = buckets_.size() - 1;
    for (std::size_t at = Hash(cell) & mask;; at = (at + 1) & mask) {
        const Bucket& b = buckets_[at];
        if (b.end == 0) return nullptr;
        if (b.cell == cell) return &b;
    }
}

}  // namespace pobbin
