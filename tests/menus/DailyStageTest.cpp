#include "menus/DailyStage.hpp"

#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <thread>

#include "app/DailyStageSetup.hpp"
#include "flow/HUDManager.hpp"
#include "platform/Object.hpp"
#include "flow/ResultsPanel.hpp"
#include "input/KeyboardInputReader.hpp"
#include "menus/DailyStageButton.hpp"
#include "platform/Storage.hpp"
#include "platform/ui/Text.hpp"
#include "progress/DailyRecord.hpp"
#include "tests/menus/MenuFixture.hpp"

namespace pobbin::testing {
namespace {

namespace fs = std::filesystem;

// A day's stage as a source hands it over: a hop over a gap, Gold in two steps and a jump.
constexpr const char* DAY_STAGE = R"(// A test day.
name   Over the gap
moves  2
jumps  1
best   UUJ

grid
  .   G   .
  .   .   .
  ~   ~   ~
  .   .   .
  .   .   .
  .   S^  .
end
)";

CalendarDate Date(const char* text) { return *CalendarDate::Parse(text); }

class DailyStageTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        MakeDaily();
    }
    void TearDown() override {
        release = true;
        daily.reset();
        MenuTest::TearDown();
    }

    // The run's daily stage, with this test's clock and source, and the game's scenes that lead to it.
    void MakeDaily() {
        release = true;
        daily.reset();
        DailyStage::Options options;
        options.clock = [this] { return today; };
        options.dataFolder = h.dataFolder();
        options.mechanicsMet = [this] { return met; };
        if (realGenerator) options.source = GeneratorSource(120);  // the clock is not what this checks
        else options.source = [this](const DailyStageRequest& request, std::string& error) -> std::optional<std::string> {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            asked.push_back(request);
            if (failing) return error = "no stage in the range within 2 s", std::nullopt;
            return std::string(DAY_STAGE);
        };
        daily = std::make_unique<DailyStage>(std::move(options));
        std::string error;
        ASSERT_TRUE(RegisterGameScenes(error, daily.get())) << error;
    }
    void NewRun() {
        ResetRun();
        std::string error;
        ASSERT_TRUE(RegisterGameAssets(error)) << error;
        MakeDaily();
        Launch();
    }

    static DailyStageButton* Entry() { return Object::FindObjectOfType<DailyStageButton>(); }
    static std::string Status() { return Entry()->statusDisplay->text; }

    // The source works in real time on its own thread, beside frames that run faster than that here
    // (up to the two minutes a sanitized build on a small machine may take to generate).
    void WaitWhilePreparing() {
        for (int i = 0; i < 24000 && daily->state() == DailyStage::State::Preparing; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            h.Step();
        }
        h.Step();
    }
    void PressAndWait() {
        Click(*Entry()->button);
        WaitWhilePreparing();
    }
    // From the title's button into the day's stage, with the hero's controls on.
    void OpenDaily() {
        Button* button = Entry()->button;
        ASSERT_TRUE(button->interactable());
        PressAndWait();
        ASSERT_TRUE(daily->state() == DailyStage::State::Ready || daily->YesterdayOffered()) << daily->failure();
        ASSERT_TRUE(WaitForScene(DailyStage::SCENE_NAME));
        ASSERT_TRUE(h.StepUntil([] {
            SceneObject* hero = Object::FindWithTag("Player");
            return hero && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled();
        }, 10));
    }
    // Plays the chosen stage's best solution as a player's keys do, and waits for the results.
    ResultsPanel* PlayBest() {
        for (char move : daily->chosen()->best) {
            const KeyCode key = move == 'U' ? KeyCode::UpArrow : move == 'R' ? KeyCode::RightArrow
                              : move == 'D' ? KeyCode::DownArrow : move == 'L' ? KeyCode::LeftArrow : KeyCode::Space;
            Key(key, 0.9f);
        }
        ResultsPanel* results = nullptr;
        h.StepUntil([&] {
            results = Object::FindObjectOfType<ResultsPanel>();
            return results != nullptr;
        }, 10);
        h.StepSeconds(1);
        return results;
    }
    void BackToTheMenu() {
        Button* menu = ButtonNamed("Main menu");
        ASSERT_TRUE(menu) << "the daily stage offers the menu, never a next stage";
        Click(*menu);
        ASSERT_TRUE(WaitForScene("MainMenu"));
        h.StepSeconds(0.3f);
        ASSERT_TRUE(Shown(MenuState::Title)) << "back where the daily stage is";
    }
    std::optional<DailyRecord::Day> Kept(CalendarDate date) {
        DailyRecord record(h.dataFolder() / DailyRecord::FILE_NAME);
        record.Load();
        return record.Find(date);
    }

    CalendarDate today = Date("2026-12-31");
    std::vector<std::string> met = {"push", "spin", "warp"};
    std::atomic<bool> release{true};
    bool realGenerator = false;
    bool failing = false;
    std::vector<DailyStageRequest> asked;
    std::unique_ptr<DailyStage> daily;
};

TEST_F(DailyStageTest, TheDayIsPlayedFromTheMenuKeptInItsOwnFileAndTheStreakCountsDays) {
    Launch();
    ASSERT_TRUE(Entry());
    EXPECT_EQ(Status(), "A new stage every day");
    const bool savedBefore = fs::exists(h.dataFolder() / "p.zud");
    const std::string saveBefore = Storage::ReadAll(h.dataFolder() / "p.zud").value_or("");

    OpenDaily();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].seed, DailyStage::SeedOf(today));
    EXPECT_EQ(asked[0].mechanics, DailyStage::ChooseMechanics({"push", "spin", "warp"}, asked[0].seed));
    EXPECT_EQ(Object::FindObjectOfType<HUDManager>()->stageDisplay->text, "Daily stage");
    ResultsPanel* results = PlayBest();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->worldDisplay->text, "Daily stage, 2026-12-31");
    EXPECT_EQ(results->stageDisplay->text, "Over the gap");
    auto kept = Kept(today);
    ASSERT_TRUE(kept) << "the result is in daily.json";
    EXPECT_EQ(kept->rank, Rank::Gold);
    EXPECT_EQ(kept->steps, 2);
    EXPECT_EQ(kept->jumps, 1);
    BackToTheMenu();
    EXPECT_EQ(Status(), "Streak: 1 day, today: Gold");
    EXPECT_EQ(fs::exists(h.dataFolder() / "p.zud"), savedBefore) << "a daily play writes no stage record";
    EXPECT_EQ(Storage::ReadAll(h.dataFolder() / "p.zud").value_or(""), saveBefore);
    EXPECT_FALSE(SaveSystem::GetCurrent(1, 1).played);
    EXPECT_TRUE(fs::exists(h.dataFolder() / "daily" / "2026-12-31.stage"));

    // A second play the same day is the kept stage: nothing is made again.
    OpenDaily();
    EXPECT_EQ(asked.size(), 1u);
    h.input().Tap(KeyCode::Escape);
    h.StepSeconds(0.5f);
    BackToTheMenu();

    // The next day, in a new run: a new stage, and two days in a row.
    today = Date("2027-01-01");
    NewRun();
    EXPECT_EQ(Status(), "Streak: 1 day") << "yesterday's streak holds until today is over";
    OpenDaily();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[1].seed, asked[0].seed);
    ASSERT_TRUE(PlayBest());
    BackToTheMenu();
    EXPECT_EQ(Status(), "Streak: 2 days, today: Gold");
    EXPECT_TRUE(Kept(Date("2027-01-01")));
}

// The game's own generator behind the same button: its stage plays through to Gold by its best.
TEST_F(DailyStageTest, TheGeneratedStageOfTheDayPlaysToGoldByItsBestSolution) {
    realGenerator = true;
    MakeDaily();
    Launch();
    OpenDaily();
    if (HasFatalFailure()) return;
    ResultsPanel* results = PlayBest();
    ASSERT_TRUE(results) << "the best solution reaches the goal:\n" << Storage::ReadAll(daily->StageFileOf(today)).value_or("");
    EXPECT_EQ(results->worldDisplay->text, "Daily stage, 2026-12-31");
    auto kept = Kept(today);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rank, Rank::Gold);
    EXPECT_EQ(kept->steps + kept->jumps, static_cast<int>(daily->chosen()->best.size()));
}

// A daily stage is made of pieces met in the worlds: before the first one there is nothing to draw on.
TEST_F(DailyStageTest, UntilASpecialBlockIsMetTheDailyStageStaysShut) {
    met.clear();
    Launch();
    EXPECT_EQ(Status(), "Opens once you meet a special block");
    EXPECT_FALSE(Entry()->button->interactable());
    Entry()->OnPress();
    h.StepSeconds(0.5f);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

// The menu keeps answering while the stage is made, and opens it once it is there.
TEST_F(DailyStageTest, TheMenuShowsPreparingWhileTheStageIsMadeAndOpensItWhenDone) {
    Launch();
    release = false;
    Click(*Entry()->button);
    h.StepSeconds(0.5f);
    EXPECT_EQ(daily->state(), DailyStage::State::Preparing);
    EXPECT_EQ(Status(), "Preparing today's stage\xE2\x80\xA6");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    Key(KeyCode::Escape);  // the menu still takes keys: the back key asks before quitting
    EXPECT_TRUE(ButtonNamed("Yes")) << "the quit question is up";
    Key(KeyCode::Escape);
    release = true;
    WaitWhilePreparing();
    EXPECT_TRUE(WaitForScene(DailyStage::SCENE_NAME));
}

TEST_F(DailyStageTest, WhenTodaysStageCannotBeMadeTheMenuSaysSoAndOffersYesterdays) {
    // Nothing kept from yesterday: the menu says so and offers another try, which may make it.
    failing = true;
    Launch();
    PressAndWait();
    ASSERT_EQ(daily->state(), DailyStage::State::Failed);
    EXPECT_EQ(Status(), "Today's stage could not be made");
    EXPECT_EQ(Entry()->label->text, "Try again");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    PressAndWait();
    ASSERT_EQ(daily->state(), DailyStage::State::Failed);
    EXPECT_EQ(asked.size(), 2u);
    failing = false;
    OpenDaily();
    EXPECT_EQ(asked.size(), 3u);
    h.input().Tap(KeyCode::Escape);
    h.StepSeconds(0.5f);
    BackToTheMenu();
    fs::remove(h.dataFolder() / "daily" / "2026-12-31.stage");
    failing = true;

    // Yesterday's stage was kept: it is offered, played as yesterday's, and its result is yesterday's.
    ASSERT_TRUE(Storage::WriteAtomic(h.dataFolder() / "daily" / "2026-12-30.stage", DAY_STAGE));
    NewRun();
    PressAndWait();
    ASSERT_EQ(daily->state(), DailyStage::State::Failed);
    EXPECT_EQ(Status(), "Today's stage could not be made: play yesterday's");
    EXPECT_EQ(Entry()->label->text, "Yesterday's");
    OpenDaily();
    ResultsPanel* results = PlayBest();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->worldDisplay->text, "Daily stage, 2026-12-30");
    EXPECT_TRUE(Kept(Date("2026-12-30")));
    EXPECT_FALSE(Kept(today));
}

TEST(DailyStageChoiceTest, EachDayDrawsItsOwnFewMechanicsFromThoseMet) {
    const std::vector<std::string> met = {"push", "spin", "warp", "crumble", "mover"};
    std::set<std::vector<std::string>> seen;
    for (CalendarDate day = Date("2026-12-01"); day <= Date("2026-12-31"); day = day.AddDays(1)) {
        const std::uint64_t seed = DailyStage::SeedOf(day);
        EXPECT_EQ(seed, DailyStage::SeedOf(day)) << "the same day, the same seed";
        const auto chosen = DailyStage::ChooseMechanics(met, seed);
        ASSERT_EQ(chosen.size(), 2u);
        EXPECT_NE(chosen[0], chosen[1]);
        EXPECT_LT(std::find(met.begin(), met.end(), chosen[0]), std::find(met.begin(), met.end(), chosen[1]));
        seen.insert(chosen);
    }
    EXPECT_GT(seen.size(), 5u) << "the days vary";
    EXPECT_EQ(DailyStage::ChooseMechanics({"push"}, 7), std::vector<std::string>{"push"});
    EXPECT_TRUE(DailyStage::ChooseMechanics({}, 7).empty());
}

}  // namespace
}  // namespace pobbin::testing
