#pragma once
#include <string>

#include "progress/ResultsReport.hpp"

namespace pobbin {

// An authored trophy. Its kind is its exact type: a goal award stands for an ending, a world disc
// for one world won with Gold everywhere.
class ScriptableAward {
public:
    std::string title;
    std::string description;
    virtual ~ScriptableAward() = default;
};

class ScriptableAwardGoal : public ScriptableAward {
public:
    EndingResult criteria = EndingResult::None;
};

class ScriptableAwardWorldDisc : public ScriptableAward {
public:
    int world = 1;
};

}  // namespace pobbin
