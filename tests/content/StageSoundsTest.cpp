/*
 * Plays example stages from start to goal without a window and records the name of every effect
 * the sound manager reports. Each run needs its stage runner first, then a sound manager with its
 * callback set, and only then the moves, since effects played earlier would not be recorded. The
 * names gathered are then searched for those the stage must produce.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/StageRunner.hpp"
#include "audio/SoundManager.hpp"
#include "content/GameAudio.hpp"
#include "stages/StageFile.hpp"

using namespace pobbin;

namespace {

// A null moves string means the best solution stored in the stage file is played; the push stage
// gives its own route, "URU".
struct Case {
    const char* file;
    const char* moves;
    std::vector<std::string> heard;  // among the effects of the run
};

// Each example stage played to its goal sounds the hero, the stage's own piece and the goal.
TEST(StageSoundsTest, PlayingAStageSoundsTheHeroItsPiecesAndTheGoal) {
    const Case cases[] = {
        {"push", "URU", {"step", "land", "push", "goal"}},
        {"spin", nullptr, {"spin"}},
        {"warp", nullptr, {"warp"}},
        {"break", nullptr, {"shatter"}},
        {"mover", nullptr, {"mover"}},
        {"barrier", nullptr, {"barrier"}},
        {"turner", nullptr, {"turner"}},
        {"switch", nullptr, {"click"}},
        {"swapper", nullptr, {"swap"}},
        {"pickables", nullptr, {"pickable", "door"}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto stage = StageFile::Load(std::string(POBBIN_DATA_SOURCE_DIR) + "/stages/examples/" + c.file + ".stage", error);
        ASSERT_TRUE(stage) << error;
        auto description = std::make_shared<const StageDescription>(std::move(*stage));
        StageRunner runner(description);
        std::vector<std::string> heard;
        SoundManager* sound = BuildSoundManager({});
        sound->onEffectPlayed = [&](std::string_view name) { heard.emplace_back(name); };
        PlayReport report = runner.Play(c.moves ? c.moves : description->best);
        EXPECT_EQ(report.outcome, "goal") << c.file;
        std::vector<std::string> expected = c.heard;
        expected.push_back("goal");
        // Only presence is checked: the order, repeats and extra effects do not matter. That is
        // also why "goal" may be listed twice for the push stage.
        for (const std::string& name : expected)
            EXPECT_NE(std::find(heard.begin(), heard.end(), name), heard.end()) << c.file << " never sounds " << name;
    }
}

}  // namespace
