#include "platform/PhysicsWorld.hpp"

#include <algorithm>

#include "platform/Collider.hpp"
#include "platform/Log.hpp"
#include "platform/RaycastHit.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

namespace {
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}
bool OnLayer(const SceneObject& o, int layerMask) {
    return o.layer >= 0 && o.layer < 32 && ((static_cast<unsigned>(layerMask) >> o.layer) & 1u) != 0;
}
}  // namespace

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->slot_ = -1;
    }
}

void PhysicsWorld::Register(Collider& c) {
    if (c.slot_ >= 0) return;
    c.world_ = this;
    c.slot_ = static_cast<int>(colliders_.size());
    ++c.registration_;
    colliders_.push_back(&c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this || c.slot_ < 0) return;
    auto slot = static_cast<std::size_t>(c.slot_);
    colliders_[slot] = colliders_.back();
    colliders_[slot]->slot_ = static_cast<int>(slot);
    colliders_.pop_back();
    c.slot_ = -1;
    c.world_ = nullptr;
    // Its overlaps end without a word to either side (see Collider).
    std::erase_if(overlaps_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

bool PhysicsWorld::Accepts(const Collider& c, int layerMask, bool hitTriggers) {
    return (hitTriggers || !c.isTrigger) && OnLayer(c.gameObject(), layerMask);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit& hit) const {
    Collider* best = nullptr;
    float bestDistance = maxDistance;
    Vector3 bestNormal;
    for (Collider* c : colliders_) {
        if (!Accepts(*c, layerMask, hitTriggers)) continue;
        float distance = 0;
        Vector3 normal;
        if (!c->worldBox().Raycast(origin, direction, bestDistance, distance, normal)) continue;
        if (best && distance == bestDistance) continue;  // a tie keeps the first registered
        best = c;
        bestDistance = distance;
        bestNormal = normal;
    }
    if (!best) return false;
    hit.point = origin + direction * bestDistance;
    hit.normal = bestNormal;
    hit.distance = bestDistance;
    hit.collider = best;
    return true;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              bool hitTriggers, std::vector<RaycastHit>& out) const {
    out.clear();
    for (Collider* c : colliders_) {
        if (!Accepts(*c, layerMask, hitTriggers)) continue;
        RaycastHit h;
        if (!c->worldBox().Raycast(origin, direction, maxDistance, h.distance, h.normal)) continue;
        h.point = origin + direction * h.distance;
        h.collider = c;
        out.push_back(std::move(h));
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
}

void PhysicsWorld::UpdateTriggers() {
    if (updating_) {
        Log::Error("physics", "trigger update asked for from inside a trigger notification; ignored");
        return;
    }
    updating_ = true;
    GatherEntries();
    FindOverlaps();
    QueueChanges();
    Dispatch();
    updating_ = false;
}

void PhysicsWorld::GatherEntries() {
    entries_.clear();
    for (Collider* c : colliders_) {
        WorldBox box = c->worldBox();
        entries_.push_back({c, box, box.bounds(), c->isTrigger});
    }
}

// Every box is paired with the triggers near it on the grid, and only when one of the two is a
// trigger, so the many solid blocks of a stage are never paired with each other. Two triggers meet
// once: from the later one.
void PhysicsWorld::FindOverlaps() {
    found_.clear();
    triggers_.Clear();
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].trigger) triggers_.Add(static_cast<int>(i), entries_[i].bounds);
    triggers_.Finish();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        int self = static_cast<int>(i);
        triggers_.ForEachNear(e.bounds, [&](int j) {
            if (j == self || (e.trigger && j > self)) return;
            TestPair(self, j);
        });
    }
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::TestPair(int i, int j) {
    const Entry& x = entries_[static_cast<std::size_t>(i)];
    const Entry& y = entries_[static_cast<std::size_t>(j)];
    // Two volumes of one object always overlap with each other; that says nothing.
    if (&x.collider->gameObject() == &y.collider->gameObject()) return;
    if (!x.bounds.Intersects(y.bounds) || !WorldBox::Overlap(x.box, y.box)) return;
    Collider* a = x.collider;
    Collider* b = y.collider;
    bool swap = x.trigger && y.trigger ? b->id_ < a->id_ : !x.trigger;
    if (swap) std::swap(a, b);
    found_.push_back({PairKey(a->id_, b->id_), a, b});
}

// Both lists are sorted by key: pairs only in the old one ended, pairs only in the new one began.
// Exits are told before enters, so a box that moves from one trigger into the next leaves first.
void PhysicsWorld::QueueChanges() {
    events_.clear();
    auto queueMissing = [&](const std::vector<Pair>& from, const std::vector<Pair>& in, bool enter) {
        std::size_t k = 0;
        for (const Pair& p : from) {
            while (k < in.size() && in[k].key < p.key) ++k;
            if (k < in.size() && in[k].key == p.key) continue;
            events_.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b), p.a->registration_, p.b->registration_, enter});
        }
    };
    queueMissing(overlaps_, found_, false);
    queueMissing(found_, overlaps_, true);
    overlaps_.swap(found_);
}

// A collider that stopped taking part, or took part again, since the event was queued has had its
// overlaps ended silently; the event no longer stands.
bool PhysicsWorld::StillValid(const Event& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    return a && b && a->takesPart() && b->takesPart() && a->registration_ == e.registrationA &&
           b->registration_ == e.registrationB;
}

void PhysicsWorld::Dispatch() {
    for (const Event& e : events_) {
        if (!StillValid(e)) continue;
        Notify(*e.a, *e.b, e.enter, e, listeners_);
        if (!StillValid(e)) continue;
        Notify(*e.b, *e.a, e.enter, e, listeners_);
    }
    events_.clear();
    listeners_.clear();
}

void PhysicsWorld::Notify(Collider& self, Collider& other, bool enter, const Event& event,
                          std::vector<Ref<Component>>& scratch) {
    // A snapshot: a listener may add or remove components while it is told.
    scratch.clear();
    for (const auto& c : self.gameObject().components()) scratch.emplace_back(c.get());
    for (const Ref<Component>& ref : scratch) {
        if (!StillValid(event)) return;
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;  // only enabled components on active objects react
        if (enter)
            c->OnTriggerEnter(other);
        else
            c->OnTriggerExit(other);
    }
}

}  // namespace pobbin
