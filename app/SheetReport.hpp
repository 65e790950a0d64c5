#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/Direction.hpp"
#include "platform/Vector3.hpp"

namespace pobbin {

class ParserManager;

// What the spreadsheet builder placed in its scene, read back from the scene after it ran.
struct SheetReport {
    struct Block {
        std::string kind;  // "ground", "push" or "spin"
        Vector3 position;
        int material = -1;                 // ground: index in the builder's materials, -1 when none
        Direction direction = Direction::Up;  // push
        RotationType rotation = RotationType::Clockwise;  // spin
    };

    int moves = 0;
    int jumps = 0;
    std::vector<Block> blocks;
    Vector3 start;
    Direction facing = Direction::Up;
    Vector3 goal;             // where the goal is, from the sheet or as authored
    bool goalPlaced = false;  // the sheet had a goal cell
    std::vector<Vector3> pickables;
    int teleports = 0;
    std::vector<std::string> log;

    static SheetReport Collect(const ParserManager& builder);
    std::string ToJson() const;
    // The stage file that builds the same stage, or nothing with error naming the sheet and the fault.
    std::optional<std::string> ToStage(const std::filesystem::path& sheet, std::string& error) const;
};

}  // namespace pobbin
