/*
 * Gets a stage for the day and keeps track of which one is played. Prepare either loads the kept
 * file or starts the source on another thread, and Poll later collects, parses and stores its
 * text. The state ends as Ready or, through Fail, as Failed with yesterday's file looked up. A
 * Choose call then fixes the stage and its date, which RecordResult files the play under, so one
 * must succeed before a result is recorded.
 */
#include "menus/DailyStage.hpp"

#include <algorithm>
#include <chrono>

#include "platform/Log.hpp"
#include "platform/Storage.hpp"
#include "stages/StageFile.hpp"

namespace pobbin {

namespace fs = std::filesystem;

namespace {
constexpr const char* LOG_CATEGORY = "daily";

// splitmix64: neighbouring days get seeds that share nothing.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}
}  // namespace

// record_ is built from the member dataFolder_, since options.dataFolder has been moved from by
// then; this holds while dataFolder_ is declared before record_.
DailyStage::DailyStage(Options options)
    : clock_(options.clock ? std::move(options.clock) : DateClock(CalendarDate::LocalToday)),
      source_(std::move(options.source)),
      dataFolder_(std::move(options.dataFolder)),
      mechanicsMet_(std::move(options.mechanicsMet)),
      record_(dataFolder_ / DailyRecord::FILE_NAME) {
    record_.Load();
}

// A source still at work is waited for: it holds nothing of ours, but the run must not end under it.
DailyStage::~DailyStage() {
    if (making_.valid()) making_.wait();
}

std::uint64_t DailyStage::SeedOf(CalendarDate date) { return Mix(static_cast<std::uint64_t>(date.DayNumber())); }

std::vector<std::string> DailyStage::ChooseMechanics(const std::vector<std::string>& met, std::uint64_t seed) {
    std::vector<std::string> pool = met, chosen;
    for (int i = 0; i < MAX_MECHANICS && !pool.empty(); ++i) {
        // Each draw mixes the seed again and removes its pick, so no entry is taken twice. With
        // five entries met, a seed that leaves 3 when divided by 5 takes the fourth, and the next
        // draw is from four.
        seed = Mix(seed);
        auto at = pool.begin() + static_cast<std::ptrdiff_t>(seed % pool.size());
        chosen.push_back(*at);
        pool.erase(at);
    }
    // In the order every list of them uses, so the same day asks the same way whatever was drawn first.
    std::sort(chosen.begin(), chosen.end(), [&](const std::string& a, const std::string& b) {
        return std::find(met.begin(), met.end(), a) < std::find(met.begin(), met.end(), b);
    });
    return chosen;
}

fs::path DailyStage::StageFileOf(CalendarDate date) const { return dataFolder_ / "daily" / (date.ToString() + ".stage"); }

// Null stands both for no file and for one that won't load, so Prepare turns to the source in
// either case.
std::shared_ptr<const StageDescription> DailyStage::LoadKept(CalendarDate date) const {
    const fs::path file = StageFileOf(date);
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    std::string error;
    auto stage = StageFile::Load(file, error);
    if (!stage) {
        Log::Warning(LOG_CATEGORY, error + "; the kept daily stage is not played");
        return nullptr;
    }
    return std::make_shared<const StageDescription>(std::move(*stage));
}

bool DailyStage::Open() const { return mechanicsMet_ && !mechanicsMet_().empty(); }

void DailyStage::Prepare() {
    const CalendarDate today = clock_();
    // A run in progress is left alone even past midnight; its stage is kept under day_, the day it
    // was asked for.
    if (state_ == State::Preparing || (state_ == State::Ready && day_ == today) || (YesterdayOffered() && day_ == today)) return;
    // A failure with nothing to offer instead is tried again: a budget missed on a busy machine may be met now.
    day_ = today;
    failure_.clear();
    todays_ = LoadKept(today);
    yesterdays_.reset();
    if (todays_) {
        state_ = State::Ready;
        return;
    }
    if (!source_) return Fail("this game has no maker of daily stages");
    DailyStageRequest request;
    request.date = today;
    request.seed = SeedOf(today);
    request.mechanics = ChooseMechanics(mechanicsMet_ ? mechanicsMet_() : std::vector<std::string>{}, request.seed);
    if (request.mechanics.empty()) return Fail("no special block has been met yet");
    state_ = State::Preparing;
    // The lambda holds copies of the source and the request and not this object. A standard
    // exception becomes error text with no stage, which Poll treats as a failure.
    making_ = std::async(std::launch::async, [source = source_, request] {
        std::string error;
        std::optional<std::string> text;
        try {
            text = source(request, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        return std::pair{std::move(text), std::move(error)};
    });
}

DailyStage::State DailyStage::Poll() {
    if (state_ != State::Preparing || making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return state_;
    // get() empties making_, so each path below must leave Preparing, or the next Poll would wait
    // on a future with no state.
    auto [text, error] = making_.get();
    if (!text) {
        Fail(error.empty() ? "the stage maker gave up" : error);
        return state_;
    }
    const fs::path file = StageFileOf(day_);
    // Parsed before it is written, so text that is no stage never becomes the kept file.
    auto stage = StageFile::Parse(*text, file.string(), error);
    if (!stage) {
        Fail(error);
        return state_;
    }
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (!Storage::WriteAtomic(file, *text))
        Log::Warning(LOG_CATEGORY, "today's stage could not be kept in " + file.string() + "; it is made again next run");
    todays_ = std::make_shared<const StageDescription>(std::move(*stage));
    state_ = State::Ready;
    return state_;
}

void DailyStage::Fail(std::string why) {
    failure_ = std::move(why);
    Log::Warning(LOG_CATEGORY, "today's stage (" + day_.ToString() + ") could not be made: " + failure_);
    yesterdays_ = LoadKept(day_.AddDays(-1));
    state_ = State::Failed;
}

bool DailyStage::YesterdayOffered() const { return state_ == State::Failed && yesterdays_ != nullptr; }

bool DailyStage::ChooseToday() {
    if (state_ != State::Ready || !todays_) return false;
    // Shared, so a later Prepare can drop todays_ without taking the stage from under a play.
    chosen_ = todays_;
    chosenDate_ = day_;
    return true;
}

bool DailyStage::ChooseYesterday() {
    if (!YesterdayOffered()) return false;
    chosen_ = yesterdays_;
    chosenDate_ = day_.AddDays(-1);
    return true;
}

DailyRecord::Day DailyStage::RecordResult(Rank rank, int steps, int jumps) {
    DailyRecord::Day best = record_.Record({chosenDate_, rank, steps, jumps});
    record_.Save();
    return best;
}

// Reads the clock afresh, so after midnight it can count from a later day than day_.
int DailyStage::Streak() const { return record_.Streak(clock_()); }

std::optional<DailyRecord::Day> DailyStage::TodaysBest() const { return record_.Find(clock_()); }

}  // namespace pobbin
