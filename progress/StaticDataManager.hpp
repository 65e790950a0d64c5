#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "core/GroundContact.hpp"
#include "core/Rank.hpp"
#include "platform/Ref.hpp"
#include "progress/LevelData.hpp"

namespace pobbin {

class SceneObject;
struct World;
template <class T>
class Reordable;

// Medals, world ranks and open worlds for the running game. Nothing here is saved: it is derived from
// the stage records at first use and after each stage. Worlds are numbered from 1.
class StaticDataManager {
public:
    // The ground block the hero last landed on; a shared slot the scenery effects read.
    static inline Ref<SceneObject>& sceneObjectGroundPlayer = GroundContact::heroGround;

    static std::map<int, Rank>& worldsRanks();
    static std::int32_t totalMedals();
    // Index = world number - 1.
    static std::vector<bool>& unlockedWorlds();

    static void UpdateTotalScore();
    static void MakeWorldsLists();
    static void UpdateWorldsList();
    static void UpdateWorldRank(int world);
    // Zero or less: the world's medal condition is met.
    static std::int32_t MedalsCountToUnlock(int world);
    static Rank GetWorldRank(int world);
    static void ShowEnding();
    // A development aid: unlocks and ranks every stage except the excepted ones, then opens every world.
    static void RecordsMacro(Rank rank, int levelException, int worldException);

    static void ResetForTests();

private:
    static void EnsureStarted();
    static const std::vector<LevelData>& GetProgressData();
    static const Reordable<World>* GetWorlds();
};

}  // namespace pobbin
