/*
 * Looks counters up by world and then by stage, filling gaps on the way, so even a plain read can
 * add an entry.
 */
#include "progress/CollectableList.hpp"

#include <string>

#include "platform/Log.hpp"

namespace pobbin {

CollectableList::WorldData& CollectableList::GetWorldData(int index) {
    for (WorldData& world : worldsList)
        if (world.index == index) return world;
    Log::Info("progress", "World " + std::to_string(index) + " not found. Creating a new one.");
    worldsList.push_back(WorldData{index, {}});
    return worldsList.back();
}

std::int32_t CollectableList::GetStageData(int stageIndex, int worldIndex) {
    // An existing count is left as it is, since try_emplace inserts the 0 only for a new key; the
    // caller gets a copy.
    return GetWorldData(worldIndex).stagesData.try_emplace(stageIndex, 0).first->second;
}

}  // namespace pobbin
