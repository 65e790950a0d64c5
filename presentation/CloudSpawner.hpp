#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Routine.hpp"

namespace pobbin {

// Sends clouds drifting past the stage: one copy of each template goes into the shared object pool
// when the scene starts, and every so often a pooled cloud is taken out, placed near the spawner and
// set moving forward until its time is up and it returns to the pool.
class CloudSpawner : public Component {
public:
    std::vector<std::string> cloudTemplates;  // template names in the resource store
    float spread = 15;                        // how far from the spawner on x and y a cloud may appear

    void Start() override;
    // Takes a cloud from the pool and sets it off; nothing when the pool is empty.
    void Spawn();

    void SetSeed(std::uint32_t seed) { random_.seed(seed); }
    float firstDelay() const { return firstDelay_; }
    int interval() const { return interval_; }

private:
    Routine SpawnForever();

    std::mt19937 random_{std::random_device{}()};
    float firstDelay_ = 0;
    int interval_ = 12;
};

}  // namespace pobbin
