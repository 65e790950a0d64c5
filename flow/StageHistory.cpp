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
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "rules/Rules.hpp"
#include "rules/Solver.hpp"
#include "stages/ReplayFile.hpp"

namespace pobbin {

namespace {
using Outcome = rules::StageState::Outcome;

// The arrow picture points up the picture; laid flat it points to -z before the yaw.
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
    restorer_ = std::make_unique<StageRestorer>(*rules, *hero, rebuildCell);
}

void StageHistory::Update() {
    if (hintLeft_ > 0 && (hintLeft_ -= Time::unscaledDeltaTime) <= 0) HideHint();
    if (Time::timeScale == 0) return;
    if (Input::GetKeyDown(KeyCode::Backspace) || Input::GetKeyDown(KeyCode::Z)) Undo();
    if (Input::GetKeyDown(KeyCode::H)) Hint();
}

void StageHistory::Record(char move) {
    if (states_.empty() || !rules) return;
    HideHint();
    rules::StageState next = rules::ApplyMove(*rules, states_.back(), move).state;
    states_.push_back(std::move(next));
    moves_ += move;
    if (states_.back().outcome == Outcome::Goal) WriteReplay();
}

bool StageHistory::Undo() {
    if (!UndoEnabled() || states_.size() < 2 || !restorer_ || !hero) return false;
    const Outcome now = states_.back().outcome;
    // Mid-turn the scene is between two states; a finished stage stays finished.
    if (now == Outcome::Goal || (now == Outcome::Playing && hero->playerState != UnitMovement::UnitState::Idle))
        return false;
    states_.pop_back();
    moves_.pop_back();
    HideHint();
    restorer_->Apply(states_.back());
    return true;
}

std::optional<char> StageHistory::Hint() {
    if (states_.empty() || !rules) return std::nullopt;
    const rules::Solution s = rules::Solver(*rules).Solve(states_.back());
    std::optional<char> move;
    if (s.solvable && !s.moves.empty()) move = s.moves.front();
    ShowHint(move);
    return move;
}

void StageHistory::ShowHint(std::optional<char> move) {
    HideHint();
    hintLeft_ = HINT_SECONDS;
    if (!move) {
        // Said on the screen, not drawn in the world: there is no way to point.
        hintMessage_ = SceneObject::Create("Hint message");
        hintMessage_->AddComponent<Canvas>()->sortingOrder = 50;
        SceneObject* label = SceneObject::Create("Text", &hintMessage_->transform());
        RectTransform::Of(*label).SetAnchors({0.1f, 0.45f}, {0.9f, 0.6f});
        auto* text = label->AddComponent<Text>();
        text->text = "No way to the goal from here: undo (Z) or restart";
        text->fontSize = 40;
        text->alignment = UiAlignment::MiddleCenter;
        text->color = Color(1, 1, 1, 1);
        Log::Info("history", "hint: no solution from here");
        return;
    }
    const rules::Direction d = DirectionOf(*move, states_.back().facing);
    hintArrow_ = SceneObject::Create("Hint arrow", &hero->transform());
    hintArrow_->transform().SetPosition(hero->transform().position() + Vector3{0, 2.6f, 0});
    hintArrow_->transform().SetRotation(Quaternion::Euler(90, ArrowYaw(d), 0));
    const float size = *move == 'J' ? 1.8f : 1.2f;  // a jump's arrow is the bigger one
    hintArrow_->transform().SetLocalScale({size, size, size});
    hintArrow_->AddComponent<SpriteRenderer>(*move == 'J' ? "arrow-3" : "arrow-1", Color(1, 0.9f, 0.3f, 1));
}

void StageHistory::HideHint() {
    for (SceneObject** o : {&hintArrow_, &hintMessage_}) {
        if (*o) Object::Destroy(*o);
        *o = nullptr;
    }
    hintLeft_ = 0;
}

void StageHistory::WriteReplay() const {
    auto bytes = Storage::ReadAll(stageFile);
    if (!bytes) {
        Log::Warning("history", "no replay written: " + stageFile + " cannot be read");
        return;
    }
    ReplayFile replay{stageFile, StageHash(*bytes), place, moves_};
    if (ReplayFile::Write(replay)) Log::Info("history", "replay written to " + ReplayFile::PathFor(stageFile).string());
}

}  // namespace pobbin
