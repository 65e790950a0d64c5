#pragma once
#include <optional>
#include <string>
#include <vector>

namespace pobbin::Parser {

// One row of a spreadsheet stage, cell texts as written.
struct Line {
    std::vector<std::string> Cells;

    Line() = default;
    explicit Line(std::vector<std::string> cells) : Cells(std::move(cells)) {}
};

// A spreadsheet stage as read: the budgets of its header and its rows, top row first.
struct Level {
    int Moves = 0;
    int Jumps = 0;
    std::vector<Line> Lines;
    int rowsCut = 0;  // rows longer than a sheet holds, cut to its width

    Level() = default;
    Level(int moves, int jumps, std::vector<Line> lines) : Moves(moves), Jumps(jumps), Lines(std::move(lines)) {}
};

// Something that yields a stage. Nothing (and the fault in error, naming the file) when it cannot.
class IReadLevel {
public:
    virtual ~IReadLevel() = default;
    virtual std::optional<Level> Read(std::string& error) = 0;
};

}  // namespace pobbin::Parser
