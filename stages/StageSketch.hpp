#pragma once
#include <set>
#include <string>
#include <vector>

#include "rules/SplitMix.hpp"

namespace pobbin {

// A random stage drawn for the generator: ground, holes and walls on a small grid, a start on the
// near row and a goal on the far one, then the asked mechanics placed on it. Text() is a stage file
// without its name, limits or best (the generator adds them once the stage is solved).
class StageSketch {
public:
    // Names as `pobbin generate --mechanics` takes them (and the catalogue test's Mechanics()).
    static const std::set<std::string>& KnownMechanics();

    StageSketch(const std::vector<std::string>& mechanics, rules::SplitMix& random);

    std::string Grid() const;
    // Turns the plain ground the hero can never stand on into holes (cells as column * 256 + row are
    // the ones it can): clutter gone, and the stage plays exactly as before. Returns how many went.
    int ClearUnreached(const std::set<int>& reached);
    const std::vector<std::string>& PieceLines() const { return pieces_; }

private:
    struct Spot {
        int column = 0, row = 0;
    };

    std::string& At(Spot s) { return cells_[static_cast<std::size_t>(s.row)][static_cast<std::size_t>(s.column)]; }
    bool Free(Spot s) const;
    bool FreeSpot(Spot& s, bool wantGround = true);
    void Terrain();
    void Place(const std::string& mechanic, bool countdown);
    void PlaceMover(bool countdown);
    void PlaceTurner(bool countdown);
    void PlaceBarrier(bool countdown, bool driven);
    char NextLetter() { return letter_++; }
    std::string Countdown(bool countdown);

    rules::SplitMix& random_;
    int columns_ = 5, rows_ = 5;
    std::vector<std::vector<std::string>> cells_;  // [row][column] cell codes
    std::vector<std::vector<bool>> used_;          // a mechanic, the start or the goal stands there
    std::vector<std::string> pieces_;
    std::vector<std::string> swapper_;
    char letter_ = 'a';
    Spot start_, goal_;
};

}  // namespace pobbin
