// How the shipped worlds rise, by the grade of each stage (rules::Grader; data/stages/README.md says
// how to read it): each world climbs, the worlds follow on from each other, the first world offers
// real choices, the last stages are deep, and the game as a whole has traps, detours and every
// mechanic used again once it has been taught. On failure the whole table of figures is printed,
// so a stage designer sees which stages to rework.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <numeric>
#include <sstream>

#include "platform/Log.hpp"
#include "rules/Grader.hpp"
#include "tests/content/CatalogueStages.hpp"

using namespace pobbin;
using pobbin::testing::CatalogueStage;
using pobbin::testing::PlaceName;

namespace {

struct GradedStage {
    const CatalogueStage* stage;
    rules::Grade grade;
    std::set<std::string> mechanics;
};

// Graded once for every test; the clock is generous so a slow (sanitized) build grades as a fast one.
const std::vector<GradedStage>& Catalogue() {
    static const std::vector<CatalogueStage> stages = [] {
        Log::SetEcho(false);
        return pobbin::testing::LoadCatalogueStages();
    }();
    static const std::vector<GradedStage> graded = [] {
        std::vector<GradedStage> out;
        rules::SearchBudget budget = rules::Grader::DefaultBudget();
        budget.maxSeconds = 120;
        for (const CatalogueStage& c : stages)
            out.push_back({&c, rules::Grader(BuildStageRules(c.stage, c.place), budget).Measure(), pobbin::testing::Mechanics(c.stage)});
        return out;
    }();
    return graded;
}

std::string Table() {
    std::ostringstream t;
    t << "stage  states optimum solutions deadEnds detours  naive  score routes gold  mechanics\n";
    for (const GradedStage& g : Catalogue()) {
        char row[160];
        const rules::Grade& r = g.grade;
        std::snprintf(row, sizeof row, "%-5s %7ld %7d %9lld %8.3f %7d %6d %6.2f %6d %4d  ", PlaceName(g.stage->place).c_str(),
                      r.states, r.optimum, static_cast<long long>(r.solutions), r.deadEnds, r.detours, r.naive, r.score,
                      r.routes, r.goldRoutes);
        t << row;
        for (const std::string& m : g.mechanics) t << m << " ";
        if (r.outOfBudget) t << "(not graded: " << r.budgetMessage << ")";
        t << "\n";
    }
    return t.str();
}

// The table once, after the first test that fails.
struct CatalogueDepthTest : ::testing::Test {
    void TearDown() override {
        static bool shown = false;
        if (HasFailure() && !shown) std::cout << "The catalogue's grades:\n" << Table();
        shown = shown || HasFailure();
    }
};

// Ranks from 1, ties sharing the mean of their places.
std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = (static_cast<double>(i + j) / 2) + 1;
        i = j + 1;
    }
    return ranks;
}

double Spearman(const std::vector<double>& a, const std::vector<double>& b) {
    const std::vector<double> ra = Ranks(a), rb = Ranks(b);
    const double n = static_cast<double>(a.size());
    const double mean = (n + 1) / 2;
    double cov = 0, va = 0, vb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        cov += (ra[i] - mean) * (rb[i] - mean);
        va += (ra[i] - mean) * (ra[i] - mean);
        vb += (rb[i] - mean) * (rb[i] - mean);
    }
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0;
}

TEST(CatalogueDepthRanks, SpearmanOfKnownOrders) {
    EXPECT_DOUBLE_EQ(Spearman({1, 2, 3, 4}, {10, 20, 30, 40}), 1);
    EXPECT_DOUBLE_EQ(Spearman({1, 2, 3, 4}, {4, 3, 2, 1}), -1);
    EXPECT_NEAR(Spearman({1, 2, 3, 4, 5}, {1, 3, 2, 4, 5}), 0.9, 1e-9);
    EXPECT_EQ(Ranks({5, 1, 5, 2}), (std::vector<double>{3.5, 1, 3.5, 2}));
}

TEST_F(CatalogueDepthTest, EveryStageIsGradedWithinTheBudget) {
    ASSERT_EQ(Catalogue().size(), 60u);
    for (const GradedStage& g : Catalogue()) {
        EXPECT_FALSE(g.grade.outOfBudget) << PlaceName(g.stage->place) << ": " << g.grade.budgetMessage;
        EXPECT_TRUE(g.grade.solvable) << PlaceName(g.stage->place);
    }
}

TEST_F(CatalogueDepthTest, EachWorldRisesAndStartsEasierThanTheLastEnded) {
    std::map<int, std::vector<const GradedStage*>> worlds;
    for (const GradedStage& g : Catalogue()) worlds[g.stage->place.world].push_back(&g);
    for (const auto& [world, stages] : worlds) {
        std::vector<double> number, score;
        for (const GradedStage* g : stages) number.push_back(g->stage->place.stage), score.push_back(g->grade.score);
        EXPECT_GE(Spearman(number, score), 0.8) << "world " << world << ": the score does not rise with the stage number";
        if (auto before = worlds.find(world - 1); before != worlds.end()) {
            EXPECT_LT(stages.front()->grade.score, before->second.back()->grade.score)
                << PlaceName(stages.front()->stage->place) << " is not easier than " << PlaceName(before->second.back()->stage->place);
        }
    }
}

TEST_F(CatalogueDepthTest, FromTheFourthStageOnTheFirstWorldOffersARealChoice) {
    for (const GradedStage& g : Catalogue()) {
        const StagePlace p = g.stage->place;
        if (p.world != 1 || p.stage < 4) continue;
        EXPECT_GE(g.grade.routes, 2) << PlaceName(p) << ": one way to the goal";
        EXPECT_EQ(g.grade.goldRoutes, 1) << PlaceName(p) << ": Gold should be one route of them";
    }
}

TEST_F(CatalogueDepthTest, TheLastStagesOfTheLaterWorldsAreDeep) {
    for (const GradedStage& g : Catalogue()) {
        const StagePlace p = g.stage->place;
        if (p.world < 3 || p.stage < 8) continue;
        EXPECT_GE(g.grade.states, 2000) << PlaceName(p);
        EXPECT_GE(g.grade.optimum, 15) << PlaceName(p);
        EXPECT_LE(g.grade.solutions, 3) << PlaceName(p);
        if (p.world == 6 && p.stage == 10) {
            EXPECT_GE(g.grade.states, 20000) << PlaceName(p);
            EXPECT_GE(g.grade.optimum, 25) << PlaceName(p);
        }
    }
}

TEST_F(CatalogueDepthTest, TheGameHasTrapsAndDetours) {
    int traps = 0, detours = 0;
    for (const GradedStage& g : Catalogue()) {
        traps += g.grade.optimum > 0 && g.grade.naive >= 10 * g.grade.optimum;
        detours += g.grade.detours > 0;
    }
    EXPECT_GE(traps, 20) << "stages where the naive player needs ten times the optimum";
    EXPECT_GE(detours, 10) << "stages whose best solution first leads away from the goal";
}

// A mechanic's tutorial is the first stage that holds it; after it the mechanic comes back in at
// least three stages, in two of them beside another mechanic.
TEST_F(CatalogueDepthTest, EveryMechanicComesBackAfterItsTutorialAndMixes) {
    std::map<std::string, int> after, mixed;
    std::set<std::string> taught;
    for (const GradedStage& g : Catalogue()) {
        for (const std::string& m : g.mechanics) {
            if (!taught.count(m)) continue;
            ++after[m];
            if (g.mechanics.size() >= 2) ++mixed[m];
        }
        taught.insert(g.mechanics.begin(), g.mechanics.end());
    }
    for (const char* m : {"push", "spin", "warp", "crumble", "mover", "barrier", "countdown", "turner", "switch",
                          "swapper", "pickable", "door"}) {
        EXPECT_TRUE(taught.count(m)) << m << " is never taught";
        EXPECT_GE(after[m], 3) << m << ": stages after its tutorial";
        EXPECT_GE(mixed[m], 2) << m << ": stages after its tutorial that mix it with another";
    }
}

}  // namespace
