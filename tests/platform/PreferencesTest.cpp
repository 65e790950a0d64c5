/*
 * Checks that preferences are written to a file in the Harness's data folder and read back, that
 * unreadable files give defaults, and that atomic writes leave only the target file. Preferences
 * and Storage are static, so a test gets a fresh start from a new Harness or from ResetForTests.
 */
#include <gtest/gtest.h>

#include "backends/headless/Harness.hpp"
#include "platform/Log.hpp"
#include "platform/Preferences.hpp"
#include "platform/Storage.hpp"

using namespace pobbin;

namespace {

TEST(PreferencesTest, ValuesSurviveARestartOfTheEngine) {
    // Carries the file from the first Harness's data folder to the second's, since the copy must
    // outlast the inner block.
    std::filesystem::path kept = std::filesystem::temp_directory_path() / "pobbin-prefs-kept.json";
    {
        Harness h;
        std::filesystem::path folder = h.dataFolder();
        Preferences::SetInt("ControlType", 2);
        Preferences::SetFloat("Volume", -6.5f);
        Preferences::SetString("Name", "pobbin");
        h.Step();  // written at the end of the frame
        ASSERT_TRUE(std::filesystem::exists(folder / Preferences::FILE_NAME));
        std::filesystem::copy_file(folder / Preferences::FILE_NAME, kept,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    Harness h2;
    // The file arrives after h2 is built and its values are still seen, so reading must wait until
    // after construction.
    std::filesystem::copy_file(kept, h2.dataFolder() / Preferences::FILE_NAME);
    std::filesystem::remove(kept);
    EXPECT_EQ(Preferences::GetInt("ControlType", 1), 2);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume", 0), -6.5f);
    EXPECT_EQ(Preferences::GetString("Name"), "pobbin");
    EXPECT_EQ(Preferences::GetInt("Missing", 42), 42);
    EXPECT_EQ(Preferences::GetInt("Volume", 3), 3) << "a float is not read as an int";
}

TEST(PreferencesTest, CorruptOrMissingFileGivesDefaults) {
    // Broken syntax, valid JSON of the wrong shape, a value of the wrong type and an empty file
    // must all count as unreadable.
    for (const char* text : {"{not json", "[1,2,3]", "{\"ints\": {\"a\": \"x\"}}", ""}) {
        Harness h;
        Log::Clear();
        ASSERT_TRUE(Storage::WriteAtomic(h.dataFolder() / Preferences::FILE_NAME, text));
        EXPECT_EQ(Preferences::GetInt("a", 5), 5) << text;
        EXPECT_TRUE(Log::Contains("cannot read")) << text;
        Preferences::SetInt("a", 1);
        EXPECT_TRUE(Preferences::Save());
        // Without this the 1 could come from memory and not from the file just saved.
        Preferences::ResetForTests();
        EXPECT_EQ(Preferences::GetInt("a", 5), 1) << "a good file replaces the broken one";
    }
    Harness fresh;
    Log::Clear();
    EXPECT_EQ(Preferences::GetFloat("BGM", -3), -3);
    EXPECT_TRUE(Log::Contains("no preferences"));
}

TEST(PreferencesTest, AtomicWriteLeavesNoTemporaryFiles) {
    Harness h;
    // Writing the same name repeatedly would pile up leftovers if any stayed behind. The last
    // value of i is 4, which the file must hold.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Storage::WriteAtomic(h.dataFolder() / "x.txt", std::to_string(i)));
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(h.dataFolder())) ++files;
    EXPECT_EQ(files, 1);
    EXPECT_EQ(*Storage::ReadAll(h.dataFolder() / "x.txt"), "4");
    // Linux doesn't let files be created under /proc, and the failure must come back as false and
    // not as an exception.
    EXPECT_FALSE(Storage::WriteAtomic("/proc/forbidden/x", "y"));
}

}  // namespace
