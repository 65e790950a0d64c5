#include "app/StageRunner.hpp"

#include <cmath>
#include <ostream>

#include "app/ResetGameState.hpp"
#include "backends/headless/Harness.hpp"
#include "content/StageBuilder.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "core/RankingManager.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "flow/GameManager.hpp"
#include "mechanics/CollectableManager.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/Excerpt.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Storage.hpp"
#include "platform/Time.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
const char* BindingOf(char move) {
    switch (move) {
        case 'U': return "Up";
        case 'R': return "Right";
        case 'D': return "Down";
        case 'L': return "Left";
        default: return "Jump";
    }
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

std::string PlayReport::ToJson() const {
    return std::string("{\"outcome\":\"") + outcome + "\",\"steps\":" + std::to_string(steps) +
           ",\"jumps\":" + std::to_string(jumps) + ",\"rank\":\"" + RankName(rank) + "\",\"cell\":[" +
           std::to_string(column) + "," + std::to_string(row) + "],\"facing\":\"" + ToString(facing) +
           "\",\"picked\":" + std::to_string(picked) + ",\"pickables\":" + std::to_string(pickables) +
           ",\"refused\":" + std::to_string(refused) + ",\"unused\":" + std::to_string(unused) + "}";
}

StageRunner::StageRunner(std::shared_ptr<const StageDescription> stage, StagePlace place,
                         const std::filesystem::path& dataFolder)
    : stage_(std::move(stage)) {
    // Every run is a run of its own: every process-wide registry starts afresh, and the save is read
    // from this run's folder over this run's catalogue.
    harness_ = std::make_unique<Harness>(1.0f / 60.0f, ResetGameState);
    if (!dataFolder.empty()) Storage::SetDataFolder(dataFolder);
    if (WorldDataScriptableObject* worlds = WorldDataScriptableObject::GetWorldData()) {
        worlds->currentWorld = place.world;
        worlds->currentLevel = place.stage;
    }
    StageBuilder::RegisterStageAssets();
    auto description = stage_;
    SceneManager::Register("PlayStage", [description](Scene& scene) { StageBuilder(*description).Build(scene); });
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName("PlayStage"));
    hero_ = Object::FindWithTag("Player")->GetComponent<UnitMovement>();
    manager_ = Object::FindObjectOfType<GameManager>();
    // Count the refusals the way a sound or a shake would hear them.
    auto* listener = SceneObject::Create("Refusal counter")->AddComponent<GameEventListener>();
    listener->gameEvent = GameEvent::GetEvent(StageBuilder::HERO_IMPOSSIBLE_MOVE);
    listener->response.push_back([this] { ++refused_; });
    listener->SetEnabled(false);
    listener->SetEnabled(true);
}

StageRunner::~StageRunner() = default;

const std::filesystem::path& StageRunner::dataFolder() const { return harness_->dataFolder(); }

bool StageRunner::CheckMoves(std::string_view moves, std::string& error) {
    for (std::size_t i = 0; i < moves.size(); ++i) {
        char c = moves[i];
        if (IsSpace(c)) continue;
        if (std::string_view("URDLJ").find(c) == std::string_view::npos) {
            // The whole character, escaped: a stray byte or a terminal escape is shown, not obeyed.
            std::string shown = Excerpt(moves.substr(i), 1);
            if (shown.size() > 3 && shown.ends_with("...")) shown.resize(shown.size() - 3);
            error = "a move is one of U R D L J, not '" + shown + "'";
            return false;
        }
    }
    return true;
}

bool StageRunner::AcceptsInput() const { return GameManager::TakesInput(*hero_, manager_.Get()); }

bool StageRunner::Ended() const {
    const GameManager* gm = manager_.Get();
    return gm && gm->levelEnded;
}

// A falling hero drops far below every level in the middle of a turn; the stage would restart when
// the fall ends. (The opening show also lowers the hero, but not during a turn.)
bool StageRunner::Fell() const {
    return hero_->playerState == UnitMovement::UnitState::Moving && hero_->transform().position().y < -6.0f;
}

// Steps frames until done() holds, the stage ends or the hero falls. False when it took too long.
bool StageRunner::WaitFor(const std::function<bool()>& done) {
    double limit = Time::time + STUCK_SECONDS;
    while (!done() && !Ended() && !Fell()) {
        if (Time::time > limit) return false;
        const GameManager* gm = manager_.Get();
        // A tutorial stands between the show and play: turn its pages as a player would.
        if (gm && gm->TutorialPagesShown()) harness_->input().Tap(KeyCode::Return);
        harness_->Step();
    }
    return true;
}

// A key goes down for one frame and up for the next, so the same key twice is two presses.
void StageRunner::Press(char move) {
    harness_->input().Press(BindingOf(move));
    harness_->Step();
    harness_->input().Release(BindingOf(move));
    harness_->Step();
}

void StageRunner::PressKey(KeyCode key) {
    harness_->input().Press(key);
    harness_->Step();
    harness_->input().Release(key);
    harness_->Step();
}

void StageRunner::StepFrames(int frames) { harness_->Step(frames); }

void StageRunner::Observe(PlayReport& report) const {
    // Counted in the file's grid, but not held to it: a turner's arm carries the hero past its edge,
    // and the hero stands there on solid ground.
    Vector3 p = hero_->transform().position();
    report.column = static_cast<int>(std::lround(p.x / 2));
    report.row = stage_->rows - 1 - static_cast<int>(std::lround(p.z / 2));
    report.facing = hero_->facingDirection;
}

std::string StageRunner::StateKey() const {
    std::string key;
    // Quarter units: finer than any resting place, coarser than float noise.
    auto add = [&key](const Vector3& v) {
        for (float c : {v.x, v.y, v.z}) key.append(std::to_string(std::lround(c * 4))).append(",");
    };
    add(hero_->transform().position());
    key.append(ToString(hero_->facingDirection));
    for (SceneObject* g : Object::FindGameObjectsWithTag("Ground")) {
        key.append("|");
        add(g->transform().position());
        const auto* box = g->GetComponent<BoxCollider>();
        if (!box || !box->enabled()) key.append("x");
    }
    if (const CollectableManager* cm = CollectableManager::instance.Get()) key.append("|p").append(std::to_string(cm->count()));
    return key;
}

PlayReport StageRunner::Play(std::string_view moves, std::ostream* trace) { return Play(moves, MoveObserver{}, trace); }

void StageRunner::Count(PlayReport& report, bool stuck) const {
    report.steps = hero_->resources->steps;
    report.jumps = hero_->resources->jumps;
    if (const RankingManager* rm = RankingManager::instance.Get()) report.rank = rm->rank();
    report.refused = refused_;
    if (const CollectableManager* cm = CollectableManager::instance.Get()) report.picked = cm->count();
    report.outcome = Ended() ? "goal" : Fell() ? "fell" : stuck ? "stuck" : "idle";
}

PlayReport StageRunner::Play(std::string_view moves, const MoveObserver& afterMove, std::ostream* trace) {
    PlayReport report;
    report.pickables = stage_->PickableCount();
    Observe(report);
    bool stuck = !WaitFor([this] { return AcceptsInput(); });
    std::size_t i = 0;
    int turn = 0;
    for (; i < moves.size() && !stuck && !Ended() && !Fell(); ++i) {
        char move = moves[i];
        if (IsSpace(move)) continue;
        Press(move);
        stuck = !WaitFor([this] { return AcceptsInput(); });
        if (!Fell()) Observe(report);
        if (trace) {
            *trace << "turn " << ++turn << ": " << move << " -> [" << report.column << "," << report.row << "] "
                   << ToString(report.facing) << ", steps " << hero_->resources->steps << ", jumps "
                   << hero_->resources->jumps << "\n";
        }
        if (afterMove) {
            Count(report, stuck);
            afterMove(report);
        }
    }
    for (; i < moves.size(); ++i) report.unused += !IsSpace(moves[i]);
    Count(report, stuck);
    return report;
}

// The goal records the result a second after the hero entered it; a fall asks for the restart when it
// ends. Both end with the stage's manager out of play (or gone with its scene).
bool StageRunner::FinishStage() {
    hero_ = nullptr;
    Ref<GameManager> manager = manager_;
    return harness_->StepUntil([manager] {
        const GameManager* gm = manager.Get();
        return !gm || gm->gameState == GameManager::GameState::Outro || gm->gameState == GameManager::GameState::Transition;
    }, 10);
}

}  // namespace pobbin
