#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Storage.hpp"
#include "tests/sdl/WindowFixture.hpp"

namespace {

constexpr int RATE = 48000;
constexpr double PRESS_WINDOW = 0.3;  // seconds after a press in which its effect must be heard
const std::vector<std::pair<std::string, double>> PRESSES = {{"Up", 3.0}, {"Right", 3.7}, {"Right", 4.4}, {"Left", 5.1}};

// Plays stage 1-1 in the real game with SDL's disk audio driver and returns the left channel of
// what it wrote.
std::vector<float> RecordGame(const std::filesystem::path& folder, const std::string& name, bool press) {
    std::filesystem::path raw = folder / (name + ".raw");
    // The stage's two tutorial pages are turned first, in both runs, so the only difference is the moves.
    std::string presses = "Return@1,Return@1.8";
    for (const auto& [key, at] : PRESSES) presses += "," + key + "@" + std::to_string(at);
    std::string command = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' ASAN_OPTIONS=detect_leaks=0 '" +
                          std::string(POBBIN_BINARY_DIR) + "/pobbin' --data-dir '" + (folder / name).string() +
                          "' --stage 1-1 --seed 11 --seconds 5.8 --screenshot '" + (folder / (name + ".png")).string() + "'" +
                          " --press " + (press ? presses : std::string("Return@1,Return@1.8")) + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::string bytes = pobbin::Storage::ReadAll(raw).value_or("");
    std::vector<float> left(bytes.size() / 8);
    for (std::size_t i = 0; i < left.size(); ++i) std::memcpy(&left[i], bytes.data() + i * 8, 4);
    return left;
}

double Energy(const std::vector<float>& a, double from, double to, const std::vector<float>* minus = nullptr) {
    std::size_t i0 = static_cast<std::size_t>(from * RATE), i1 = std::min(a.size(), static_cast<std::size_t>(to * RATE));
    double sum = 0;
    for (std::size_t i = i0; i < i1; ++i) {
        double v = a[i] - (minus ? (*minus)[i] : 0.0f);
        sum += v * v;
    }
    return sum / double(std::max<std::size_t>(1, i1 - i0));
}

TEST(GameAudioOutputTest, TheStreamHasMusicFromTheStartAndAnEffectAfterEachPress) {
    if (!pobbin::HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.d/window-tests runs these under xvfb-run";
    if (!std::filesystem::exists(std::string(POBBIN_BINARY_DIR) + "/data/music")) GTEST_SKIP() << "this build has no music";
    pobbin::Harness h;  // for its temporary folder
    std::vector<float> music = RecordGame(h.dataFolder(), "music", false);
    std::vector<float> played = RecordGame(h.dataFolder(), "played", true);
    // The stream follows game time: 5.8 s of it, give or take a device block.
    ASSERT_NEAR(static_cast<double>(played.size()) / RATE, 5.8, 0.05);
    ASSERT_EQ(music.size(), played.size());

    EXPECT_GT(std::sqrt(Energy(music, 0, 1)), 0.01) << "no music in the first second";
    // Before the first press the two runs are the same to the sample: the effects are what differs.
    EXPECT_LT(Energy(played, 0, PRESSES[0].second - 0.05, &music), 1e-10);
    for (const auto& [key, at] : PRESSES) {
        double effect = Energy(played, at, at + PRESS_WINDOW, &music);
        double alone = Energy(music, at, at + PRESS_WINDOW);
        EXPECT_GT(effect, 0.3 * alone) << key << " at " << at << " s is not heard over the music";
    }
    std::size_t full = static_cast<std::size_t>(std::count_if(played.begin(), played.end(), [](float v) { return std::fabs(v) >= 0.999f; }));
    EXPECT_LE(full, played.size() / 1000) << "the mix clips";
}

}  // namespace
