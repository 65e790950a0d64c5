#pragma once
#include <cstdint>
#include <deque>
#include <map>

namespace pobbin {

// Per-stage counters for the run, kept in memory only.
class CollectableList {
public:
    struct WorldData {
        std::int32_t index = 0;  // a world index
        std::map<std::int32_t, std::int32_t> stagesData;  // stage index -> count
    };

    // A deque, so the entries handed out stay where they are when another world is added.
    static inline std::deque<WorldData> worldsList;

    // The world's entry, created (and the creation logged) when there is none.
    static WorldData& GetWorldData(int index);
    // The stage's count, stored as 0 when there is none.
    static std::int32_t GetStageData(int stageIndex, int worldIndex);

    static void ResetForTests() { worldsList.clear(); }
};

}  // namespace pobbin
