/*
 * Builds a timeline as a list of entries ordered by time, each holding a tween or a callback. Each
 * building call first checks that the sequence may still change, then inserts its entry or
 * lengthens the duration. The duration marks where the next appended item goes, and lastPlaced
 * where a parallel tween goes.
 */
#include "platform/Sequence.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/TweenNode.hpp"
#include "platform/TweenSystem.hpp"

namespace pobbin {

namespace {
// A null handle is refused without a warning; the other refusals are logged.
bool Editable(const std::shared_ptr<TweenNode>& seq) {
    if (!seq) return false;
    if (seq->started || seq->state != TweenState::Playing) {
        Log::Warning("tween", "a sequence cannot change once it has started; the change is ignored");
        return false;
    }
    if (seq->nested) {
        Log::Warning("tween", "a sequence inside another sequence cannot change; build it before adding it");
        return false;
    }
    return true;
}

// Called after Editable has passed, because it may change the tween: an endless loop is cut to one
// round, without which the sequence would have no finite length.
bool Placeable(const std::shared_ptr<TweenNode>& seq, const Tween& tween) {
    const std::shared_ptr<TweenNode>& child = tween.node();
    if (!child || child == seq) {
        Log::Warning("tween", "an empty tween handle (or the sequence itself) cannot go into a sequence");
        return false;
    }
    if (child->nested || child->started || child->state != TweenState::Playing) {
        Log::Warning("tween", "a tween that is in a sequence, playing or ended cannot go into a sequence");
        return false;
    }
    if (child->loops == LOOP_FOREVER) {
        Log::Warning("tween", "a tween looping for ever cannot go into a sequence; it plays one round there");
        child->loops = 1;
    }
    return true;
}

// Written as time >= 0 so that NaN also becomes 0, not only negative times.
double Clamped(float time) { return time >= 0 ? static_cast<double>(time) : 0.0; }

// Keeps entries ordered by time; equal times stay in the order they were added.
void Place(TweenNode& seq, TweenNode::Entry entry) {
    // upper_bound finds the slot after equal times: with entries at 0, 1, 1 and 2, a new one at 1
    // goes in just before 2.
    auto pos = std::upper_bound(seq.entries.begin(), seq.entries.end(), entry.at,
                                [](double at, const TweenNode::Entry& e) { return at < e.at; });
    // Worked out before the entry is moved from. The duration only grows, so a span of 1 placed at
    // 0.5 leaves a 3 second sequence at 3.
    double end = entry.at + (entry.node ? entry.node->Span() : 0.0);
    seq.entries.insert(pos, std::move(entry));
    seq.duration = static_cast<float>(std::max(static_cast<double>(seq.duration), end));
}

// Marking the tween as nested stops it from being placed a second time or, if it is a sequence,
// from being edited.
void PlaceTween(const std::shared_ptr<TweenNode>& seq, double at, const Tween& tween) {
    tween.node()->nested = true;
    tween.node()->parent = seq;
    seq->lastPlaced = at;
    Place(*seq, TweenNode::Entry{at, tween.node(), {}, false});
}
}  // namespace

Sequence Sequence::Create(TweenTarget owner) {
    auto node = std::make_shared<TweenNode>();
    node->channel = TweenChannel::Sequence;
    node->ease = Ease::Linear;
    if (!owner.empty()) node->SetTarget(owner.key, owner.life);
    if (TweenSystem* system = TweenSystem::Current()) system->Schedule(node);
    return Sequence(std::move(node));
}

Sequence& Sequence::Then(const Tween& tween) {
    if (Editable(node_) && Placeable(node_, tween)) PlaceTween(node_, node_->duration, tween);
    return *this;
}

Sequence& Sequence::With(const Tween& tween) {
    if (Editable(node_) && Placeable(node_, tween)) PlaceTween(node_, node_->lastPlaced, tween);
    return *this;
}

Sequence& Sequence::At(float time, const Tween& tween) {
    if (Editable(node_) && Placeable(node_, tween)) PlaceTween(node_, Clamped(time), tween);
    return *this;
}

Sequence& Sequence::Wait(float seconds) {
    // Adds no entry and leaves lastPlaced alone, so With after Wait still starts alongside the
    // last tween, not after the gap.
    if (Editable(node_)) node_->duration += static_cast<float>(Clamped(seconds));
    return *this;
}

Sequence& Sequence::ThenCall(std::function<void()> callback) {
    if (Editable(node_)) Place(*node_, TweenNode::Entry{node_->duration, nullptr, std::move(callback), false});
    return *this;
}

// A time past the end lengthens the sequence: a call at 5 in a 3 second sequence makes it last 5.
Sequence& Sequence::CallAt(float time, std::function<void()> callback) {
    if (Editable(node_)) Place(*node_, TweenNode::Entry{Clamped(time), nullptr, std::move(callback), false});
    return *this;
}

}  // namespace pobbin
