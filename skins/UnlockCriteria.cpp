/*
 * Combines an ordered list of unlock steps into one pass-or-fail answer and into the texts that
 * describe it.
 */
#include "skins/UnlockCriteria.hpp"

namespace pobbin {

bool UnlockCriteria::CheckUnlock() const {
    for (const auto& step : steps)
        if (!step->RunCriteria()) return false;
    return true;
}

UnlockCriteriaDescriptionData UnlockCriteria::GetDescription() const {
    return steps.empty() ? UnlockCriteriaDescriptionData{} : steps.front()->GetDescriptionData();
}

std::string UnlockCriteria::GetCriteriaDescription() const {
    std::string joined;
    for (std::size_t i = 0; i < steps.size(); ++i) joined += (i ? ", " : "") + steps[i]->GetDescriptionString();
    return joined;
}

TextMessage UnlockCriteria::GetCriteriaMessage() const {
    if (steps.size() == 1) return steps.front()->GetDescriptionMessage();
    TextMessage joined;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Two steps build the sentence "{0}, {1}", with their messages at pieces 0 and 1, so the
        // numbering and the push order must stay matched; no steps leave both empty.
        joined.sentence += (i ? ", {" : "{") + std::to_string(i) + "}";
        joined.pieces.push_back(steps[i]->GetDescriptionMessage());
    }
    return joined;
}

}  // namespace pobbin
