/*
 * Undo and Redo take the last stage of one list and put the caller's current one on the other, so
 * stepping back and forth loses nothing.
 */
#include "editor/EditHistory.hpp"

namespace pobbin {

void EditHistory::Record(StageDescription before) {
    undo_.push_back(std::move(before));
    if (undo_.size() > MAX_STEPS) undo_.erase(undo_.begin());
    redo_.clear();
}

std::optional<StageDescription> EditHistory::Undo(StageDescription current) {
    if (undo_.empty()) return std::nullopt;
    StageDescription back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(current));
    return back;
}

std::optional<StageDescription> EditHistory::Redo(StageDescription current) {
    if (redo_.empty()) return std::nullopt;
    StageDescription forward = std::move(redo_.back());
    redo_.pop_back();
    // No trim is needed here: Redo refills only the room that Undo made.
    undo_.push_back(std::move(current));
    return forward;
}

void EditHistory::Clear() {
    undo_.clear();
    redo_.clear();
}

}  // namespace pobbin
