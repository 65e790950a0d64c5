/*
 * Numbers awards by pointer, using a list that lives as long as the program.
 */
#include "progress/Award.hpp"

#include <vector>

namespace pobbin {

namespace {
std::vector<const ScriptableAward*>& Known() {
    static std::vector<const ScriptableAward*> known;
    return known;
}
}  // namespace

int Award::ReferenceId(const ScriptableAward* info) {
    if (!info) return 0;
    std::vector<const ScriptableAward*>& known = Known();
    for (std::size_t i = 0; i < known.size(); ++i)
        if (known[i] == info) return static_cast<int>(i) + 1;
    // The id is the position plus one: the first award gets 1, the second 2, and a repeat finds
    // its old number above.
    known.push_back(info);
    return static_cast<int>(known.size());
}

void Award::ResetReferenceIdsForTests() { Known().clear(); }

}  // namespace pobbin
