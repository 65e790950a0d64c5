#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "core/Direction.hpp"
#include "core/Rank.hpp"
#include "platform/KeyCode.hpp"
#include "platform/Ref.hpp"
#include "stages/StageDescription.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

class GameManager;
class Harness;
class UnitMovement;

// What became of a string of moves played on a stage.
struct PlayReport {
    std::string outcome = "idle";  // "goal", "fell", "idle" or "stuck"
    int steps = 0;
    int jumps = 0;
    Rank rank = Rank::None;
    int column = 0;  // the last cell the hero stood on, in the file's grid (row 0 the top row); off it
                     // (below 0 or past the last) when a turner's arm has carried the hero there
    int row = 0;
    Direction facing = Direction::Up;
    int picked = 0;
    int pickables = 0;
    int refused = 0;  // steps refused by a wall
    int unused = 0;   // moves not delivered because the stage ended first

    std::string ToJson() const;
};

// Plays a stage headless in the full stage scene, delivering moves the way a player's keys do:
// U R D L press "Up" "Right" "Down" "Left", J presses "Jump", each as soon as the hero accepts input.
// The same code as the game runs; the save goes to a temporary data folder.
class StageRunner {
public:
    // `place` is the stage of the catalogue the file is played as (the first three stages have no jumps);
    // with a data folder the save, preferences and analytics go there instead of a temporary folder.
    explicit StageRunner(std::shared_ptr<const StageDescription> stage, StagePlace place = {},
                         const std::filesystem::path& dataFolder = {});
    ~StageRunner();

    // False (with error) when a move is not one of U R D L J.
    static bool CheckMoves(std::string_view moves, std::string& error);
    PlayReport Play(std::string_view moves, std::ostream* trace = nullptr);
    // Calls afterMove with the report so far after every move delivered, while the scene is still live.
    using MoveObserver = std::function<void(const PlayReport&)>;
    PlayReport Play(std::string_view moves, const MoveObserver& afterMove, std::ostream* trace = nullptr);
    // A key held for one frame and let go the next, as a player presses it (Z, H, ...).
    void PressKey(KeyCode key);
    // Runs frames with no input (a test waiting for something the stage does on its own).
    void StepFrames(int frames);
    // What the stage looks like now, for a search to know a position it has seen: the hero's cell
    // and facing, every platform's place and whether it is there, the items collected.
    std::string StateKey() const;
    // After the goal or a fall: steps on until the stage has recorded its result or asked to be
    // restarted (its report goes out then). Nothing but the destructor may follow.
    bool FinishStage();

    static constexpr double STUCK_SECONDS = 600;
    // The run's own temporary data folder, where its save goes.
    const std::filesystem::path& dataFolder() const;

private:
    bool AcceptsInput() const;
    bool Ended() const;
    bool Fell() const;
    bool WaitFor(const std::function<bool()>& done);
    void Press(char move);
    void Observe(PlayReport& report) const;
    void Count(PlayReport& report, bool stuck) const;

    std::shared_ptr<const StageDescription> stage_;
    std::unique_ptr<Harness> harness_;
    UnitMovement* hero_ = nullptr;
    Ref<GameManager> manager_;  // the stage's
    int refused_ = 0;
};

}  // namespace pobbin
