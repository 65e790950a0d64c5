/*
 * Feeds hand-written analytics lines to PlayHistory and checks the figures it keeps per stage and
 * in total. Each test calls Read twice on one object, so the figures must add up across calls
 * rather than start over. Starts open a play, and a finish or a reset closes it; the times are
 * chosen so that each expected sum can be worked out from the lines.
 */
#include <gtest/gtest.h>

#include "app/PlayHistory.hpp"

using namespace pobbin;

namespace {

// The time is minutes and seconds within one fixed hour. The level name puts the stage before the
// world, while the history is keyed by world, then stage.
std::string Line(const char* time, const char* event, int world, int stage, int rank) {
    return std::string("{\"time\":\"2026-12-24T05:") + time + "Z\",\"event\":\"" + event +
           "\",\"params\":{\"level_name\":\"Stage " + std::to_string(stage) + "-" + std::to_string(world) +
           "\",\"level_index\":\"" + std::to_string(stage) + "\",\"world_level\":\"" + std::to_string(world) +
           "\",\"level_rank\":\"" + std::to_string(rank) + "\"}}\n";
}

TEST(PlayHistoryTest, CountsRanksAndTimeFromEachStartToWhatClosedIt) {
    PlayHistory history;
    history.Read(Line("00:00", "level_start", 1, 1, 0) + Line("00:30", "level_complete", 1, 1, 2) +
                 Line("00:40", "level_start", 1, 1, 0) + "{\"time\":\"x\",\"event\":\"ad_banner_hidden\",\"params\":{}}\n" +
                 Line("00:50", "level_reset", 1, 1, 0) + Line("01:00", "level_start", 1, 1, 0) +  // quit: no time
                 "not a line\n");
    history.Read(Line("10:00", "level_start", 2, 1, 0) + Line("11:40", "level_complete", 2, 1, 3) +
                 Line("12:00", "level_start", 1, 1, 0) + Line("12:10", "level_complete", 1, 1, 1));
    const auto& first = history.stages.at({1, 1});
    EXPECT_EQ(first.played, 4);
    EXPECT_EQ(first.finished, 2);
    EXPECT_EQ(first.restarted, 1);
    EXPECT_EQ(first.best, Rank::Silver);
    EXPECT_EQ(first.latest, Rank::Bronze);
    // Finish at 00:30, reset at 00:50 and finish at 12:10 close plays of 30, 10 and 10 seconds;
    // the start at 01:00 is never closed and adds none, though it counts as played.
    EXPECT_EQ(first.seconds, 30 + 10 + 10);
    const auto& other = history.stages.at({2, 1});
    EXPECT_EQ(other.finished, 1);
    EXPECT_EQ(other.best, Rank::Gold);
    EXPECT_EQ(other.seconds, 100);
    // Only the text that is no JSON counts; the advert line is readable and merely ignored, even
    // with its odd time.
    EXPECT_EQ(history.unreadableLines, 1);
    EXPECT_EQ(history.Totals().played, 5);
    EXPECT_EQ(history.Totals().seconds, 150);
}

// Fewest steps and jumps each over all finishes, the fastest start-to-finish (a restart is no
// finish), and the day of the latest line; finishes written before counts were reported have none.
TEST(PlayHistoryTest, KeepsTheFewestCountsTheFastestFinishAndTheLastDay) {
    auto finish = [](const char* time, int steps, int jumps) {
        return std::string("{\"time\":\"2026-12-24T05:") + time +
               "Z\",\"event\":\"level_complete\",\"params\":{\"level_index\":\"1\",\"world_level\":\"1\","
               "\"level_rank\":\"3\",\"level_steps\":\"" + std::to_string(steps) + "\",\"level_jumps\":\"" +
               std::to_string(jumps) + "\"}}\n";
    };
    PlayHistory history;
    history.Read(Line("00:00", "level_start", 1, 1, 0) + Line("00:50", "level_complete", 1, 1, 1) +  // no counts
                 Line("01:00", "level_start", 1, 1, 0) + finish("01:45", 9, 0) +
                 Line("02:00", "level_start", 1, 1, 0) + Line("02:05", "level_reset", 1, 1, 0));
    history.Read(Line("03:00", "level_start", 1, 1, 0) + finish("03:30", 11, 2) + Line("04:00", "level_start", 1, 2, 0));
    const auto& s = history.stages.at({1, 1});
    EXPECT_EQ(s.fewestSteps, 9);
    // Zero is a real count here, reached by the finish at 01:45, and must stay distinct from the
    // -1 that means none.
    EXPECT_EQ(s.fewestJumps, 0);
    // The finishes took 50, 45 and 30 seconds; the reset after 5 must not win.
    EXPECT_EQ(s.fastestSeconds, 30);
    // The later line at 04:00 belongs to another stage and must not move this one's day.
    EXPECT_EQ(s.lastPlayed, 1798088400 + 3 * 60 + 30);  // 2026-12-24T05:03:30Z
    const auto& unfinished = history.stages.at({1, 2});
    EXPECT_EQ(unfinished.fewestSteps, -1);
    EXPECT_EQ(unfinished.fastestSeconds, -1);
}

}  // namespace
