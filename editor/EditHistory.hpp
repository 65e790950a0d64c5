#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "stages/StageDescription.hpp"

namespace pobbin {

// Undo and redo of a stage's edits: every edit keeps the stage as it was before it. Whole stages are
// kept rather than the edits themselves, so an undo can never disagree with what the edit did; a
// 64 x 64 stage is a few hundred kilobytes, and only the last MAX_STEPS are kept.
class EditHistory {
public:
    static constexpr std::size_t MAX_STEPS = 100;

    // Called with the stage as it stood before an edit; forgets whatever could be redone.
    void Record(StageDescription before);
    // The stage to go back to, given the one standing now (kept for Redo); nothing when none is left.
    std::optional<StageDescription> Undo(StageDescription current);
    std::optional<StageDescription> Redo(StageDescription current);
    void Clear();

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

private:
    std::vector<StageDescription> undo_;
    std::vector<StageDescription> redo_;
};

}  // namespace pobbin
