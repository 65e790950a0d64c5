#include "flow/StageHistory.hpp"

#include "core/UnitMovement.hpp"
#include "flow/StageRestorer.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/Preferences.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "platform/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "rules/Rules.hpp"
#include "rules/Solver.hpp"
#include "stages/ReplayFile.hpp"

namespace pobbin {

namespace {
using Outcome = rules::StageState::Outcome;

// The push pictures point up the picture; laid flat, that is -z before the yaw (as on push blocks).
float ArrowYaw(rules::Direction d) {
    switch (d) {
        case rules::Direction::Right: return 0;
        case rules::Direction::Down: return 90;
        case rules::Direction::Left: return 180;
        default: return 270;
    }
}

rules::Direction DirectionOf(char move, rules::Direction facing) {
    switch (move) {
        case 'U': return rules::Direction::Up;
        case 'R': return rules::Direction::Right;
        case 'D': return rules::Direction::Down;
        case 'L': return rules::Direction::Left;
        default: return facing;  // a jump goes the way the hero faces
    }
}
}  // namespace

StageHistory::StageHistory() = default;
StageHistory::~StageHistory() = default;

bool StageHistory::UndoEnabled() { return Preferences::GetInt(UNDO_KEY, 1) != 0; }

void StageHistory::Start() {
    if (!rules || !hero) {
        Log::Warning("history", "StageHistory has no stage rules or hero; undo and hints are off");
        SetEnabled(false);
        return;
    }
    states_.assign(1, rules::StageState::Start(*rules));
    moves_.clear();
    // Hashed once here, not at each goal: the replay is tied to the file the stage was built from.
    if (auto bytes = Storage::ReadAll(stageFile)) stageHash_ = StageHash(*bytes);
    if (afterFall_.stageFile == stageFile) fallen_ = std::move(afterFall_);
    afterFall_ = {};
    restorer_ = std::make_unique<StageRestorer>(*rules, *hero, objects, rebuildCell);
}

void StageHistory::Update() {
    if (hintLeft_ > 0 && (hintLeft_ -= Time::unscaledDeltaTime) <= 0) HideHint();
    if (Time::timeScale == 0) return;
    if (Input::GetKeyDown(KeyCode::Backspace) || Input::GetKeyDown(KeyCode::Z)) Undo();
    if (Input::GetKeyDown(KeyCode::H)) RequestHint();
    PollHint();
}

void StageHistory::BeginTurn(char move) {
    turn_.reset();
    if (!rules) return;
    const rules::StageState from = states_.empty() ? rules::StageState::Start(*rules) : states_.back();
    turn_ = OpenTurn{move, rules::ApplyMove(*rules, from, move), 0};
}

const rules::TurnEvent* StageHistory::TurnEventOf(rules::TurnEvent::Kind kind, std::size_t skip) const {
    if (!turn_) return nullptr;
    for (const rules::TurnEvent& e : turn_->result.events)
        if (e.kind == kind && skip-- == 0) return &e;
    return nullptr;
}

// The scene asks only what the rules' turn holds; an answer missing is a scene out of step with the
// rules, said in the log, and the hero then stays where it is.
int StageHistory::StepCells(Direction) {
    if (TurnEventOf(rules::TurnEvent::Kind::Refusal)) return -1;
    if (const rules::TurnEvent* step = TurnEventOf(rules::TurnEvent::Kind::Step)) return step->value;
    Log::Error("history", "the scene takes a step the rules did not play");
    return -1;
}

int StageHistory::JumpCells() {
    if (const rules::TurnEvent* jump = TurnEventOf(rules::TurnEvent::Kind::Jump)) return jump->value;
    Log::Error("history", "the scene takes a jump the rules did not play");
    return 0;
}

int StageHistory::PushCells(Direction, int) {
    if (!turn_) return 0;
    if (const rules::TurnEvent* push = TurnEventOf(rules::TurnEvent::Kind::Push, turn_->pushes++)) return push->value;
    Log::Error("history", "the scene plays a push the rules did not play");
    return 0;
}

SceneObject* StageHistory::NextLanding() {
    const rules::TurnEvent* land = turn_ ? TurnEventOf(rules::TurnEvent::Kind::Land, turn_->landings++) : nullptr;
    if (!land) {
        Log::Error("history", "the scene lands a movement the rules did not play");
        return nullptr;
    }
    turn_->landedAt = static_cast<std::size_t>(land - turn_->result.events.data()) + 1;
    return land->index >= 0 && restorer_ ? restorer_->BlockObject(land->index) : nullptr;
}

const rules::TurnEvent* StageHistory::AtLanding(rules::TurnEvent::Kind kind) const {
    if (!turn_ || turn_->landings == 0) return nullptr;
    const rules::TurnEvents& events = turn_->result.events;
    for (std::size_t i = turn_->landedAt; i < events.size() && events[i].kind != rules::TurnEvent::Kind::Land; ++i)
        if (events[i].kind == kind) return &events[i];
    return nullptr;
}

std::optional<Direction> StageHistory::SpinFacing() {
    const rules::TurnEvent* spin = AtLanding(rules::TurnEvent::Kind::Spin);
    if (!spin) {
        Log::Error("history", "the scene spins the hero where the rules did not");
        return std::nullopt;
    }
    return static_cast<Direction>(static_cast<int>(spin->facing));
}

SceneObject* StageHistory::WarpExit() {
    const rules::TurnEvent* warp = AtLanding(rules::TurnEvent::Kind::Warp);
    return warp && restorer_ ? restorer_->BlockObject(warp->value) : nullptr;
}

bool StageHistory::LeftBlockCrumbled() { return AtLanding(rules::TurnEvent::Kind::Crumble) != nullptr; }

std::optional<int> StageHistory::PieceEvent(rules::TurnEvent::Kind kind, int piece) const {
    if (!turn_) return std::nullopt;
    for (const rules::TurnEvent& e : turn_->result.events)
        if (e.kind == kind && e.index == piece) return e.value;
    return std::nullopt;
}

bool StageHistory::PlayedTurnEnd() { return turn_ && turn_->result.state.outcome == Outcome::Playing; }

std::optional<int> StageHistory::PieceCountedDown(int piece) { return PieceEvent(rules::TurnEvent::Kind::Tick, piece); }

std::optional<int> StageHistory::PieceActed(int piece) { return PieceEvent(rules::TurnEvent::Kind::PieceMoved, piece); }

void StageHistory::Record(char move) {
    if (states_.empty() || !rules) return;
    hintSearch_.Cancel();  // its answer would be for a place the hero has left
    HideHint();
    // The turn the hero is playing is the one the rules played when its key was taken.
    rules::StageState next = turn_ && turn_->move == move ? turn_->result.state : rules::ApplyMove(*rules, states_.back(), move).state;
    states_.push_back(std::move(next));
    moves_ += move;
    fallen_ = {};  // played on from the restart: the fall is behind for good
    if (states_.back().outcome == Outcome::Goal) WriteReplay();
    if (states_.back().outcome == Outcome::Fell)
        afterFall_ = {stageFile, {states_.begin(), states_.end() - 1}, moves_.substr(0, moves_.size() - 1)};
}

bool StageHistory::Undo() {
    if (!UndoEnabled() || !restorer_ || !hero) return false;
    if (states_.size() == 1 && !fallen_.states.empty() && hero->playerState == UnitMovement::UnitState::Idle) {
        // Just restarted after a fall: back to the moment before it.
        states_ = std::move(fallen_.states);
        moves_ = std::move(fallen_.moves);
        fallen_ = {};
        HideHint();
        restorer_->Apply(states_.back());
        return true;
    }
    if (states_.size() < 2) return false;
    const Outcome now = states_.back().outcome;
    // Mid-turn the scene is between two states; a finished stage stays finished. A fall is undone
    // after its banner has restarted the stage (above): the restart is on its way and would wipe an
    // undo made now, the player's moves with it.
    if (now == Outcome::Goal || now == Outcome::Fell || (now == Outcome::Playing && hero->playerState != UnitMovement::UnitState::Idle))
        return false;
    states_.pop_back();
    moves_.pop_back();
    hintSearch_.Cancel();
    HideHint();
    restorer_->Apply(states_.back());
    return true;
}

std::optional<char> StageHistory::Hint() {
    if (states_.empty() || !rules) return std::nullopt;
    rules::SearchBudget budget;
    budget.maxStates = HINT_STATES;
    budget.maxSeconds = HINT_SEARCH_SECONDS;
    const rules::Solution s = rules::Solver(*rules, budget).Solve(states_.back());
    std::optional<char> move;
    if (s.solvable && !s.moves.empty()) move = s.moves.front();
    ShowHint(move, s.outOfBudget);
    return move;
}

void StageHistory::RequestHint() {
    if (states_.empty() || !rules || hintSearch_.Running()) return;
    HideHint();
    hintAskedAt_ = states_.size();
    hintWaitFrames_ = 0;
    hintSearch_.Begin(rules, states_.back());
}

void StageHistory::PollHint() {
    if (!hintSearch_.Running()) return;
    if (std::optional<rules::Solution> s = hintSearch_.TakeResult()) {
        HideHint();
        if (states_.size() != hintAskedAt_) return;  // the hero moved on meanwhile
        std::optional<char> move;
        if (s->solvable && !s->moves.empty()) move = s->moves.front();
        ShowHint(move, s->outOfBudget);
        return;
    }
    // Longer than a frame: say it is being worked on, so the key does not look ignored.
    if (++hintWaitFrames_ == 2) {
        ShowMessage("Thinking...");
        hintLeft_ = 0;  // it stays until the answer comes
    }
}

void StageHistory::ShowMessage(const std::string& line) {
    // Said on the screen, not drawn in the world: there is no way to point.
    hintMessage_ = SceneObject::Create("Hint message");
    hintMessage_->AddComponent<Canvas>()->sortingOrder = 50;
    RectTransform::Of(*hintMessage_);
    SceneObject* panel = SceneObject::Create("Panel", &hintMessage_->transform());
    RectTransform::Of(*panel).SetAnchors({0.12f, 0.74f}, {0.88f, 0.84f});
    RectTransform::Of(*panel).SetSizeDelta({0, 0});
    panel->AddComponent<Image>()->color = Color(0.1f, 0.12f, 0.2f, 0.6f);
    SceneObject* label = SceneObject::Create("Text", &panel->transform());
    RectTransform::Of(*label).SetAnchors({0, 0}, {1, 1});
    RectTransform::Of(*label).SetSizeDelta({0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = line;
    text->fontSize = 34;
    text->alignment = UiAlignment::MiddleCenter;
    text->color = Color(1, 1, 1, 1);
}

void StageHistory::ShowHint(std::optional<char> move, bool tooLarge) {
    HideHint();
    hintLeft_ = HINT_SECONDS;
    if (!move) {
        ShowMessage(tooLarge ? Translatable("Too many ways from here to think of a hint")
                             : Translatable("No way to the goal from here: undo (Z) or restart"));
        Log::Info("history", tooLarge ? "hint: the search stopped at its budget" : "hint: no solution from here");
        return;
    }
    const rules::Direction d = DirectionOf(*move, states_.back().facing);
    hintArrow_ = SceneObject::Create("Hint arrow", &hero->transform());
    hintArrow_->transform().SetPosition(hero->transform().position() + Vector3{0, 2.6f, 0});
    hintArrow_->transform().SetRotation(Quaternion::Euler(90, ArrowYaw(d), 0));
    const float size = *move == 'J' ? 1.8f : 1.2f;  // a jump's arrow is the bigger one
    hintArrow_->transform().SetLocalScale({size, size, size});
    auto* arrow = hintArrow_->AddComponent<SpriteRenderer>(*move == 'J' ? "push-3" : "push-1", Color(1, 0.85f, 0.2f, 1));
    arrow->size = {1.6f, 1.6f};
}

void StageHistory::HideHint() {
    for (SceneObject** o : {&hintArrow_, &hintMessage_}) {
        if (*o) Object::Destroy(*o);
        *o = nullptr;
    }
    hintLeft_ = 0;
}

void StageHistory::WriteReplay() const {
    if (!stageHash_) {
        Log::Warning("history", "no replay written: " + stageFile + " cannot be read");
        return;
    }
    ReplayFile replay{stageFile, *stageHash_, place, moves_};
    if (ReplayFile::Write(replay)) Log::Info("history", "replay written to " + ReplayFile::PathFor(stageFile).string());
}

}  // namespace pobbin
