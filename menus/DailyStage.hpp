#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Rank.hpp"
#include "platform/CalendarDate.hpp"
#include "progress/DailyRecord.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

// What the daily stage asks its source for: a stage of the day, built from the pieces the player has met.
struct DailyStageRequest {
    CalendarDate date;
    std::uint64_t seed = 0;               // the same every time for the same day
    std::vector<std::string> mechanics;   // by StageMechanics' names; may be empty (plain ground)
};
// Makes the stage file's text, or nothing with error saying why. Called off the game's thread, so it
// must touch nothing the game holds.
using DailyStageSource = std::function<std::optional<std::string>(const DailyStageRequest& request, std::string& error)>;

// One stage a day beyond the catalogue. Today's stage is made once (off the game's thread: a source
// may take a couple of seconds), kept as daily/YYYY-MM-DD.stage in the data folder, and read from
// there on later runs; when making it fails, yesterday's kept stage can be played instead. Results
// go to daily.json, never to the progress record. Lives for the run, across scene loads.
class DailyStage {
public:
    struct Options {
        DateClock clock;
        DailyStageSource source;
        std::filesystem::path dataFolder;
        std::function<std::vector<std::string>()> mechanicsMet;  // unset: none, so the daily stage stays shut
    };
    enum class State { Idle, Preparing, Ready, Failed };

    explicit DailyStage(Options options);
    ~DailyStage();
    DailyStage(const DailyStage&) = delete;
    DailyStage& operator=(const DailyStage&) = delete;

    // Whether the player has met a piece a daily stage can be made of; until then it stays shut.
    bool Open() const;
    // Gets today's stage ready: at once from its kept file, else by starting the source. A new day
    // since the last call starts over, and so does a failure that has no yesterday's stage to offer.
    void Prepare();
    // Takes what the source made, once it is done (call every frame while Preparing).
    State Poll();
    State state() const { return state_; }
    const std::string& failure() const { return failure_; }
    // Yesterday's kept stage, when today's could not be made and it is there.
    bool YesterdayOffered() const;

    // Chooses what the next play of the daily stage is: today's (when Ready) or yesterday's (when
    // offered). False when that one is not there.
    bool ChooseToday();
    bool ChooseYesterday();
    // The stage chosen, and the day its results count for.
    std::shared_ptr<const StageDescription> chosen() const { return chosen_; }
    CalendarDate chosenDate() const { return chosenDate_; }

    // Keeps a finished play of the chosen stage; answers the day's best after it.
    DailyRecord::Day RecordResult(Rank rank, int steps, int jumps);
    int Streak() const;
    std::optional<DailyRecord::Day> TodaysBest() const;
    CalendarDate today() const { return clock_(); }

    static std::uint64_t SeedOf(CalendarDate date);
    // The few mechanics a day's stage mixes, drawn from those met by the day's seed.
    static std::vector<std::string> ChooseMechanics(const std::vector<std::string>& met, std::uint64_t seed);
    static constexpr int MAX_MECHANICS = 2;
    static constexpr const char* SCENE_NAME = "Daily";
    std::filesystem::path StageFileOf(CalendarDate date) const;

private:
    std::shared_ptr<const StageDescription> LoadKept(CalendarDate date) const;
    void Fail(std::string why);

    DateClock clock_;
    DailyStageSource source_;
    std::filesystem::path dataFolder_;
    std::function<std::vector<std::string>()> mechanicsMet_;
    mutable DailyRecord record_;

    State state_ = State::Idle;
    CalendarDate day_;  // the day being prepared or prepared
    std::future<std::pair<std::optional<std::string>, std::string>> making_;
    std::shared_ptr<const StageDescription> todays_, yesterdays_, chosen_;
    CalendarDate chosenDate_;
    std::string failure_;
};

}  // namespace pobbin
