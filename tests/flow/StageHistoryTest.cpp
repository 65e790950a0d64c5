#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdlib.h>

#include "app/StageRunner.hpp"
#include "content/GameAssets.hpp"
#include "flow/StageHistory.hpp"
#include "mechanics/DispatchableEventBarrier.hpp"
#include "mechanics/DispatchableEventMover.hpp"
#include "mechanics/EventBlockBreak.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/Storage.hpp"
#include "platform/ui/Text.hpp"
#include "rules/Solver.hpp"
#include "stages/ReplayFile.hpp"
#include "stages/StageFile.hpp"
#include "tests/fixtures/RulesSnapshot.hpp"

using namespace pobbin;
using Kind = rules::TurnEvent::Kind;

namespace {

constexpr StagePlace FOURTH{1, 4};  // jumps allowed everywhere

class StageHistoryTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
    }

    // A stage that fails to load is reported here and comes back as null, so callers assert on the
    // result before using it.
    std::shared_ptr<const StageDescription> Load(const std::string& name) {
        std::string error;
        auto stage = StageFile::Load(GameDataFolder() / "stages" / name, error);
        EXPECT_TRUE(stage) << error;
        return stage ? std::make_shared<const StageDescription>(std::move(*stage)) : nullptr;
    }

    static bool Said(const std::string& line) {
        for (const Text* t : Object::FindObjectsOfType<Text>())
            if (t->text == line) return true;
        return false;
    }

    // Frames until the hint asked for by its key has its answer (a few milliseconds of search).
    static void WaitForHint(StageRunner& runner) {
        for (int i = 0; i < 2000 && History() && History()->HintPending(); ++i) {
            runner.StepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Looks the object up afresh on each call, so no pointer is carried over from one scene to
    // another. Null means that no history object was found.
    static StageHistory* History() {
        auto all = Object::FindObjectsOfType<StageHistory>();
        return all.empty() ? nullptr : all.front();
    }
};

struct UndoCase {
    const char* file;
    const char* moves;  // the last is undone, then played again
    Kind kind;          // what its turn does
};

// The hero's steps and pushes go as far as the stage's rules say, and come down where they say, not
// where the scene's own cubes would have them: rules changed under a live scene (a wall or a hole
// where the scene has a push block, a weaker push) are what the hero plays.
TEST_F(StageHistoryTest, TheHeroGoesAsFarAsTheRulesSay) {
    auto stage = Load("examples/push.stage");  // S^ at the bottom left, a push of 2 to the right above it
    ASSERT_TRUE(stage);
    struct Case {
        const char* what;
        std::function<void(rules::RulesStage&, rules::Block&)> change;
        const char* outcome;
        int refused;
    } cases[] = {
        {"the push block a level up: a wall", [](rules::RulesStage&, rules::Block& b) { b.centre.y += 2; }, "idle", 1},
        {"a push of 1: over the hole", [](rules::RulesStage&, rules::Block& b) { b.force = 1; }, "fell", 0},
        // The scene's cube still stands there: only the rules' landing lets the hero fall.
        {"the push block a level down: the step comes down on nothing",
         [](rules::RulesStage&, rules::Block& b) { b.centre.y -= 2; }, "fell", 0},
        {"as built: the push carries the hero over the hole", [](rules::RulesStage&, rules::Block&) {}, "idle", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageRunner runner(stage, FOURTH);
        StageHistory* history = History();
        ASSERT_TRUE(history);
        ASSERT_EQ(history->hero->moveRules, history);
        const std::shared_ptr<const rules::RulesStage> built = history->rules;  // the restorer keeps a reference
        auto changed = std::make_shared<rules::RulesStage>(*built);
        auto push = std::find_if(changed->blocks.begin(), changed->blocks.end(),
                                 [](const rules::Block& b) { return b.kind == rules::Block::Kind::Push; });
        ASSERT_NE(push, changed->blocks.end());
        c.change(*changed, *push);
        history->rules = changed;
        const PlayReport r = runner.Play("U");
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.refused, c.refused);
    }
}

// Changes every block of a kind.
std::function<void(rules::RulesStage&)> EachBlock(rules::Block::Kind kind, std::function<void(rules::Block&)> change) {
    return [kind, change](rules::RulesStage& stage) {
        int count = 0;
        for (rules::Block& b : stage.blocks)
            if (b.kind == kind) change(b), ++count;
        ASSERT_GT(count, 0) << "the stage has no block to change";
    };
}

// The spin, warp and crumble blocks and the countdowns do what the stage's rules say, not what the
// scene's own pieces would: a spin that flips, a warp without a partner, a crumbling block that
// holds, a mover that waits longer between beats, a switch that drives nothing, each changed in the
// rules under a live scene, are what the player sees.
TEST_F(StageHistoryTest, ThePiecesDoWhatTheRulesSay) {
    using BlockKind = rules::Block::Kind;
    struct Case {
        const char* file;
        const char* moves;
        std::function<void(rules::RulesStage&)> change;
        std::function<void(const PlayReport&)> check;
    } cases[] = {
        {"examples/spin.stage", "U", EachBlock(BlockKind::Spin, [](rules::Block& b) { b.rotation = rules::Rotation::Flip; }),
         [](const PlayReport& r) { EXPECT_EQ(r.facing, Direction::Down); }},  // the scene's block turns clockwise
        {"examples/warp.stage", "R", EachBlock(BlockKind::Warp, [](rules::Block& b) { b.partner = -1; }),
         [](const PlayReport& r) { EXPECT_EQ(std::pair(r.column, r.row), std::pair(1, 2)); }},  // not sent to 3,1
        {"examples/break.stage", "UR", EachBlock(BlockKind::Break, [](rules::Block& b) { b.kind = BlockKind::Ground; }),
         [](const PlayReport&) {
             const EventBlockBreak* block = Object::FindObjectOfType<EventBlockBreak>();
             ASSERT_TRUE(block);
             EXPECT_FALSE(block->broken());
         }},
        // The mover carries the hero over the gap on the second turn; its countdown in the scene
        // would bring it back on the third, the rules' keeps it there two more turns.
        {"examples/mover.stage", "URR", [](rules::RulesStage& stage) { stage.pieces.at(0).countdown.every = 3; },
         [](const PlayReport&) {
             const DispatchableEventMover* mover = Object::FindObjectOfType<DispatchableEventMover>();
             ASSERT_TRUE(mover);
             EXPECT_EQ(mover->currentPosition, 1);
         }},
        // The scene's switch still calls on its barrier; the rules' drives nothing, so it stays up.
        {"examples/switch.stage", "R",
         [](rules::RulesStage& stage) {
             for (rules::Piece& p : stage.pieces)
                 if (p.type == rules::Piece::Type::Switch) p.drives.clear();
         },
         [](const PlayReport&) {
             const DispatchableEventBarrier* barrier = Object::FindObjectOfType<DispatchableEventBarrier>();
             ASSERT_TRUE(barrier);
             EXPECT_TRUE(barrier->activated);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.moves);
        auto stage = Load(c.file);
        ASSERT_TRUE(stage);
        StageRunner runner(stage, FOURTH);
        StageHistory* history = History();
        ASSERT_TRUE(history);
        auto changed = std::make_shared<rules::RulesStage>(*history->rules);
        c.change(*changed);
        history->rules = changed;
        const PlayReport r = runner.Play(c.moves);
        EXPECT_EQ(r.outcome, "idle");
        c.check(r);
    }
}

// After every kind of turn, undo gives back exactly the state before it, in the rules and in the
// scene, and the same move played again does the same again (so nothing hidden was left behind).
TEST_F(StageHistoryTest, UndoPutsEveryKindOfTurnBack) {
    const UndoCase cases[] = {
        {"examples/push.stage", "U", Kind::Push},        {"Level110.stage", "UUUJDRD", Kind::Push},
        {"examples/warp.stage", "R", Kind::Warp},        {"examples/break.stage", "UR", Kind::Crumble},
        {"examples/mover.stage", "UR", Kind::PieceMoved}, {"examples/turner.stage", "UR", Kind::PieceMoved},
        {"examples/swapper.stage", "U", Kind::Swap},     {"examples/switch.stage", "R", Kind::PieceMoved},
        {"examples/pickables.stage", "ULRR", Kind::Door}, {"Level109.stage", "LUUR", Kind::Crumble},
        {"Level107.stage", "UURRLJ", Kind::Jump},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.moves);
        auto stage = Load(c.file);
        ASSERT_TRUE(stage);
        const rules::RulesStage rules = BuildStageRules(*stage, FOURTH);
        std::vector<rules::StageState> states{rules::StageState::Start(rules)};
        rules::TurnEvents last;
        for (const char* m = c.moves; *m; ++m) {
            auto r = rules::ApplyMove(rules, states.back(), *m);
            states.push_back(r.state);
            last = r.events;
        }
        ASSERT_TRUE(std::any_of(last.begin(), last.end(), [&](const rules::TurnEvent& e) { return e.kind == c.kind; }))
            << "the case does not test what it says";

        const std::string moves = std::string(c.moves) + c.moves[std::strlen(c.moves) - 1];
        const std::size_t undoAt = std::strlen(c.moves);
        StageRunner runner(stage, FOURTH);
        std::size_t turn = 0;
        std::string before;
        runner.Play(moves, [&](const PlayReport& r) {
            ++turn;
            if (turn == undoAt) {
                before = test::FromReport(r).Text();
                StageHistory* history = History();
                ASSERT_TRUE(history);
                ASSERT_TRUE(history->Undo());
                EXPECT_EQ(history->states().back(), states[undoAt - 1]);
                EXPECT_EQ(test::SceneNow(*stage).Text(), test::FromRules(rules, states[undoAt - 1]).Text());
            } else if (turn == undoAt + 1) {
                EXPECT_EQ(test::FromReport(r).Text(), before) << "the move again, after the undo";
            }
        });
        EXPECT_EQ(turn, undoAt + 1);
    }
}

// The keys: Z and Backspace undo, H hints.
TEST_F(StageHistoryTest, TheKeysUndoAndHint) {
    auto stage = Load("Level101.stage");
    ASSERT_TRUE(stage);
    StageRunner runner(stage);
    runner.Play("URR");
    ASSERT_TRUE(History());
    for (KeyCode key : {KeyCode::Z, KeyCode::Backspace}) runner.PressKey(key);
    EXPECT_EQ(History()->moves(), "U");
    EXPECT_FALSE(Object::Find("Hint arrow"));
    runner.PressKey(KeyCode::H);
    WaitForHint(runner);
    EXPECT_TRUE(Object::Find("Hint arrow"));
    EXPECT_EQ(runner.Play("R").steps, 2) << "the scene plays on from the undone state";
}

// The key's hint is thought of off the game's thread: frames go on, "Thinking..." shows once it
// takes longer than a frame, and a move made meanwhile calls it off (its answer would be stale).
TEST_F(StageHistoryTest, AHintIsThoughtOfWhileTheGameGoesOn) {
    std::string error;
    auto stage = StageFile::Load(POBBIN_FIXTURES_DIR "/solver/pickables-8x9.stage", error);
    ASSERT_TRUE(stage) << error;
    StageRunner runner(std::make_shared<const StageDescription>(std::move(*stage)));
    runner.Play("");
    ASSERT_TRUE(History());
    runner.PressKey(KeyCode::H);
    runner.StepFrames(2);
    ASSERT_TRUE(History()->HintPending()) << "a search of this size outlasts a few frames";
    EXPECT_TRUE(Said("Thinking..."));
    const PlayReport moved = runner.Play("U");
    EXPECT_EQ(moved.steps, 1) << "the hero moves while the hint is thought of";
    EXPECT_FALSE(History()->HintPending());
    EXPECT_FALSE(Object::Find("Hint arrow"));
    EXPECT_FALSE(Said("Thinking..."));
}

TEST_F(StageHistoryTest, UndoNeedsAMoveAndCanBeSwitchedOff) {
    auto stage = Load("Level101.stage");
    ASSERT_TRUE(stage);
    StageRunner runner(stage);
    // Playing no moves brings the scene up, so that the history object can be found with nothing
    // in it.
    runner.Play("");
    StageHistory* history = History();
    ASSERT_TRUE(history);
    EXPECT_FALSE(history->Undo()) << "nothing to undo yet";
    runner.Play("U");
    // Set while the history already exists, so Undo has to respect the setting at the time of the
    // call. The refused undo must leave the moves as they were.
    Preferences::SetInt(StageHistory::UNDO_KEY, 0);
    EXPECT_FALSE(history->Undo());
    EXPECT_EQ(history->moves(), "U");
    // With the key gone the default applies, and that is undo switched on. It also keeps the
    // setting from reaching later tests.
    Preferences::DeleteKey(StageHistory::UNDO_KEY);
    EXPECT_TRUE(history->Undo());
    EXPECT_EQ(history->moves(), "");
}

// From the start the hint is the first move of a shortest solution; from a state with no way to
// the goal there is none, and the player is told so.
TEST_F(StageHistoryTest, HintShowsTheNextMoveOrSaysThereIsNone) {
    auto stage = Load("Level109.stage");
    ASSERT_TRUE(stage);
    const rules::RulesStage rules = BuildStageRules(*stage);
    // A way into a dead end: the crumbled path behind, nowhere ahead.
    std::string dead;
    for (const std::string tryMoves : {"LUUU", "LUUUU"}) {
        rules::StageState s = rules::StageState::Start(rules);
        for (char m : tryMoves) s = rules::ApplyMove(rules, s, m).state;
        if (s.outcome == rules::StageState::Outcome::Playing && !rules::Solver(rules).Solve(s).solvable) {
            dead = tryMoves;
            break;
        }
    }
    ASSERT_FALSE(dead.empty());

    StageRunner runner(stage);
    runner.Play("");
    ASSERT_TRUE(History());
    EXPECT_EQ(History()->Hint(), 'L');
    EXPECT_TRUE(Object::Find("Hint arrow"));
    runner.Play(dead);
    EXPECT_EQ(History()->Hint(), std::nullopt);
    EXPECT_FALSE(Object::Find("Hint arrow"));
    EXPECT_TRUE(Object::Find("Hint message"));
}

// A stage far larger than the hint's search budget: the hint stops at once and says so, rather than
// holding up the game while it searches millions of positions.
TEST_F(StageHistoryTest, AHintTooLargeToThinkOfSaysSo) {
    std::string error;
    auto stage = StageFile::Load(POBBIN_FIXTURES_DIR "/solver/pickables-8x9.stage", error);
    ASSERT_TRUE(stage) << error;
    StageRunner runner(std::make_shared<const StageDescription>(std::move(*stage)));
    runner.Play("");
    ASSERT_TRUE(History());
    EXPECT_EQ(History()->Hint(), std::nullopt);
    EXPECT_FALSE(Object::Find("Hint arrow"));
    ASSERT_TRUE(Object::Find("Hint message"));
    bool said = false;
    for (const Text* t : Object::FindObjectsOfType<Text>()) said = said || t->text.find("Too many ways") != std::string::npos;
    EXPECT_TRUE(said);
}

TEST_F(StageHistoryTest, AFinishedStageLeavesItsReplay) {
    auto stage = Load("Level103.stage");
    ASSERT_TRUE(stage);
    StageRunner runner(stage, {1, 3});
    std::optional<std::string> written;
    runner.Play(stage->best, [&](const PlayReport& r) {
        // Reads the replay during the report of the goal, so the file must already be written by
        // then.
        if (r.outcome == "goal") written = Storage::ReadAll(ReplayFile::PathFor(stage->fileName));
    });
    ASSERT_TRUE(written);
    std::string error;
    auto replay = ReplayFile::Parse(*written, "replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->moves, stage->best);
    EXPECT_EQ(replay->hash, StageHash(*Storage::ReadAll(stage->fileName)));
    EXPECT_EQ(replay->place.stage, 3);
}

// The replay's hash is of the file the stage was built from, even when the file changes in play.
TEST_F(StageHistoryTest, TheReplayIsTiedToTheFileAsTheStageWasBuilt) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pobbin-history-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why the pattern is a writable
    // string and is used as the folder name only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern, copy = folder / "edited.stage";
    std::filesystem::copy_file(GameDataFolder() / "stages" / "Level103.stage", copy);
    // Keeps the text as it was when the stage was built; the hash is compared with this and not
    // with the edited file.
    const std::string built = *Storage::ReadAll(copy);
    std::string error;
    auto loaded = StageFile::Load(copy, error);
    ASSERT_TRUE(loaded) << error;
    auto stage = std::make_shared<const StageDescription>(std::move(*loaded));
    StageRunner runner(stage, {1, 3});
    runner.Play("");
    // The temporary stream closes at the end of the statement, so the edit is on disk before the
    // winning moves are played.
    std::ofstream(copy, std::ios::app) << "// edited while in play\n";
    std::optional<std::string> written;
    runner.Play(stage->best, [&](const PlayReport& r) {
        if (r.outcome == "goal") written = Storage::ReadAll(ReplayFile::PathFor(stage->fileName));
    });
    ASSERT_TRUE(written);
    auto replay = ReplayFile::Parse(*written, "replay", error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->hash, StageHash(built));
    std::error_code ec;
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

namespace {

// A fall restarts the stage in a new scene; undo there goes back to just before the fall.
TEST_F(StageHistoryTest, AFallIsUndoneAfterTheRestart) {
    // The history reaches beyond a single runner, so moves left by an earlier test have to be
    // cleared first.
    StageHistory::ResetForTests();
    auto stage = Load("Level101.stage");
    ASSERT_TRUE(stage);
    const rules::RulesStage rules = BuildStageRules(*stage);
    const rules::StageState beforeFall = rules::ApplyMove(rules, rules::StageState::Start(rules), 'U').state;
    {
        // The inner scope ends this runner before the next one starts, which stands for the change
        // of scene after a fall.
        StageRunner fall(stage);
        EXPECT_EQ(fall.Play("UL").outcome, "fell");
        ASSERT_TRUE(History());
        EXPECT_FALSE(History()->Undo()) << "while the banner plays, its restart would wipe the undo";
        EXPECT_EQ(History()->moves(), "UL");
    }
    StageRunner restarted(stage);
    restarted.Play("");
    ASSERT_TRUE(History());
    // The first undo takes back the L that caused the fall, leaving "U"; the second takes back the
    // U and leaves nothing.
    ASSERT_TRUE(History()->Undo());
    EXPECT_EQ(History()->states().back(), beforeFall);
    EXPECT_EQ(History()->moves(), "U");
    EXPECT_EQ(test::SceneNow(*stage).Text(), test::FromRules(rules, beforeFall).Text());
    EXPECT_TRUE(History()->Undo()) << "and on from there";
    EXPECT_EQ(History()->moves(), "");
}

}  // namespace
