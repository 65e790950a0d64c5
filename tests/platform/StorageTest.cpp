/*
 * Reads one path of each kind with a cap of 1000 bytes and checks the fault, its reason and
 * whether bytes came back. The files live in a fresh temporary folder that is removed at the end.
 */
#include "platform/Storage.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
