#include "platform/TweenSystem.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/Transform.hpp"
#include "platform/TweenNode.hpp"

namespace pobbin {

namespace {
// A tween whose every frame short of the last is "ease the progress, blend, set the world position".
bool PlaysPlainly(const TweenNode& n) {
    return n.channel == TweenChannel::Position && !n.snapped && n.loops == 1 && n.started &&
           n.state == TweenState::Playing && !n.held && !n.nested && n.transform;
}

bool Alive(const Liveness* token) { return !token || token->alive; }
}  // namespace

TweenSystem::~TweenSystem() {
    // Handles may outlive the engine: leave every node holding its own state.
    for (auto& node : nodes_)
        if (node) node->Settle();
}

TweenSystem* TweenSystem::Current() {
    TweenSystem* system = Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
    if (!system) Log::Warning("tween", "no engine with a tween system is running; the tween will not play");
    return system;
}

void TweenSystem::Schedule(std::shared_ptr<TweenNode> node) {
    if (!node || node->scheduled) return;
    node->scheduled = true;
    Index(node);
    pending_.push_back(std::move(node));
}

void TweenSystem::Index(const std::shared_ptr<TweenNode>& node) {
    if (!node->targetKey) return;
    auto& entries = byTarget_[node->targetKey];
    std::erase_if(entries, [&](const std::weak_ptr<TweenNode>& e) {
        auto held = e.lock();
        return !held || held == node;  // gone, or indexed before (a restart)
    });
    entries.push_back(node);
    // Targets whose tweens are all gone leave empty lists; clear them out as the index doubles.
    if (byTarget_.size() > 2 * sweptAt_ + 64) SweepIndex();
}

void TweenSystem::SweepIndex() {
    for (auto it = byTarget_.begin(); it != byTarget_.end();) {
        std::erase_if(it->second, [](const std::weak_ptr<TweenNode>& e) { return e.expired(); });
        it = it->second.empty() ? byTarget_.erase(it) : std::next(it);
    }
    sweptAt_ = byTarget_.size();
}

// Playing, and so is every sequence around it up to one the system plays.
bool TweenSystem::PlaysInTheSystem(const TweenNode& node) const {
    const TweenNode* n = &node;
    std::shared_ptr<TweenNode> holder;
    while (true) {
        if (n->state != TweenState::Playing) return false;
        if (!n->nested) return n->scheduled;
        holder = n->parent.lock();
        if (!holder) return false;
        n = holder.get();
    }
}

void TweenSystem::AdmitPending() {
    for (auto& node : pending_) {
        // Tweens placed into a sequence since they were built are driven by it from now on.
        if (node->nested || node->state != TweenState::Playing) {
            node->scheduled = false;
        } else {
            slots_.emplace_back();
            nodes_.push_back(std::move(node));
        }
    }
    pending_.clear();
}

// Tweens are scattered over the heap and each update is short, so the processor cannot run far
// enough ahead to hide the cache misses on its own: fetch what the coming slots will touch.
// Inlined by force: out of line, the compiler sees a call without effects and drops it.
[[gnu::always_inline]] inline void TweenSystem::Prefetch(std::size_t i, std::size_t count) const {
    constexpr std::size_t NODE_AHEAD = 16;
    constexpr std::size_t TARGET_AHEAD = 8;
    if (i + NODE_AHEAD < count && !slots_[i + NODE_AHEAD].packed) {
        if (const char* n = reinterpret_cast<const char*>(nodes_[i + NODE_AHEAD].get())) {
            __builtin_prefetch(n);
            __builtin_prefetch(n + 64);
        }
    }
    if (i + TARGET_AHEAD >= count) return;
    const Slot& slot = slots_[i + TARGET_AHEAD];
    const TweenNode* node = nodes_[i + TARGET_AHEAD].get();
    const Transform* target = slot.packed ? slot.transform : (node ? node->transform : nullptr);
    const Liveness* alive = slot.packed ? slot.targetAlive : (node ? node->targetAlive : nullptr);
    if (const char* t = reinterpret_cast<const char*>(target)) {
        __builtin_prefetch(t, 1);
        __builtin_prefetch(t + 48, 1);  // the position, at the far end of what a write touches
    }
    if (alive) __builtin_prefetch(alive);
}

// The same arithmetic as TweenNode::SeekProperty for a started single round, so a packed tween
// moves exactly as it would through its node. False, untouched, when the node has to take this frame.
// Inlined into the walk, like Prefetch.
[[gnu::always_inline]] inline bool TweenSystem::StepPacked(Slot& slot, float scaledDelta, float unscaledDelta) {
    if (!Alive(slot.targetAlive) || !Alive(slot.ownerAlive)) return false;
    double time = slot.elapsed + (slot.unscaled ? unscaledDelta : scaledDelta);
    double local = std::max(0.0, time - slot.delay);
    if (local >= static_cast<double>(slot.duration) - TWEEN_TIME_EPS) return false;  // the end runs callbacks
    slot.elapsed = time;
    float eased = ApplyEase(slot.ease, static_cast<float>(local / slot.duration));
    slot.transform->SetPosition(Vector3::LerpUnclamped(slot.from, slot.to, eased));
    return true;
}

void TweenSystem::OnTweenUpdate(float scaledDelta, float unscaledDelta) {
    AdmitPending();
    // By index and up to today's count: tweens built by callbacks wait in pending_ for the next
    // update, so neither list grows or moves during the walk.
    const std::size_t count = slots_.size();
    bool anyEnded = false;
    for (std::size_t i = 0; i < count; ++i) {
        Prefetch(i, count);
        Slot& slot = slots_[i];
        if (slot.packed) {
            if (StepPacked(slot, scaledDelta, unscaledDelta)) continue;
            Unpack(*nodes_[i]);  // its last frame, or its target is gone: the node handles that
        } else if (!nodes_[i]) {
            continue;
        }
        anyEnded = StepNode(i, scaledDelta, unscaledDelta) || anyEnded;
    }
    if (anyEnded) DropEnded();
}

// One update of a tween through its node. Returns whether it ended (here or by a handle since the
// last update): either way it leaves the list.
bool TweenSystem::StepNode(std::size_t i, float scaledDelta, float unscaledDelta) {
    TweenNode& node = *nodes_[i];
    if (node.state == TweenState::Playing && !node.held && !node.nested) {
        TweenPass pass{&node, node.epoch};
        node.Advance(node.unscaled ? unscaledDelta : scaledDelta, pass);
    }
    if (node.state != TweenState::Playing || node.nested) return true;
    PackIfPlain(i);
    return false;
}

void TweenSystem::PackIfPlain(std::size_t i) {
    TweenNode& node = *nodes_[i];
    if (!PlaysPlainly(node)) return;
    Slot& slot = slots_[i];
    slot.transform = node.transform;
    slot.targetAlive = node.targetAlive;
    slot.ownerAlive = node.ownerAlive;
    slot.elapsed = node.elapsed;
    slot.from = node.from.AsVector3();
    slot.to = node.to.AsVector3();
    slot.delay = node.delay;
    slot.duration = node.duration;
    slot.ease = node.ease;
    slot.unscaled = node.unscaled;
    slot.packed = true;
    node.packedIn = this;
    node.slot = i;
}

void TweenSystem::Unpack(TweenNode& node) {
    Slot& slot = slots_[node.slot];
    node.elapsed = slot.elapsed;
    slot.packed = false;
    node.packedIn = nullptr;
}

double TweenSystem::PackedElapsed(const TweenNode& node) const { return slots_[node.slot].elapsed; }

void TweenSystem::DropEnded() {
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        // A packed tween is playing and not nested: anything else would have settled it first.
        if (slots_[i].packed || !nodes_[i]) continue;
        TweenNode& node = *nodes_[i];
        // A held tween placed into a sequence after it was admitted is the sequence's now.
        if (node.state == TweenState::Playing && !node.nested) continue;
        node.scheduled = false;
        nodes_[i].reset();
        ++holes_;
    }
    // Closing the holes moves every tween behind them; doing it only once they are half the list
    // keeps the cost of a tween ending constant however many are running.
    if (holes_ * 2 > nodes_.size()) Compact();
}

void TweenSystem::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i]) continue;
        if (i != kept) {
            slots_[kept] = slots_[i];
            nodes_[kept] = std::move(nodes_[i]);
            if (slots_[kept].packed) nodes_[kept]->slot = kept;
        }
        ++kept;
    }
    slots_.resize(kept);
    nodes_.resize(kept);
    holes_ = 0;
}

std::vector<std::shared_ptr<TweenNode>> TweenSystem::Roots() const {
    std::vector<std::shared_ptr<TweenNode>> roots;
    roots.reserve(nodes_.size() - holes_ + pending_.size());
    for (const auto& node : nodes_)
        if (node) roots.push_back(node);
    roots.insert(roots.end(), pending_.begin(), pending_.end());
    return roots;
}

bool TweenSystem::IsAnimating(const void* key) const {
    if (!key) return false;
    auto found = byTarget_.find(key);
    if (found == byTarget_.end()) return false;
    for (const auto& entry : found->second)
        if (auto node = entry.lock(); node && PlaysInTheSystem(*node)) return true;
    return false;
}

namespace {
// Stops the tweens of `key` in this tree: the whole node when it is the key's own tween, otherwise
// only the matching tweens inside it, so the rest of a sequence keeps playing.
int StopIn(TweenNode& node, const void* key, bool finish, bool isRoot) {
    if (node.state != TweenState::Playing) return 0;
    if (node.targetKey == key) {
        if (isRoot) ++node.epoch;
        if (finish)
            node.FinishNow();
        else
            node.EndQuietly();
        return 1;
    }
    int stopped = 0;
    for (std::size_t i = 0; i < node.entries.size(); ++i)
        if (const auto& child = node.entries[i].node) stopped += StopIn(*child, key, finish, false);
    return stopped;
}
}  // namespace

int TweenSystem::CancelAllOf(const void* key, bool finish) {
    if (!key) return 0;
    int stopped = 0;
    // A copy: finishing runs callbacks, which may build tweens and so grow pending_.
    for (const auto& node : Roots())
        if (!node->nested) stopped += StopIn(*node, key, finish, true);
    return stopped;
}

int TweenSystem::CancelAll() {
    int stopped = 0;
    for (const auto* list : {&nodes_, &pending_})
        for (const auto& node : *list) {
            if (!node || node->nested || node->state != TweenState::Playing) continue;
            ++node->epoch;
            node->EndQuietly();
            ++stopped;
        }
    return stopped;
}

std::size_t TweenSystem::liveCount() const {
    std::size_t n = 0;
    for (const auto* list : {&nodes_, &pending_})
        for (const auto& node : *list)
            if (node && !node->nested && node->state == TweenState::Playing) ++n;
    return n;
}

}  // namespace pobbin
