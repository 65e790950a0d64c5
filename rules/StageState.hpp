#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/RulesStage.hpp"

namespace pobbin::rules {

// What a piece has done so far.
struct PieceState {
    std::int16_t count = 0;        // its countdown; every value at or below 0 acts alike, so 0 stands for them
    std::int8_t position = 0;      // mover: index into its path
    std::int8_t step = 1;          // mover: +1 or -1 along its path
    std::int8_t quarter = 0;       // turner: quarter turns clockwise, 0..3
    bool up = false;               // barrier: raised
    bool rider = false;            // mover, barrier: the hero stands on it
    bool active = false;           // switch: the hero stands on it

    bool operator==(const PieceState&) const = default;
};

// A stage in play: a plain value, cheap to copy, compare and hash. Positions are kept on a fine
// fixed grid (1/1024 world unit) so equal places compare equal whatever way the hero got there.
struct StageState {
    enum class Outcome : std::uint8_t { Playing, Goal, Fell, Stuck };

    std::int32_t heroX = 0, heroZ = 0;  // 1/1024 world units
    Direction facing = Direction::Up;
    std::int16_t steps = 0, jumps = 0;
    Medal medal = Medal::Gold;
    std::int16_t current = -1;   // the block with a mechanic the hero last landed on, or -1
    std::int16_t parent = -1;    // the piece that carries the hero round as its child, or -1
    bool redSolid = true;
    std::int16_t swapCount = 0;
    bool doorsOpen = false;
    Outcome outcome = Outcome::Playing;
    std::vector<PieceState> pieces;
    std::vector<std::uint8_t> flags;    // break blocks: crumbled; warp blocks: just used
    std::vector<std::uint8_t> picked;   // per item

    static constexpr double FIXED = 1024.0;
    static StageState Start(const RulesStage& stage);

    double HeroX() const { return heroX / FIXED; }
    double HeroZ() const { return heroZ / FIXED; }
    void SetHero(double x, double z);
    int Picked() const;

    bool operator==(const StageState&) const = default;
    std::size_t Hash() const;
    // The same place with the counts and medal left out: what a search needs to know it has been here.
    StageState Position() const;
};

struct StageStateHash {
    std::size_t operator()(const StageState& s) const { return s.Hash(); }
};

const char* OutcomeName(StageState::Outcome outcome);

}  // namespace pobbin::rules
