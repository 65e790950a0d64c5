#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/SceneList.hpp"
#include "content/GameAssets.hpp"
#include "platform/Log.hpp"

using namespace pobbin;
namespace fs = std::filesystem;

namespace {

// A copy of the game's data in which one stage file is a link that loops on itself.
struct LoopedStageData : testing::Test {
    fs::path folder = fs::temp_directory_path() / ("pobbin-scenelist-test-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(folder);
        fs::copy(GameDataFolder(), folder, fs::copy_options::recursive);
        fs::remove(folder / "stages" / "Level104.stage");
        fs::create_symlink(folder / "stages" / "Level104.stage", folder / "stages" / "Level104.stage");
        ::setenv("POBBIN_DATA", folder.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("POBBIN_DATA");
        fs::remove_all(folder);
    }
};

// A stage file the file system refuses stops the start with its name, as a broken one does, instead
// of escaping as an exception.
TEST_F(LoopedStageData, AStageFileThatIsALinkLoopIsRefusedByName) {
    Log::SetEcho(false);
    std::string error;
    ASSERT_TRUE(RegisterGameAssets(error)) << error;
    EXPECT_FALSE(RegisterGameScenes(error));
    EXPECT_NE(error.find("Level104.stage"), std::string::npos) << error;
}

}  // namespace
