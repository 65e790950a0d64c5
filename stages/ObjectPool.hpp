#pragma once
#include <cstdint>
#include <vector>

#include "platform/Ref.hpp"

namespace pobbin {

class SceneObject;

// One process-wide heap of inactive scene objects to be reused (the scenery's clouds). Entries die
// with their scene and are dropped as the next ones come, so a stage never sees the last one's.
class ObjectPool {
public:
    static inline std::vector<Ref<SceneObject>> pool;

    static void AddToPool(SceneObject* object);
    // A random object from the pool, removed from it; null when none is left alive. The newest entry
    // is handed out only when it is the only one alive among the rest.
    static SceneObject* GetFromPool();

    static void SetSeed(std::uint32_t seed);
};

}  // namespace pobbin
