#pragma once
#include <string>

#include "stages/StageDescription.hpp"

namespace pobbin {

// Writes a stage in the hand-written stage format (data/stages/README.md), the way StageFile reads
// it back: what the editor saves and shares. Written text parses to the same stage, and writing that
// again gives the same text. Comments and the author's spacing are not kept.
class StageText {
public:
    static std::string Write(const StageDescription& stage);
    // One grid cell's code ("P>2", "Wr", ".*@3", "~").
    static std::string CellCode(const StageDescription::Cell& cell);
    // The arrow a start or a push block is written with: ^ > v <.
    static char Arrow(Direction direction);
    // A name as the format can hold it: one line, nothing the reader would take for a comment.
    static std::string CleanName(const std::string& name);
};

}  // namespace pobbin
