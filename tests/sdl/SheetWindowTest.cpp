#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScratchDataFolder.hpp"
#include "app/SheetCommand.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Storage.hpp"
#include "tests/sdl/WindowFixture.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

TEST(SheetWindowTest, TheSheetOpensInTheWindowAndThePlayersFolderStaysUntouched) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display; scripts/test.d/window-tests runs these under xvfb-run";
    {
        // A window opened first pins the graphics driver, as the window fixture does, so what it keeps
        // allocated after the command's window closes stays under its name for the leak check.
        SdlBackendOptions options;
        options.audio = false;
        std::string error;
        auto pin = SdlBackend::Create(options, error);
        ASSERT_TRUE(pin) << error;
        WindowFixture::KeepDriverMapped();
    }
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
    std::size_t entries = 0;
    for (const auto& e : fs::recursive_directory_iterator(data)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1u);
}

}  // namespace
