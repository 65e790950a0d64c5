#pragma once
#include <memory>
#include <string>
#include <vector>

#include "skins/UnlockCriteriaStep.hpp"

namespace pobbin {

// An ordered list of steps that must all hold.
class UnlockCriteria {
public:
    std::string criteriaName;
    std::vector<std::shared_ptr<const UnlockCriteriaStep>> steps;

    // Stops at the first step that fails; no steps holds.
    bool CheckUnlock() const;
    // The first step's data; a criteria without steps answers an empty record.
    UnlockCriteriaDescriptionData GetDescription() const;
    // Every step's description, joined by ", ".
    std::string GetCriteriaDescription() const;
    // The same for the screen, each step's sentence translated on its own.
    TextMessage GetCriteriaMessage() const;
};

}  // namespace pobbin
