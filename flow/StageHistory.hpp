#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IMoveRules.hpp"
#include "flow/HintSearch.hpp"
#include "flow/StageRestorer.hpp"
#include "platform/Component.hpp"
#include "rules/Rules.hpp"
#include "rules/RulesStage.hpp"
#include "rules/StageState.hpp"
#include "stages/StageRules.hpp"

namespace pobbin {

class SceneObject;
class UnitMovement;

// The stage's moves so far, kept as rules states beside the scene: Undo puts the scene back one move
// (a fall included), Hint shows the next move of a shortest way to the goal, and a finished stage
// leaves its replay in the data folder. Backspace or Z undoes, H hints; HUD buttons call Undo and Hint.
// It is also the hero's move rules: each turn is played by the rules when its key is taken, and the
// hero's steps, jumps and pushes go as far as the rules' turn says, and come down where it says.
class StageHistory : public Component, public IMoveRules {
public:
    static constexpr const char* UNDO_KEY = "Undo";  // preference: 0 switches undo off
    static constexpr float HINT_SECONDS = 1.5f;
    // A hint searches on the game's thread, so it gets a small budget: a stage too large to search
    // within it says so instead of holding up the frame.
    static constexpr long HINT_STATES = 50'000;
    static constexpr double HINT_SEARCH_SECONDS = 0.25;

    // Wiring, set by the stage builder.
    std::string stageFile;
    StagePlace place;
    std::shared_ptr<const rules::RulesStage> rules;
    UnitMovement* hero = nullptr;
    std::function<SceneObject*(int column, int row)> rebuildCell;  // a crumbled block made anew
    StageRestorer::Objects objects;  // what the builder made for the rules' cells, pieces and items

    StageHistory();
    ~StageHistory() override;
    void Start() override;
    void Update() override;

    void Record(char move);

    void BeginTurn(char move) override;
    int StepCells(Direction direction) override;
    int JumpCells() override;
    int PushCells(Direction direction, int force) override;
    SceneObject* NextLanding() override;
    std::optional<Direction> SpinFacing() override;
    SceneObject* WarpExit() override;
    bool LeftBlockCrumbled() override;
    bool PlayedTurnEnd() override;
    std::optional<int> PieceCountedDown(int piece) override;
    std::optional<int> PieceActed(int piece) override;
    // False (and nothing changes) when there is nothing to undo, undo is off, or a turn is under way.
    bool Undo();
    // The next move of a shortest solution from here, shown over the hero; none when the goal can no
    // longer be reached or the search stops at its budget (a message says which).
    std::optional<char> Hint();
    // The same, searched off the game's thread: input and frames go on, "Thinking..." shows after a
    // frame, and the arrow (or the message) comes when the search ends, unless the hero has moved.
    void RequestHint();
    bool HintPending() const { return hintSearch_.Running(); }

    const std::vector<rules::StageState>& states() const { return states_; }
    const std::string& moves() const { return moves_; }
    static bool UndoEnabled();
    static void ResetForTests() { afterFall_ = {}; }

private:
    void WriteReplay() const;
    void ShowHint(std::optional<char> move, bool tooLarge = false);
    void ShowMessage(const std::string& line);
    void PollHint();
    void HideHint();

    // A fall restarts the stage in a new scene; what came before the fall waits here for its undo.
    struct AfterFall {
        std::string stageFile;
        std::vector<rules::StageState> states;
        std::string moves;
    };
    static inline AfterFall afterFall_;

    // The turn being played: what the rules made of its move, and how many of its pushes have played.
    const rules::TurnEvent* TurnEventOf(rules::TurnEvent::Kind kind, std::size_t skip = 0) const;
    // The event of a kind the turn played at the hero's last landing, before it moved on.
    const rules::TurnEvent* AtLanding(rules::TurnEvent::Kind kind) const;
    std::optional<int> PieceEvent(rules::TurnEvent::Kind kind, int piece) const;
    struct OpenTurn {
        char move = 0;
        rules::TurnResult result;
        std::size_t pushes = 0;
        std::size_t landings = 0;
        std::size_t landedAt = 0;  // the event just after the last landing played
    };
    std::optional<OpenTurn> turn_;

    std::vector<rules::StageState> states_;
    AfterFall fallen_;
    std::string moves_;
    std::optional<std::string> stageHash_;  // of the file as the stage was built; none when unreadable
    std::unique_ptr<StageRestorer> restorer_;
    SceneObject* hintArrow_ = nullptr;
    SceneObject* hintMessage_ = nullptr;
    float hintLeft_ = 0;
    HintSearch hintSearch_;
    std::size_t hintAskedAt_ = 0;  // how many states there were when the hint was asked for
    int hintWaitFrames_ = 0;
};

}  // namespace pobbin
