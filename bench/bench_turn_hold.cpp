// How long each kind of turn keeps the hero from taking the next press, in game seconds, played in the
// shipped stages' own scenes with their recorded best solutions at 60 frames a second. Each turn is
// measured from the frame its key went down to the first frame the hero takes a key again, and split
// into what its pieces' animations explain (frames in which the hero was moving, then frames in which
// movers, barriers, turners or countdowns were acting) and what is left over (the frames between).
//
//   bench_turn_hold [--dump FILE]   (FILE: one line a turn: stage, move, kind, hold, moving, pieces)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/SceneList.hpp"
#include "backends/headless/Harness.hpp"
#include "content/GameAssets.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "flow/GameManager.hpp"
#include "flow/TutorialManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/StageFile.hpp"
#include "stages/WorldDataScriptableObject.hpp"

using namespace pobbin;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

struct TurnTime {
    std::string stage;
    char move = 'U';
    std::string kind;
    float hold = 0, moving = 0, pieces = 0;
};

bool Ready(const Ref<UnitMovement>& hero) {
    const GameManager* gm = Object::FindObjectOfType<GameManager>();
    return hero && gm && gm->IsPlaying() && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled() &&
           hero->playerState == UnitMovement::UnitState::Idle;
}

// Plays one stage's best solution and times every turn but the last (the goal ends the stage).
void PlayStage(Harness& h, const std::string& place, const std::string& best, std::vector<TurnTime>& out) {
    static const std::map<char, const char*> keys = {{'U', "Up"}, {'R', "Right"}, {'D', "Down"}, {'L', "Left"}, {'J', "Jump"}};
    TutorialManager::displayedTutorials.push_back(StageSceneName(place));  // its pages are not what is measured
    SceneManager::LoadNow(SceneManager::GetBuildIndexByName(StageSceneName(place)));
    h.Step(2);
    SceneObject* heroObject = Object::FindWithTag("Player");
    const Ref<UnitMovement> hero = heroObject ? heroObject->GetComponent<UnitMovement>() : nullptr;
    if (!h.StepUntil([&] { return Ready(hero); }, 20)) {
        std::fprintf(stderr, "bench_turn_hold: %s never took keys\n", place.c_str());
        return;
    }
    for (std::size_t i = 0; i + 1 < best.size(); ++i) {
        TurnTime t;
        t.stage = place;
        t.move = best[i];
        const double start = Time::time;
        h.input().Press(keys.at(best[i]));
        h.Step();
        h.input().Release(keys.at(best[i]));
        // A block that takes the turn over (a push, a spin, a warp) moves the hero on in the same turn:
        // further than the move itself, or round to another facing.
        float path = 0;
        Vector3 at = hero->transform().position();
        bool piecesActed = false;
        for (int frame = 0; frame < 600 && !Ready(hero); ++frame) {
            const Vector3 now = hero->transform().position();
            path += std::abs(now.x - at.x) + std::abs(now.z - at.z);
            at = now;
            const int movement = TurnSequencer::movementCount;
            if (movement > 0) {
                t.moving += FRAME;
            } else if (TurnSequencer::lateEventCount > 0) {
                t.pieces += FRAME;
                piecesActed = true;
            }
            h.Step();
        }
        t.hold = static_cast<float>(Time::time - start);
        const bool jump = best[i] == 'J';
        const std::string moves = "URDL";
        const bool turnedOn = !jump && hero->facingDirection != static_cast<Direction>(moves.find(best[i]));
        const bool chain = path > (jump ? 6.5f : 2.5f) || turnedOn;
        t.kind = piecesActed ? "movers or countdowns" : chain ? "push, spin or warp chain" : jump ? "plain jump" : "plain step";
        out.push_back(t);
    }
}

float Percentile(std::vector<float> v, float p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<float>(v.size() - 1) + 0.5f)];
}

}  // namespace

int main(int argc, char** argv) {
    const char* dump = argc == 3 && std::strcmp(argv[1], "--dump") == 0 ? argv[2] : nullptr;
    Log::SetEcho(false);
    Harness h(FRAME);
    std::string error;
    if (!RegisterGameAssets(error) || !RegisterGameScenes(error)) {
        std::fprintf(stderr, "bench_turn_hold: %s\n", error.c_str());
        return 1;
    }
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    std::vector<TurnTime> turns;
    for (int w = 1; catalogue && w <= catalogue->WorldCount(); ++w)
        for (int s = 1; s <= catalogue->StageCount(w); ++s) {
            const std::string place = std::to_string(w) + "-" + std::to_string(s);
            auto stage = StageFile::Load(GameDataFolder() / "stages" / (catalogue->worlds[w - 1].Levels[s - 1].SceneName + ".stage"), error);
            if (stage) PlayStage(h, place, stage->best, turns);
        }
    std::printf("%-26s %6s %28s %10s %10s %10s\n", "turn", "turns", "hold s (min / median / max)", "moving s", "pieces s",
                "left s");
    for (const char* kind : {"plain step", "plain jump", "push, spin or warp chain", "movers or countdowns"}) {
        std::vector<float> hold, moving, pieces, left;
        for (const TurnTime& t : turns)
            if (t.kind == kind) {
                hold.push_back(t.hold);
                moving.push_back(t.moving);
                pieces.push_back(t.pieces);
                left.push_back(t.hold - t.moving - t.pieces);
            }
        std::printf("%-26s %6zu %9.3f / %6.3f / %6.3f %10.3f %10.3f %10.3f\n", kind, hold.size(), Percentile(hold, 0),
                    Percentile(hold, 0.5f), Percentile(hold, 1), Percentile(moving, 0.5f), Percentile(pieces, 0.5f),
                    Percentile(left, 0.5f));
    }
    std::printf("(medians of the moving, pieces and left-over parts; 60 frames a second, so a frame is %.3f s)\n", FRAME);
    if (dump) {
        std::ofstream file(dump);
        for (const TurnTime& t : turns)
            file << t.stage << ' ' << t.move << " \"" << t.kind << "\" " << t.hold << ' ' << t.moving << ' ' << t.pieces << '\n';
    }
    return 0;
}
