/*
 * Turns a report into one line of text, with flags as True or False; the played, Silver, Gold and
 * Bronze totals are left out.
 */
#include "progress/ResultsReport.hpp"

namespace pobbin {

namespace {
const char* BoolName(bool value) { return value ? "True" : "False"; }
}  // namespace

std::string ResultsReport::ToString() const {
    return std::string("Ranked ") + BoolName(AllStages1to6Ranked) + " - Gold " + BoolName(AllStages1to6Gold) +
           " - AllPLayed " + BoolName(AllPlayed) + " - Ending " + EndingResultName(Ending) + " - StagesWithoutRank " +
           std::to_string(TotalStagesWithoutRank) + " ";
}

}  // namespace pobbin
