/*
 * Makes new award objects on each call. Three goals come first, each pairing its texts with the
 * EndingResult it asks for; the world catalogue then adds a disc per world. They are handed out as
 * pointers to const, so their fields are settled here.
 */
#include "content/GameAwards.hpp"

#include <string>

#include "progress/ScriptableAward.hpp"
#include "stages/WorldDataScriptableObject.hpp"
#include "platform/Translations.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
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
        Goal(Translatable("Explorer"), Translatable("Finish every stage"), EndingResult::AllStages),
        Goal(Translatable("Medallist"), Translatable("Win a medal on every stage"), EndingResult::AllStagesRanked),
        Goal(Translatable("Golden hop"), Translatable("Win Gold on every stage"), EndingResult::AllStagesGold),
    };
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    // Worlds count from 1, so the last number is included: with a count of 9, w runs from 1 to 9.
    // A null catalogue ends the loop at once and leaves just the three goals.
    for (int w = 1; catalogue && w <= catalogue->WorldCount(); ++w) {
        auto disc = std::make_shared<ScriptableAwardWorldDisc>();
        // The label finds "World {0} disc" in the player's language by the number in it.
        disc->title = Translations::Format(Translatable("World {0} disc"), {std::to_string(w)});
        disc->description = Translatable("Gold on all its stages");  // the tile's title names the world
        disc->world = w;
        awards.push_back(disc);
    }
    return awards;
}

}  // namespace pobbin
