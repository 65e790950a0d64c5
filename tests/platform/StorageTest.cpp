#include "platform/Storage.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace pobbin;
namespace fs = std::filesystem;

// Every reader of the game goes through here: nothing a path can name hangs it or exhausts it.
TEST(StorageTest, OnlyRegularFilesUpToTheirCapAreRead) {
    std::string pattern = (fs::temp_directory_path() / "pobbin-storage-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in place, so the folder path is taken
    // from the string only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::ofstream(folder / "small") << "12345";
    std::ofstream(folder / "large") << std::string(2000, 'x');
    using Fault = Storage::FileRead::Fault;
    struct Case {
        fs::path path;
        Fault fault;
        const char* reason;
    };
    // The pipe has no writer, so a plain blocking open would wait forever, and /dev/zero never
    // reaches an end. The last path goes through a regular file as if it were a folder.
    const Case cases[] = {
        {folder / "small", Fault::None, ""},
        {folder / "pipe", Fault::NotAFile, "it is not a regular file"},
        {"/dev/zero", Fault::NotAFile, "it is not a regular file"},
        {folder, Fault::NotAFile, "it is a folder, not a file"},
        {folder / "large", Fault::TooLarge, "the file is larger than 1 MB"},
        {folder / "none", Fault::Missing, "the file is missing"},
        {folder / "small" / "below", Fault::Missing, "the file is missing"},
    };
    for (const Case& c : cases) {
        Storage::FileRead r = Storage::Read(c.path, 1000);
        EXPECT_EQ(r.fault, c.fault) << c.path;
        EXPECT_EQ(r.reason, c.reason) << c.path;
        EXPECT_EQ(r.bytes.has_value(), c.fault == Fault::None) << c.path;
    }
    EXPECT_EQ(Storage::ReadAll(folder / "small"), "12345");
    fs::remove_all(folder);
}

namespace {
// A pid no process has: a child that has exited and been waited for.
pid_t GonePid() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}
}  // namespace

// What runs killed midway left (temporaries of every file, their own folders) goes at the next
// start; what a live process, this one included, still uses stays.
TEST(StorageTest, LeftoversOfRunsThatAreGoneAreRemovedAndLiveOnesKept) {
    const fs::path folder = Storage::MakeOwnFolder(fs::temp_directory_path(), "pobbin-storage-");
    ASSERT_FALSE(folder.empty());
    const std::string gone = std::to_string(GonePid()), live = std::to_string(getpid());
    fs::create_directories(folder / "replays");
    const std::vector<fs::path> stale = {folder / ("analytics.jsonl.tmp." + gone), folder / ("notifications.json.tmp." + gone),
                                         folder / "replays" / ("Level101.replay.tmp." + gone), folder / ("p.zud.tmp." + gone)};
    const std::vector<fs::path> kept = {folder / ("p.zud.tmp." + live), folder / "p.zud", folder / "replays" / "Level101.replay",
                                        folder / "notes.tmp.x1", folder / ".tmp.1"};
    for (const fs::path& p : stale) std::ofstream(p) << "x";
    for (const fs::path& p : kept) std::ofstream(p) << "x";
    EXPECT_EQ(Storage::RemoveStaleTemporariesIn(folder), static_cast<int>(stale.size()));
    for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;

    const fs::path parent = folder / "temp";
    fs::create_directories(parent / ("pobbin-test-" + gone + "-abcdef"));
    fs::create_directories(parent / ("pobbin-test-" + live + "-abcdef"));
    fs::create_directories(parent / "pobbin-test-Xy12ab");  // an older run's name carries no owner: left alone
    EXPECT_EQ(Storage::RemoveStaleFolders(parent, "pobbin-test-"), 1);
    EXPECT_FALSE(fs::exists(parent / ("pobbin-test-" + gone + "-abcdef")));
    EXPECT_TRUE(fs::exists(parent / ("pobbin-test-" + live + "-abcdef")));
    EXPECT_TRUE(fs::exists(parent / "pobbin-test-Xy12ab"));
    fs::remove_all(folder);
}

// A path the player typed never grows folders on a slip; the game's own files make theirs.
TEST(StorageTest, AWriteMakesMissingFoldersOnlyWhenAsked) {
    const fs::path root = fs::temp_directory_path() / ("pobbin-storage-" + std::to_string(::getpid()));
    fs::remove_all(root);
    std::error_code error;
    EXPECT_FALSE(Storage::WriteAtomic(root / "typo" / "a.stage", "x", error, Storage::MissingFolders::Refuse));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_FALSE(fs::exists(root));
    EXPECT_TRUE(Storage::WriteAtomic(root / "made" / "a.stage", "x", error));
    EXPECT_EQ(Storage::ReadAll(root / "made" / "a.stage"), "x");
    EXPECT_TRUE(Storage::WriteAtomic(root / "made" / "b.stage", "y", error, Storage::MissingFolders::Refuse));
    fs::remove_all(root);
}
