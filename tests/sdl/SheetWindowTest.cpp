#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PlayStageCommand.hpp"
#include "app/ReplayCommand.hpp"
#include "app/ScratchDataFolder.hpp"
#include "app/SheetCommand.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"
#include "platform/SceneManager.hpp"
#include "stages/StageFile.hpp"
#include "platform/Storage.hpp"
#include "tests/sdl/WindowFixture.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

// A window opened first pins the graphics driver, as the window fixture does, so what it keeps
// allocated after the command's window closes stays under its name for the leak check.
void PinTheDriver() {
    SdlBackendOptions options;
    options.audio = false;
    std::string error;
    auto pin = SdlBackend::Create(options, error);
    ASSERT_TRUE(pin) << error;
    WindowFixture::KeepDriverMapped();
}

std::size_t FilesIn(const fs::path& folder) {
    std::size_t entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(folder)) entries += e.is_regular_file();
    return entries;
}

// The recorded shortest solution of a shipped stage.
std::string BestOf(const std::string& file) {
    std::string error;
    auto stage = StageFile::Load(GameDataFolder() / "stages" / file, error);
    return stage ? stage->best : "";
}

TEST(SheetWindowTest, TheSheetOpensInTheWindowAndThePlayersFolderStaysUntouched) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.d/window-tests runs these under xvfb-run";
    PinTheDriver();
    ScratchDataFolder scratch;
    const fs::path data = scratch.folder() / "data", shot = scratch.folder() / "sheet.png";
    fs::create_directories(data / "Fases");
    std::ofstream(data / "Fases" / "fase.csv") << "12;2\nP;0;0;F\n0;A;C;0";
    std::ostringstream out, err;
    const int status = RunSheetCommand({"--data-dir", data.string(), "--screenshot", shot.string(), "--seconds", "3"}, out, err);
    Storage::ResetDataFolder();
    SceneManager::ClearRegistry();
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 1000u);
    // The sheet is all the player's folder holds: the play went to a scratch folder.
    EXPECT_EQ(FilesIn(data), 1u);
}

// Watching a replay in the window plays it to the goal without counting as play: the player's
// folder keeps exactly what it had (no new result, replay or analytics line).
TEST(SheetWindowTest, AReplayShownInTheWindowLeavesThePlayersFolderAlone) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.d/window-tests runs these under xvfb-run";
    PinTheDriver();
    ScratchDataFolder scratch;
    const fs::path data = scratch.folder() / "data", shot = scratch.folder() / "replay.png";
    std::ostringstream out, err;
    // Stage 1-2 opens on its tutorial in the fresh folder the replay plays in: it turns the pages.
    ASSERT_EQ(RunPlayStageCommand({(GameDataFolder() / "stages" / "Level102.stage").string(), "--moves", BestOf("Level102.stage"), "--as", "1-2",
                                   "--data-dir", data.string()}, out, err), 0) << err.str();
    const fs::path replay = data / "replays" / "Level102.replay";
    ASSERT_TRUE(fs::exists(replay));
    const std::size_t before = FilesIn(data);
    const auto saved = fs::last_write_time(data / "p.zud");
    Log::Clear();
    Storage::SetDataFolder(data);  // the player's own folder
    const int status = RunReplayCommand({replay.string(), "--window", "--seconds", "8", "--screenshot", shot.string()}, out, err);
    Storage::ResetDataFolder();
    SceneManager::ClearRegistry();
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_GT(fs::exists(shot) ? fs::file_size(shot) : 0, 1000u);
    EXPECT_TRUE(Log::Contains("the replay's last move is played")) << "the tutorial's pages were turned and every move made";
    EXPECT_EQ(FilesIn(data), before);
    EXPECT_EQ(fs::last_write_time(data / "p.zud"), saved);
}

}  // namespace
