// How long a grade and a generated stage take, and what the search budget holds the largest stages
// to: prints three tables.
//   1. Every shipped stage graded (pobbin grade's model and budget): its states and time.
//   2. pobbin generate's library call for 20 seeds of each of three mechanic sets, score 4 to 8:
//      time per stage, whether it was in range and proven, and how many distinct stages came out.
//   3. The search probes of tests/fixtures/solver under solve's and grade's budgets, each in a
//      child process of its own: the time, the states searched, the message and the child's peak
//      resident memory.
// Run from the build folder or anywhere: `build/test/bench_grade [FIXTURES_DIR]`.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "rules/Grader.hpp"
#include "rules/Solver.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageGenerator.hpp"
#include "stages/StageRules.hpp"
#include "stages/WorldDataScriptableObject.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void GradeCatalogue() {
    std::string error;
    if (!RegisterGameAssets(error)) return (void)std::printf("no catalogue: %s\n", error.c_str());
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    std::printf("%-6s %-16s %8s %8s %10s\n", "stage", "file", "states", "score", "grade_ms");
    double worst = 0, total = 0;
    for (int w = 0; w < catalogue->worlds.Count(); ++w)
        for (int s = 0; s < catalogue->worlds[w].Levels.Count(); ++s) {
            const std::string file = catalogue->worlds[w].Levels[s].SceneName + ".stage";
            auto stage = StageFile::Load(GameDataFolder() / "stages" / file, error);
            if (!stage) continue;
            const auto start = std::chrono::steady_clock::now();
            const rules::Grade g = rules::Grader(BuildStageRules(*stage, {w + 1, s + 1})).Measure();
            const double seconds = Seconds(start);
            worst = std::max(worst, seconds);
            total += seconds;
            std::printf("%d-%-4d %-16s %8ld %8.2f %10.2f%s\n", w + 1, s + 1, file.c_str(), g.states, g.score, seconds * 1000,
                        g.outOfBudget ? "  (too large)" : "");
        }
    std::printf("grade: slowest %.1f ms, all %.1f ms\n\n", worst * 1000, total * 1000);
}

void GenerateStages() {
    const std::vector<std::vector<std::string>> sets = {
        {"push", "warp"}, {"mover", "barrier", "countdown"}, {"swapper", "pickable", "door"}};
    std::printf("%-28s %5s %8s %8s %6s\n", "mechanics", "seed", "gen_ms", "score", "ok");
    std::set<std::string> texts;
    std::vector<double> times;
    int good = 0;
    for (const auto& mechanics : sets) {
        std::string name;
        for (const std::string& m : mechanics) name += (name.empty() ? "" : ",") + m;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            StageGenerateRequest request;
            request.mechanics = mechanics;
            request.minScore = 4;
            request.maxScore = 8;
            request.seed = seed;
            std::string error;
            const auto start = std::chrono::steady_clock::now();
            const auto generated = GenerateStage(request, error);
            const double seconds = Seconds(start);
            times.push_back(seconds);
            bool ok = false;
            if (generated) {
                texts.insert(generated->text);
                auto stage = StageFile::Parse(generated->text, "generated.stage", error);
                const rules::RulesStage rules = BuildStageRules(*stage, {2, 1});
                const rules::Solver solver(rules);
                const rules::Solution s = solver.Solve();
                ok = s.solvable && s.steps == stage->moves && s.jumps == stage->jumps && solver.GoldIsTight() &&
                     generated->grade.score >= 4 && generated->grade.score <= 8;
            }
            good += ok;
            std::printf("%-28s %5llu %8.1f %8.2f %6s%s%s\n", name.c_str(), static_cast<unsigned long long>(seed), seconds * 1000,
                        generated ? generated->grade.score : 0.0, ok ? "yes" : "no", generated ? "" : "  ", generated ? "" : error.c_str());
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("generate: %d of %zu proven in range, %zu distinct; median %.1f ms, slowest %.1f ms\n\n", good, times.size(),
                texts.size(), times[times.size() / 2] * 1000, times.back() * 1000);
}

// One probe in a child process, so its peak memory is its own.
void Probe(const fs::path& file, bool grade) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);  // the child's copy of the buffer must not print twice
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string error, line;
        auto stage = StageFile::Load(file, error);
        if (!stage) {
            line = error;
        } else if (grade) {
            const rules::Grade g = rules::Grader(BuildStageRules(*stage)).Measure();
            line = std::to_string(g.states) + " states: " + (g.outOfBudget ? g.budgetMessage : "graded");
        } else {
            const rules::Solution s = rules::Solver(BuildStageRules(*stage)).Solve();
            line = std::to_string(s.states) + " states: " + (s.outOfBudget ? s.budgetMessage : "solved");
        }
        [[maybe_unused]] const auto written = ::write(pipeFds[1], line.data(), line.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    char buffer[512] = {};
    const auto got = ::read(pipeFds[0], buffer, sizeof buffer - 1);
    ::close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::fflush(stdout);
    std::printf("%-24s %-6s %8.2f %8.0f  %s\n", file.filename().string().c_str(), grade ? "grade" : "solve", Seconds(start),
                static_cast<double>(usage.ru_maxrss) / 1024, got > 0 ? buffer : "(no answer)");
}

void Probes(const fs::path& folder) {
    std::printf("%-24s %-6s %8s %8s  %s\n", "probe", "search", "seconds", "peak_MB", "answer");
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".stage") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        for (bool grade : {false, true}) Probe(f, grade);
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    const fs::path fixtures = argc > 1 ? fs::path(argv[1]) : GameDataFolder().parent_path() / "tests" / "fixtures" / "solver";
    GradeCatalogue();
    GenerateStages();
    Probes(fixtures);
    return 0;
}
