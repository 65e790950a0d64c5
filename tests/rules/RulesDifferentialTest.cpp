// Plays the same random move strings through the stage scene and through the rules, and holds them
// equal after every move: the scene is the judge of what the rules must say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "app/StageRunner.hpp"
#include "platform/Log.hpp"
#include "rules/Rules.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageRules.hpp"
#include "tests/fixtures/RulesSnapshot.hpp"
#include "tests/rules/StageFiles.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int DEFAULT_MOVES = 300;  // the sanitizer build is many times slower; the checked build runs the full count
#else
constexpr int DEFAULT_MOVES = 2000;
#endif
constexpr int RUN_MOVES = 60;

int MovesPerStage() {
    const char* v = std::getenv("POBBIN_RULES_MOVES");
    return v && std::atoi(v) > 0 ? std::atoi(v) : DEFAULT_MOVES;
}

using test::FromReport;
using test::FromRules;
using test::Seen;

// A random run, chosen with the rules so it mostly stays on its feet and gets deep into the stage;
// now and then it walks off an edge on purpose.
std::string RandomRun(const rules::RulesStage& stage, std::mt19937& rng, std::vector<Seen>& expected) {
    const std::string moves = "URDLJ";
    rules::StageState s = rules::StageState::Start(stage);
    std::string run;
    int refused = 0;
    std::uniform_int_distribution<int> pick(0, 4), percent(0, 99);
    while (static_cast<int>(run.size()) < RUN_MOVES && s.outcome == rules::StageState::Outcome::Playing) {
        char m = moves[static_cast<std::size_t>(pick(rng))];
        rules::TurnResult r = rules::ApplyMove(stage, s, m);
        if (r.state.outcome == rules::StageState::Outcome::Fell && percent(rng) < 90) {
            // Try once more for a move that keeps the hero up.
            m = moves[static_cast<std::size_t>(pick(rng))];
            r = rules::ApplyMove(stage, s, m);
        }
        for (const auto& e : r.events) refused += e.kind == rules::TurnEvent::Kind::Refusal;
        s = r.state;
        run += m;
        expected.push_back(FromRules(stage, s, refused));
    }
    return run;
}

class RulesDifferentialTest : public testing::TestWithParam<fs::path> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
    }
};

TEST_P(RulesDifferentialTest, SceneAndRulesAgreeAfterEveryRandomMove) {
    std::string error;
    auto file = StageFile::Load(GetParam(), error);
    ASSERT_TRUE(file) << error;
    auto description = std::make_shared<const StageDescription>(*file);
    // Half the runs as the first stage (no jumps unless Gold has some), half as the fourth.
    const StagePlace places[] = {{1, 1}, {1, 4}};
    const rules::RulesStage stages[] = {BuildStageRules(*description, places[0]), BuildStageRules(*description, places[1])};
    int runs = 0;
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(GetParam().filename().string())));
    int played = 0;
    const int budget = MovesPerStage();
    while (played < budget) {
        const int which = runs++ % 2;
        const rules::RulesStage& stage = stages[which];
        std::vector<Seen> expected;
        const std::string run = RandomRun(stage, rng, expected);
        StageRunner runner(description, places[which]);
        std::size_t turn = 0;
        bool same = true;
        runner.Play(run, [&](const PlayReport& r) {
            if (!same || turn >= expected.size()) return;
            const Seen scene = FromReport(r);
            same = scene.Text() == expected[turn].Text();
            EXPECT_EQ(scene.Text(), expected[turn].Text())
                << GetParam().filename() << ": moves " << run.substr(0, turn + 1) << " (turn " << turn + 1 << ")";
            ++turn;
        });
        ASSERT_TRUE(same);
        ASSERT_EQ(turn, expected.size()) << "the scene stopped early on " << run;
        played += static_cast<int>(run.size());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, RulesDifferentialTest, testing::ValuesIn(test::AllStageFiles()),
                         [](const testing::TestParamInfo<fs::path>& info) { return test::TestName(info.param); });

}  // namespace
