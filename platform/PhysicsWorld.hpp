#pragma once
#include <cstdint>
#include <vector>

#include "platform/Bounds.hpp"
#include "platform/EngineSystem.hpp"
#include "platform/Ref.hpp"
#include "platform/TriggerGrid.hpp"
#include "platform/WorldBox.hpp"

namespace pobbin {

class Collider;
class Component;
struct RaycastHit;

// The engine's colliders and the trigger overlaps between them. Colliders register themselves while
// they take part; every fixed step finds the overlaps that involve a trigger and tells both objects
// of each one that began or ended.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // The nearest hit of a unit-length ray; see Physics::Raycast.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                 RaycastHit& hit) const;
    void RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                    bool hitTriggers, std::vector<RaycastHit>& out) const;

    void OnFixedStep(float /*step*/) override { UpdateTriggers(); }
    // One round of trigger detection and notification.
    void UpdateTriggers();
    // Trigger overlaps standing after the last round.
    std::size_t overlapCount() const { return overlaps_.size(); }

private:
    struct Entry {
        Collider* collider;
        WorldBox box;
        Bounds bounds;
        bool trigger;
    };
    struct Pair {
        std::uint64_t key;
        Collider* a;  // the trigger (the lower id when both are)
        Collider* b;
    };
    struct Event {
        Ref<Collider> a, b;
        std::uint32_t registrationA, registrationB;
        bool enter;
    };

    static bool Accepts(const Collider& c, int layerMask, bool hitTriggers);
    void GatherEntries();
    void FindOverlaps();
    void TestPair(int i, int j);
    void QueueChanges();
    void Dispatch();
    static void Notify(Collider& self, Collider& other, bool enter, const Event& event,
                       std::vector<Ref<Component>>& scratch);
    static bool StillValid(const Event& event);

    std::vector<Collider*> colliders_;
    // Scratch space kept between steps so a step does not allocate once the stage has settled.
    std::vector<Entry> entries_;
    TriggerGrid triggers_;
    std::vector<Pair> overlaps_;  // sorted by key
    std::vector<Pair> found_;
    std::vector<Event> events_;
    std::vector<Ref<Component>> listeners_;
    bool updating_ = false;
};

}  // namespace pobbin
