#include "platform/TweenSystem.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/TweenNode.hpp"

namespace pobbin {

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
    TweenSystem* system = Engine::HasCurrent() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
    if (!system) Log::Warning("tween", "no engine with a tween system is running; the tween will not play");
    return system;
}

void TweenSystem::Schedule(std::shared_ptr<TweenNode> node) {
    if (!node || node->scheduled) return;
    node->scheduled = true;
    pending_.push_back(std::move(node));
}

void TweenSystem::AdmitPending() {
    for (auto& node : pending_) {
        // Tweens placed into a sequence since they were built are driven by it from now on.
        if (node->nested || node->state != TweenState::Playing)
            node->scheduled = false;
        else
            active_.push_back(std::move(node));
    }
    pending_.clear();
}

void TweenSystem::OnTweenUpdate(float scaledDelta, float unscaledDelta) {
    AdmitPending();
    // By index and up to today's count: tweens built by callbacks wait in pending_ for the next update.
    const std::size_t count = active_.size();
    bool anyEnded = false;
    for (std::size_t i = 0; i < count; ++i) {
        Prefetch(i, count);
        TweenNode& node = *active_[i];
        if (node.state == TweenState::Playing && !node.held && !node.nested) {
            TweenPass pass{&node, node.epoch};
            node.Advance(node.unscaled ? unscaledDelta : scaledDelta, pass);
        }
        // Ended here or by a handle since the last update: either way it leaves the list.
        anyEnded = anyEnded || node.state != TweenState::Playing || node.nested;
    }
    if (anyEnded) DropEnded();
}

// Tweens are scattered over the heap and each update is short, so the processor cannot run far
// enough ahead to hide the cache misses on its own: fetch the next nodes, then their targets.
void TweenSystem::Prefetch(std::size_t i, std::size_t count) const {
    constexpr std::size_t NODE_AHEAD = 16;
    constexpr std::size_t TARGET_AHEAD = 8;
    if (i + NODE_AHEAD < count) {
        const char* n = reinterpret_cast<const char*>(active_[i + NODE_AHEAD].get());
        __builtin_prefetch(n);
        __builtin_prefetch(n + 64);
    }
    if (i + TARGET_AHEAD < count) {
        const TweenNode& ahead = *active_[i + TARGET_AHEAD];
        if (const char* t = reinterpret_cast<const char*>(ahead.transform)) {
            __builtin_prefetch(t, 1);
            __builtin_prefetch(t + 64, 1);
        }
        if (ahead.targetAlive) __builtin_prefetch(ahead.targetAlive);
    }
}

void TweenSystem::DropEnded() {
    auto ended = [](const std::shared_ptr<TweenNode>& n) {
        // A held tween placed into a sequence after it was admitted is the sequence's now.
        if (n->state == TweenState::Playing && !n->nested) return false;
        n->scheduled = false;
        return true;
    };
    active_.erase(std::remove_if(active_.begin(), active_.end(), ended), active_.end());
}

bool TweenSystem::IsAnimating(const void* key) const {
    if (!key) return false;
    for (const auto* list : {&active_, &pending_})
        for (const auto& node : *list)
            if (!node->nested && node->Contains(key)) return true;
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
    // Copies: finishing runs callbacks, which may build tweens and so grow pending_.
    std::vector<std::shared_ptr<TweenNode>> roots = active_;
    roots.insert(roots.end(), pending_.begin(), pending_.end());
    for (const auto& node : roots)
        if (!node->nested) stopped += StopIn(*node, key, finish, true);
    return stopped;
}

int TweenSystem::CancelAll() {
    int stopped = 0;
    for (const auto* list : {&active_, &pending_})
        for (const auto& node : *list) {
            if (node->nested || node->state != TweenState::Playing) continue;
            ++node->epoch;
            node->EndQuietly();
            ++stopped;
        }
    return stopped;
}

std::size_t TweenSystem::liveCount() const {
    std::size_t n = 0;
    for (const auto* list : {&active_, &pending_})
        for (const auto& node : *list)
            if (!node->nested && node->state == TweenState::Playing) ++n;
    return n;
}

}  // namespace pobbin
