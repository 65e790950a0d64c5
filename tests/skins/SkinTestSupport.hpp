/*
 * Builds skins and their unlock rules in memory, so tests of the bag and the manager need no data
 * file. Steps go into criteria, criteria into items and items into SmallBag, which makes new
 * objects at each call, so an unlock in one bag does not show in another. Finish supplies the
 * stored results that the steps are checked against.
 */
#pragma once
#include <memory>
#include <string>

#include "core/Rank.hpp"
#include "progress/SaveSystem.hpp"
#include "skins/UnlockableBag.hpp"

namespace pobbin::testing {

inline std::shared_ptr<UnlockCriteria> Criteria(std::initializer_list<std::shared_ptr<const UnlockCriteriaStep>> steps) {
    auto criteria = std::make_shared<UnlockCriteria>();
    criteria->steps = steps;
    return criteria;
}

inline std::shared_ptr<const UnlockCriteriaStep> StageStep(int world, int level, Rank rank) {
    auto step = std::make_shared<StageUnlockCreteriaStep>();
    step->world = world;
    step->level = level;
    step->rank = rank;
    // The world fills {0} and the level {1}: 2 and 5 give "Finish stage 2-5".
    step->Description = "Finish stage {0}-{1}";
    return step;
}

inline std::shared_ptr<const UnlockCriteriaStep> MedalStep(int quantity, Rank rank) {
    auto step = std::make_shared<MedalUnlockCriteriaStep>();
    step->quantity = quantity;
    step->rank = rank;
    step->Description = "Win {0} medals";
    return step;
}

inline std::shared_ptr<ShopItem> Item(const std::string& id, std::shared_ptr<const UnlockCriteria> criteria = nullptr) {
    auto item = std::make_shared<ShopItem>();
    item->Id = id;
    item->Name = id;
    // The type and the lock follow from whether criteria were given, so both are set before the
    // pointer is moved away below. An empty criteria object still counts as given: such an item
    // starts locked.
    item->unlockType = criteria ? UnlockType::Progress : UnlockType::Always;
    item->unlocked = !criteria;
    item->unlockCriteria = std::move(criteria);
    return item;
}

// Default (always), Frog (stage 1-3 at Bronze), Kitty (two Gold medals), Bee (stage 2-1 at Gold).
inline std::shared_ptr<UnlockableBag> SmallBag() {
    auto bag = std::make_shared<UnlockableBag>();
    bag->shopItems = {Item("Default"), Item("Frog", Criteria({StageStep(1, 3, Rank::Bronze)})),
                      Item("Kitty", Criteria({MedalStep(2, Rank::Gold)})),
                      Item("Bee", Criteria({StageStep(2, 1, Rank::Gold)}))};
    return bag;
}

// Sets a stage's stored result in the record, as finishing it would.
inline void Finish(int world, int level, Rank rank) { SaveSystem::UpdateBest(world, level, rank); }

}  // namespace pobbin::testing
