/*
 * Tests the saved stage results against one step's numbers and words that step for display. Both
 * kinds of step read the progress list afresh on each call and keep no result, so the answer
 * follows the save. Description strings are filled in here through Format, while messages carry
 * the raw pattern and its numbers side by side.
 */
#include "skins/UnlockCriteriaStep.hpp"

#include <vector>

#include "progress/SaveSystem.hpp"

namespace pobbin {

bool UnlockCriteriaStep::Format(const std::string& pattern, std::initializer_list<int> values, std::string& out) {
    const std::vector<int> numbers(values);
    std::string result;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '{') {
            result += pattern[i];
            continue;
        }
        std::size_t close = pattern.find('}', i);
        // An empty "{}" is refused along with an unclosed brace; a lone "}" outside a slot is
        // copied as ordinary text.
        if (close == std::string::npos || close == i + 1) return false;
        std::size_t index = 0;
        for (std::size_t k = i + 1; k < close; ++k) {
            if (pattern[k] < '0' || pattern[k] > '9') return false;
            // Builds the index digit by digit: "{12}" gives 1, then 1 * 10 + 2 = 12.
            index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
        }
        if (index >= numbers.size()) return false;
        result += std::to_string(numbers[index]);
        // Leaves i on the closing brace, so the loop's own step moves on to the character after
        // it.
        i = close;
    }
    out = std::move(result);
    return true;
}

TextMessage UnlockCriteriaStep::GetDescriptionMessage() const { return TextMessage(GetDescriptionString()); }

namespace {
// A pattern the loader let through always formats; this keeps a display readable if one did not.
std::string Filled(const std::string& pattern, std::initializer_list<int> values) {
    std::string out;
    return UnlockCriteriaStep::Format(pattern, values, out) ? out : pattern;
}
}  // namespace

bool StageUnlockCreteriaStep::RunCriteria() const {
    // The first entry with this world and level decides; a stage with no entry fails, whatever
    // rank is asked.
    for (const LevelData& stage : SaveSystem::progress().levelsData)
        if (stage.world == world && stage.level == level) return stage.rank >= rank;
    return false;
}

UnlockCriteriaDescriptionData StageUnlockCreteriaStep::GetDescriptionData() const {
    UnlockCriteriaDescriptionData data;
    data.text = std::to_string(world) + " - " + std::to_string(level);
    data.rank = rank;
    data.world = world;
    data.level = level;
    return data;
}

std::string StageUnlockCreteriaStep::GetDescriptionString() const { return Filled(Description, {world, level}); }

TextMessage StageUnlockCreteriaStep::GetDescriptionMessage() const {
    return TextMessage(Description, {std::to_string(world), std::to_string(level)});
}

bool MedalUnlockCriteriaStep::RunCriteria() const {
    int count = 0;
    // The played test keeps unplayed entries out of the count even when the asked rank is the
    // lowest.
    for (const LevelData& stage : SaveSystem::progress().levelsData)
        if (stage.played && stage.rank >= rank) ++count;
    // A quantity of 0 holds with no stages at all.
    return count >= quantity;
}

UnlockCriteriaDescriptionData MedalUnlockCriteriaStep::GetDescriptionData() const {
    UnlockCriteriaDescriptionData data;
    data.text = std::to_string(quantity);
    data.quantity = quantity;
    data.rank = rank;
    return data;
}

std::string MedalUnlockCriteriaStep::GetDescriptionString() const { return Filled(Description, {quantity}); }

TextMessage MedalUnlockCriteriaStep::GetDescriptionMessage() const { return TextMessage(Description, {std::to_string(quantity)}); }

}  // namespace pobbin
