/*
 * Builds the award list anew on each call: three fixed awards for the endings, then one for each
 * world in the catalogue. The discs depend on the world data being available at the time of the
 * call.
 */
#include "content/GameAwards.hpp"

#include <string>

#include "progress/ScriptableAward.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
// Returned as the const base type, so goals and discs fit in one list and cannot be changed
// through it.
std::shared_ptr<const ScriptableAward> Goal(const char* title, const char* description, EndingResult criteria) {
    auto award = std::make_shared<ScriptableAwardGoal>();
    award->title = title;
    award->description = description;
    award->criteria = criteria;
    return award;
}
}  // namespace

std::vector<std::shared_ptr<const ScriptableAward>> GameAwards() {
    std::vector<std::shared_ptr<const ScriptableAward>> awards = {
        Goal("Explorer", "Finish every stage", EndingResult::AllStages),
        Goal("Medallist", "Win a medal on every stage", EndingResult::AllStagesRanked),
        Goal("Golden hop", "Win Gold on every stage", EndingResult::AllStagesGold),
    };
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    // A null catalogue ends the loop at once and leaves just the three goals. Worlds count from 1
    // here, so title and number agree: w = 2 gives "World 2 disc" with world 2.
    for (int w = 1; catalogue && w <= catalogue->WorldCount(); ++w) {
        auto disc = std::make_shared<ScriptableAwardWorldDisc>();
        disc->title = "World " + std::to_string(w) + " disc";
        disc->description = "Gold on all its stages";  // the tile's title names the world
        disc->world = w;
        awards.push_back(disc);
    }
    return awards;
}

}  // namespace pobbin
