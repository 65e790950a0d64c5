/*
 * Checks the command line in two ways: by starting the real program through a shell and reading
 * its exit status and text, and by calling CommandLine::Parse or RunCommand inside the test
 * process. RunPobbin and RunPobbinErrors do the first, and most tests loop over a table of
 * argument strings with the text each must produce. The program is taken from POBBIN_BINARY_DIR,
 * so it has to be built before these tests run.
 */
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

// status is the program's exit code, or -1 when it could not be started or did not exit by itself,
// for example when a signal ended it.
struct Ran {
    int status;
    std::string output;  // standard output and standard error together
};

// The real executable, so what main() does with a command line is what is tested.
Ran RunPobbin(const std::string& arguments, const char* redirect = "2>&1") {
    // The arguments reach the shell as they are, so each case must bring its own quotes: '' is
    // needed to pass an empty word. Input from /dev/null gives a command that reads standard input
    // an immediate end instead of a hanging test.
    std::string command = std::string(POBBIN_BINARY_DIR) + "/pobbin " + arguments + " " + redirect + " </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    std::array<char, 256> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) output += buf.data();
    // The output is read to its end before this call; closing earlier could cut the program off
    // while it still writes. pclose returns a wait status, not an exit code, hence the macros
    // below.
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Standard error only, for what a command says went wrong.
Ran RunPobbinErrors(const std::string& arguments) { return RunPobbin(arguments, "2>&1 >/dev/null"); }

// Each refused command line must exit with 2, quote the offending word, point to the help and send
// no raw escape byte.
TEST(CommandLineTest, WhatIsNotUnderstoodIsNamedAndRefused) {
    struct Case {
        const char* arguments;
        const char* named;
    };
    // The texts are fragments to be found anywhere in the output. In the printf case the shell
    // produces a real escape byte, and the message must show it as the four characters \x1B so
    // that a typed word cannot recolour the terminal.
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
        {"--shots-at 6 --headless --frames 1", "--shots-at needs --screenshot FILE"},
        {"--shots-at 6,../x --screenshot s.png", "\"6,../x\""},
        {"--shots-at 6,,8 --screenshot s.png", "\"6,,8\""},
        {"--today 2026-02-30", "--today takes a day as YYYY-MM-DD"},
        {"--today 31.12.2026", "\"31.12.2026\""},
        {"\"$(printf '\\033[31m')\"", "\"\\x1B[31m\" is not a command"},
        {"--data-dir '' --headless --frames 1", "--data-dir needs a folder, not an empty name"},
        {"--scene NoSuchScene --headless --frames 1", "there is no scene \"NoSuchScene\"; the scenes are Loader, MainMenu"},
        {"--scene '' --headless --frames 1", "--scene needs a scene's name"},
        {"--headless=yes", "--headless takes no value, not \"yes\""},
        {"--stage=1-1junk", "\"1-1junk\""},
        {"--bogus=3", "unknown option \"--bogus\""},
        {"-x", "unknown option \"-x\""},
    };
    for (const Case& c : cases) {
        Ran r = RunPobbin(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_NE(r.output.find(c.named), std::string::npos) << c.arguments << " said: " << r.output;
        // The hint must be there for all cases, so a new kind of error needs it as well.
        EXPECT_NE(r.output.find("pobbin --help"), std::string::npos) << c.arguments;
        EXPECT_EQ(r.output.find('\x1B'), std::string::npos) << c.arguments;
    }
}

TEST(CommandLineTest, HelpListsEveryCommandAndOptionAndVersionPrintsTheVersion) {
    Ran help = RunPobbin("--help");
    EXPECT_EQ(help.status, 0);
    // The line break, two spaces and the space behind the name tie the match to the command list;
    // a bare "save" could also be found inside a sentence.
    for (const Command& c : Commands()) EXPECT_NE(help.output.find(std::string("\n  ") + c.name + " "), std::string::npos) << c.name;
    // Searching from the options heading on keeps an option mentioned among the commands from
    // counting. If the heading is gone, substr throws and the test fails.
    const std::string options = help.output.substr(help.output.find("\noptions:"));
    // An option with a value must be listed as "--name=" and a switch as "--name ", so the help
    // has to agree with the table the parser uses.
    for (const auto& o : CommandLine::Options())
        EXPECT_NE(options.find(std::string(" ") + o.name + (o.value ? "=" : " ")), std::string::npos) << o.name;

    Ran version = RunPobbin("--version");
    EXPECT_EQ(version.status, 0);
    // Compares the whole output, so a new version number must be entered here too.
    EXPECT_EQ(version.output, "pobbin 0.1.0\n");

    std::ostringstream out, err;
    EXPECT_EQ(RunCommand({"play-stage", "--help"}, out, err), 0);
    // rfind with position 0 looks at the very beginning only, so this asks for text that starts
    // with the usage line. The same test is used further down.
    EXPECT_EQ(out.str().rfind("usage: pobbin play-stage FILE --moves", 0), 0u) << out.str();
}

// GNU's forms: `--name=value` as well as `--name value`, and the short -h and -V.
TEST(CommandLineTest, LongOptionsTakeTheirValueAfterAnEqualsSignAndHAndVAreShortNames) {
    std::string error;
    auto cl = CommandLine::Parse({"--stage=1-2", "--seconds=1.5", "--data-dir=a=b", "--press=Space@1", "-V", "-h"}, error);
    // Stops the test here on failure, because the lines below read through cl.
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->stage, "1-2");
    EXPECT_FLOAT_EQ(*cl->seconds, 1.5f);
    EXPECT_EQ(cl->dataDir, "a=b");  // only the first = parts the name from the value
    EXPECT_TRUE(cl->version && cl->help);
    // An equals sign with nothing behind it counts as an empty value, which is refused for a
    // folder.
    EXPECT_FALSE(CommandLine::Parse({"--data-dir="}, error));
    EXPECT_NE(error.find("--data-dir needs a folder"), std::string::npos) << error;

    // The checks above stay inside the parser; from here on the program itself must accept the
    // same forms.
    EXPECT_EQ(RunPobbin("--stage=1-2 --headless --frames 1").status, 0);
    EXPECT_EQ(RunPobbin("-V").output, RunPobbin("--version").output);
    const Ran h = RunPobbin("-h");
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.output, RunPobbin("--help").output);
    EXPECT_EQ(RunPobbin("solve -h").output, RunPobbin("solve --help").output);

    // A sub-command reads `--as=9-99` as it reads `--as 9-99`, and refuses a value on a switch.
    const std::string stage = (GameDataFolder() / "stages" / "Level101.stage").string();
    // Stage 9-99 is not in the catalogue, so both runs are refused. Equal output shows that the
    // two spellings reach the same check with the same value.
    EXPECT_EQ(RunPobbin("solve " + stage + " --as=9-99").output, RunPobbin("solve " + stage + " --as 9-99").output);
    EXPECT_EQ(RunPobbin("solve " + stage + " --max-states=100 --json").status, 0);
    const Ran json = RunPobbin("solve " + stage + " --json=1");
    EXPECT_EQ(json.status, 2);
    // The full text is compared, so the command's name, the option, the quoted value and the help
    // hint are all fixed by this line.
    EXPECT_EQ(json.output, "pobbin solve: --json takes no value, not \"1\"; see pobbin solve --help\n");
    // The message must stand at position 0, with nothing printed before it.
    EXPECT_EQ(RunPobbin("stats --data-dir= ").output.find("pobbin stats: --data-dir needs a folder"), 0u);
}

// Every line of every help within 80 columns, so it reads in any terminal.
TEST(CommandLineTest, EveryHelpLineFitsEightyColumns) {
    // The command helps are added from Commands(), so a new command is covered without a change
    // here.
    std::vector<std::string> helps = {"--help"};
    for (const Command& c : Commands()) helps.push_back(std::string(c.name) + " --help");
    for (const std::string& arguments : helps) {
        const Ran r = RunPobbin(arguments);
        EXPECT_EQ(r.status, 0) << arguments;
        // An empty help would pass the width loop without checking a line; the minimum size rules
        // that out.
        EXPECT_GT(r.output.size(), 40u) << arguments;
        std::istringstream lines(r.output);
        // size() counts bytes, so a character outside ASCII weighs more than the one column it may
        // take.
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << arguments << ": " << line;
    }
}

// What goes wrong is said with the program's name, and the command's, first; a usage that follows
// an error is part of it.
TEST(CommandLineTest, EveryErrorBeginsWithTheProgramsName) {
    const std::string stage = (GameDataFolder() / "stages" / "Level101.stage").string();
    const std::string missing = "/nonexistent/x.stage";
    // The arguments are joined at run time and so must be owned strings; a plain pointer into such
    // a temporary would dangle. The prefixes are literals and can stay pointers.
    struct Case {
        std::string arguments;
        const char* prefix;
    };
    // The table mixes wrong usage with files that do not exist, so both kinds of failure have to
    // name the command.
    const Case cases[] = {
        {"--bogus", "pobbin: "},
        {"nosuchcommand", "pobbin: "},
        {"play-stage", "pobbin play-stage: "},
        {"play-stage " + missing + " --moves U", "pobbin play-stage: "},
        {"play-stage " + stage + " --moves X", "pobbin play-stage: "},
        {"solve", "pobbin solve: "},
        {"solve " + missing, "pobbin solve: "},
        {"grade " + missing, "pobbin grade: "},
        {"grade " + stage + " --max-states 0", "pobbin grade: "},
        {"generate", "pobbin generate: "},
        {"replay", "pobbin replay: "},
        {"replay /nonexistent/x.replay", "pobbin replay: "},
        {"sheet /nonexistent/x.csv", "pobbin sheet: "},
        {"sheet --to-stage", "pobbin sheet: "},
        {"save", "pobbin save: "},
        {"save import /nonexistent/x.json --data-dir /tmp/pobbin-never", "pobbin save: "},
        {"stats --bogus", "pobbin stats: "},
        {"notifications --now x", "pobbin notifications: "},
        {"notifications deliver --data-dir ''", "pobbin notifications: "},
    };
    for (const Case& c : cases) {
        // The shell applies redirections from left to right: standard error takes over the pipe
        // first, then standard output is dropped. In the other order both would be lost.
        const Ran r = RunPobbinErrors(c.arguments);
        // Any failing status will do here, unlike the tests that insist on 2.
        EXPECT_NE(r.status, 0) << c.arguments;
        ASSERT_FALSE(r.output.empty()) << c.arguments;
        EXPECT_EQ(r.output.rfind(c.prefix, 0), 0u) << c.arguments << " said: " << r.output;
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            // A usage may run over several lines. Its further lines are indented by seven spaces,
            // the length of "usage: ", so that "pobbin" stands in the same column.
            const bool named = line.rfind("pobbin", 0) == 0 || line.rfind("usage: pobbin ", 0) == 0 ||
                               line.rfind("       pobbin ", 0) == 0;
            EXPECT_TRUE(named) << c.arguments << ": " << line;
        }
    }
}

TEST(CommandLineTest, OptionsAreTakenWithTheirValues) {
    std::string error;
    // All options go into one call, so this also shows that none swallows the word after its own
    // value. The day is a leap day that exists, the counterpart of the refused 2026-02-30.
    auto cl = CommandLine::Parse({"--stage", "2-3", "--seconds", "1.5", "--frames", "7", "--seed", "9", "--mobile",
                                  "--data-dir", "d", "--screenshot", "s.png", "--headless", "--today", "2028-02-29",
                                  "--shots-at", "10,3.5"},
                                 error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->stage, "2-3");
    EXPECT_FLOAT_EQ(*cl->seconds, 1.5f);
    EXPECT_EQ(cl->frames, 7);
    EXPECT_EQ(cl->seed, 9u);
    EXPECT_TRUE(cl->mobile && cl->headless);
    EXPECT_EQ(cl->dataDir, "d");
    EXPECT_EQ(cl->screenshot, "s.png");
    // today is empty when the option is not given, so it is tested before it is read.
    ASSERT_TRUE(cl->today);
    EXPECT_EQ(cl->today->ToString(), "2028-02-29");
    // In time order, each with the text its file is named by.
    const std::vector<std::pair<std::string, float>> shots{{"3.5", 3.5f}, {"10", 10.0f}};
    // The times were given as 10,3.5 and must come back by value, 3.5 before 10. Sorted as text,
    // "10" would come first.
    EXPECT_EQ(cl->shotsAt, shots);
}

}  // namespace

// The sub-commands refuse a place or folder that would put what they write somewhere nobody looks.
TEST(CommandLineTest, SubCommandsRefuseAnEmptyFolderAndAPlaceOutsideTheCatalogue) {
    const std::string stage = (GameDataFolder() / "stages" / "Level101.stage").string();
    struct Case {
        std::string arguments;
        const char* named;
    };
    // The texts must name the option at fault and, for a place, repeat it as typed. 7-1 has a
    // world and 9-99 a world and stage that the catalogue is expected not to have, so a larger
    // catalogue would need other numbers.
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
    // The first case gives a good folder with a bad place, so the refusal must come before the
    // folder is made. A folder of that name left by something else would fail this as well.
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-made-pobbin"));
}

TEST(CommandLineTest, SceneNamesTheSceneAWindowRunStartsIn) {
    std::string error;
    // Only parsing is tested here: no window opens and the scene is not started.
    auto cl = CommandLine::Parse({"--scene", "SkinUI", "--seconds", "2"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->startScene, "SkinUI");
    // An option that needs a value fails when it is the last word, and the message names it.
    EXPECT_FALSE(CommandLine::Parse({"--scene"}, error));
    EXPECT_NE(error.find("--scene needs a value"), std::string::npos) << error;
}
