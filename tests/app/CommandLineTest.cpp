#include "app/CommandLine.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/Commands.hpp"
#include "content/GameAssets.hpp"

using namespace pobbin;

namespace {

struct Ran {
    int status;
    std::string output;  // standard output and standard error together
};

// The real executable, so what main() does with a command line is what is tested.
Ran RunPobbin(const std::string& arguments) {
    std::string command = std::string(POBBIN_BINARY_DIR) + "/pobbin " + arguments + " 2>&1 </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLineTest, WhatIsNotUnderstoodIsNamedAndRefused) {
    struct Case {
        const char* arguments;
        const char* named;
    };
    const Case cases[] = {
        {"--bogus", "unknown option \"--bogus\""},
        {"typo", "\"typo\" is not a command"},
        {"play_stage some.stage", "\"play_stage\" is not a command"},
        {"sav show", "\"sav\" is not a command"},
        {"--headless --frames 1 stray", "unexpected word \"stray\""},
        {"--stage 1-1junk", "\"1-1junk\""},
        {"--stage 99-1 --headless", "there is no stage 99-1"},
        {"--seconds nan", "\"nan\""},
        {"--seconds inf", "\"inf\""},
        {"--seconds 1e30", "\"1e30\""},
        {"--seconds", "--seconds needs a value"},
        {"--today 2026-02-30", "--today takes a day as YYYY-MM-DD"},
        {"--today 31.12.2026", "\"31.12.2026\""},
        {"\"$(printf '\\033[31m')\"", "\"\\x1B[31m\" is not a command"},
        {"--data-dir '' --headless --frames 1", "--data-dir needs a folder, not an empty name"},
        {"--scene NoSuchScene --headless --frames 1", "there is no scene \"NoSuchScene\"; the scenes are Loader, MainMenu"},
        {"--scene '' --headless --frames 1", "--scene needs a scene's name"},
    };
    for (const Case& c : cases) {
        Ran r = RunPobbin(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << c.arguments << " said: " << r.output;
        EXPECT_NE(r.output.find("pobbin --help"), std::string::npos) << c.arguments;
        EXPECT_EQ(r.output.find('\x1B'), std::string::npos) << c.arguments;
    }
}

TEST(CommandLineTest, HelpListsEveryCommandAndOptionAndVersionPrintsTheVersion) {
    Ran help = RunPobbin("--help");
    EXPECT_EQ(help.status, 0);
    for (const Command& c : Commands()) EXPECT_NE(help.output.find(std::string("\n  ") + c.name + " "), std::string::npos) << c.name;
    for (const auto& o : CommandLine::Options()) EXPECT_NE(help.output.find(std::string("\n  ") + o.name), std::string::npos) << o.name;

    Ran version = RunPobbin("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "pobbin 0.1.0\n");

    std::ostringstream out, err;
    EXPECT_EQ(RunCommand({"play-stage", "--help"}, out, err), 0);
    EXPECT_EQ(out.str().rfind("usage: pobbin play-stage FILE --moves", 0), 0u) << out.str();
}

TEST(CommandLineTest, OptionsAreTakenWithTheirValues) {
    std::string error;
    auto cl = CommandLine::Parse({"--stage", "2-3", "--seconds", "1.5", "--frames", "7", "--seed", "9", "--mobile",
                                  "--data-dir", "d", "--screenshot", "s.png", "--headless", "--today", "2028-02-29"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->stage, "2-3");
    EXPECT_FLOAT_EQ(*cl->seconds, 1.5f);
    EXPECT_EQ(cl->frames, 7);
    EXPECT_EQ(cl->seed, 9u);
    EXPECT_TRUE(cl->mobile && cl->headless);
    EXPECT_EQ(cl->dataDir, "d");
    EXPECT_EQ(cl->screenshot, "s.png");
    ASSERT_TRUE(cl->today);
    EXPECT_EQ(cl->today->ToString(), "2028-02-29");
}

}  // namespace

// The sub-commands refuse a place or folder that would put what they write somewhere nobody looks.
TEST(CommandLineTest, SubCommandsRefuseAnEmptyFolderAndAPlaceOutsideTheCatalogue) {
    const std::string stage = (GameDataFolder() / "stages" / "Level101.stage").string();
    struct Case {
        std::string arguments;
        const char* named;
    };
    const Case cases[] = {
        {"play-stage " + stage + " --moves U --as 9-99 --data-dir /tmp/never-made-pobbin",
         "--as 9-99 is not a stage of the catalogue"},
        {"play-stage " + stage + " --moves U --data-dir ''", "--data-dir needs a folder, not an empty name"},
        {"solve " + stage + " --as 9-99", "--as 9-99 is not a stage of the catalogue"},
        {"grade " + stage + " --as 7-1", "--as 7-1 is not a stage of the catalogue"},
        {"stats --data-dir ''", "--data-dir needs a folder, not an empty name"},
        {"save show --data-dir ''", "--data-dir needs a folder, not an empty name"},
        {"notifications --data-dir ''", "--data-dir needs a folder, not an empty name"},
    };
    for (const Case& c : cases) {
        Ran r = RunPobbin(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << c.arguments << " said: " << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-made-pobbin"));
}

TEST(CommandLineTest, SceneNamesTheSceneAWindowRunStartsIn) {
    std::string error;
    auto cl = CommandLine::Parse({"--scene", "SkinUI", "--seconds", "2"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->startScene, "SkinUI");
    EXPECT_FALSE(CommandLine::Parse({"--scene"}, error));
    EXPECT_NE(error.find("--scene needs a value"), std::string::npos) << error;
}
