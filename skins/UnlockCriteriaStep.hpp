#pragma once
#include <string>

#include "core/Rank.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

// What a display needs to show one step: the headline text and the medal it asks for.
struct UnlockCriteriaDescriptionData {
    std::string text;
    int quantity = 0;
    float value = 0;
    Rank rank = Rank::None;
    int world = 0;
    int level = 0;
};

// One test of the player's stage results. `Description` is a pattern whose {0} and {1} take the
// step's numbers.
class UnlockCriteriaStep {
public:
    virtual ~UnlockCriteriaStep() = default;
    std::string Description;

    virtual bool RunCriteria() const = 0;
    virtual UnlockCriteriaDescriptionData GetDescriptionData() const = 0;
    virtual std::string GetDescriptionString() const = 0;
    // The same for the screen: the pattern and its numbers, so a translation of the pattern is used
    // (a step without a pattern of its own shows its description string).
    virtual TextMessage GetDescriptionMessage() const;

    // The pattern with {0}, {1}, ... replaced by the values; false (out untouched) when the pattern
    // asks for a value it was not given or has an unclosed brace.
    static bool Format(const std::string& pattern, std::initializer_list<int> values, std::string& out);
};

// One given stage, reached with at least a rank.
class StageUnlockCreteriaStep : public UnlockCriteriaStep {
public:
    int level = 1;
    int world = 1;
    Rank rank = Rank::Bronze;

    bool RunCriteria() const override;
    UnlockCriteriaDescriptionData GetDescriptionData() const override;
    std::string GetDescriptionString() const override;
    TextMessage GetDescriptionMessage() const override;
};

// A number of played stages, each with at least a rank.
class MedalUnlockCriteriaStep : public UnlockCriteriaStep {
public:
    Rank rank = Rank::Bronze;
    int quantity = 1;

    bool RunCriteria() const override;
    UnlockCriteriaDescriptionData GetDescriptionData() const override;
    std::string GetDescriptionString() const override;
    TextMessage GetDescriptionMessage() const override;
};

}  // namespace pobbin
