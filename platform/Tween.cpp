/*
 * Carries out the calls made on a tween handle by changing the node that the handle's copies
 * share. On an empty handle the building and control calls do nothing, and the queries answer as
 * for an ended tween. Calls that change timing or values settle the node first, because its fields
 * may be out of date while it is packed. A nested tween refuses changes to its span and most
 * control calls, with a warning. Outside a sequence, Replay, Finish and an effective Cancel raise
 * the epoch, which stops a pass already running over that node.
 */
#include "platform/Tween.hpp"

#include <limits>

#include "platform/Log.hpp"
#include "platform/TweenNode.hpp"
#include "platform/TweenSystem.hpp"

namespace pobbin {

namespace {
// A sequence has laid out its tweens by their spans; changing a span afterwards would break it.
bool SpanLocked(const TweenNode& n, const char* what) {
    if (!n.nested) return false;
    Log::Warning("tween", std::string(what) + " on a tween inside a sequence is ignored; set it before adding it");
    return true;
}

// A nested tween gets its time from the sequence's own seeks, so it has no clock here to hold,
// replay or finish.
bool Driven(const TweenNode& n, const char* what) {
    if (!n.nested) return false;
    Log::Warning("tween", std::string(what) + " on a tween inside a sequence is ignored; control the sequence");
    return true;
}

bool Accepts(bool ok, const char* kind) {
    if (ok) return true;
    Log::Warning("tween", std::string("StartAt with a ") + kind + " does not fit this tween; ignored");
    return false;
}

// The channels whose start value is a whole vector. For kicks and jitter that value is the resting
// point the offsets are added to.
bool IsVector3Channel(TweenChannel c) {
    switch (c) {
        case TweenChannel::Position:
        case TweenChannel::LocalPosition:
        case TweenChannel::LocalScale:
        case TweenChannel::Jump:
        case TweenChannel::KickPosition:
        case TweenChannel::KickScale:
        case TweenChannel::Jitter:
        case TweenChannel::AccessVector3: return true;
        default: return false;
    }
}

// Axis channels keep their single number in the first component of from and to, hence a float fits
// them.
bool IsFloatChannel(TweenChannel c) {
    return c == TweenChannel::PositionAxis || c == TweenChannel::LocalPositionAxis ||
           c == TweenChannel::LocalScaleAxis || c == TweenChannel::AccessFloat;
}

// A null node means an empty handle and passes without a warning. Setting startFixed keeps Begin
// from capturing the current value over this one.
Tween& FixStart(Tween& t, TweenNode* n, bool fits, const char* kind, const TweenValue& v) {
    if (n && Accepts(fits, kind)) {
        n->Settle();
        n->from = v;
        n->startFixed = true;
    }
    return t;
}
}  // namespace

Tween& Tween::Eased(Ease ease) {
    if (!node_) return *this;
    node_->Settle();
    if (node_->IsSequence())
        Log::Warning("tween", "a sequence runs its timeline linearly; ease its tweens instead");
    else
        node_->ease = ease;
    return *this;
}

Tween& Tween::Delayed(float seconds) {
    if (!node_ || SpanLocked(*node_, "Delayed")) return *this;
    node_->Settle();
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(seconds >= 0)) {
        Log::Warning("tween", "a negative delay was treated as 0");
        seconds = 0;
    }
    node_->delay = seconds;
    return *this;
}

Tween& Tween::Looped(int count, LoopStyle style) {
    if (!node_ || SpanLocked(*node_, "Looped")) return *this;
    node_->Settle();
    // LOOP_FOREVER is -1, so 0 and -2 become 1 while -1 passes through.
    if (count == 0 || count < LOOP_FOREVER) {
        Log::Warning("tween", "a loop count below 1 was treated as 1");
        count = 1;
    }
    // An endless tween is never done, and without a duration it has no rounds to advance through.
    // Sequences are exempt because SeekSequence completes one of zero length by itself.
    if (count == LOOP_FOREVER && !node_->IsSequence() && node_->duration <= 0) {
        Log::Warning("tween", "a tween without duration cannot loop for ever; it plays once");
        count = 1;
    }
    node_->loops = count;
    node_->loopStyle = style;
    return *this;
}

Tween& Tween::Snapped(bool on) {
    if (!node_) return *this;
    node_->Settle();
    node_->snapped = on;
    return *this;
}

Tween& Tween::Unscaled(bool on) {
    if (!node_) return *this;
    node_->Settle();
    node_->unscaled = on;
    return *this;
}

Tween& Tween::WhenDone(std::function<void()> callback) {
    // Holds a single callback: a second call replaces the first.
    if (node_) node_->onDone = std::move(callback);
    return *this;
}

Tween& Tween::Bind(TweenTarget owner) {
    if (!node_) return *this;
    node_->Settle();
    // An owner with a key but no life gets the dead token, since null would mean that no owner is
    // bound at all.
    node_->SetOwner(owner.life ? owner.life : (owner.key ? TweenTarget::DeadToken() : nullptr));
    return *this;
}

Tween& Tween::StartNow() {
    // A sequence has no start value of its own, and a destroyed target must not be read.
    if (node_ && !node_->IsSequence() && node_->TargetsAlive()) node_->CaptureStart();
    return *this;
}

Tween& Tween::StartAt(float value) {
    TweenNode* n = node_.get();
    return FixStart(*this, n, n && IsFloatChannel(n->channel), "float", TweenValue::Of(value));
}

Tween& Tween::StartAt(const Vector2& value) {
    TweenNode* n = node_.get();
    return FixStart(*this, n, n && n->channel == TweenChannel::AccessVector2, "Vector2", TweenValue::Of(value));
}

Tween& Tween::StartAt(const Vector3& value) {
    TweenNode* n = node_.get();
    return FixStart(*this, n, n && IsVector3Channel(n->channel), "Vector3", TweenValue::Of(value));
}

Tween& Tween::StartAt(const Quaternion& value) {
    TweenNode* n = node_.get();
    bool fits = n && (n->channel == TweenChannel::Rotation || n->channel == TweenChannel::LocalRotation);
    // Normalized because the value goes straight into a slerp, which expects unit quaternions.
    return FixStart(*this, n, fits, "Quaternion", TweenValue::Of(value.Normalized()));
}

Tween& Tween::StartAt(const Color& value) {
    TweenNode* n = node_.get();
    bool fits = n && (n->channel == TweenChannel::AccessColor || n->channel == TweenChannel::AccessAlpha);
    return FixStart(*this, n, fits, "Color", TweenValue::Of(value));
}

void Tween::Hold() {
    if (!node_ || Driven(*node_, "Hold")) return;
    node_->Settle();
    node_->held = true;
}

void Tween::Resume() {
    if (node_ && !Driven(*node_, "Resume")) node_->held = false;
}

void Tween::Replay() {
    if (!node_ || Driven(*node_, "Replay")) return;
    node_->Settle();
    if (!node_->TargetsAlive()) return;  // nothing left to animate
    // Raised before the rewind, so that a pass which led here through a callback stops instead of
    // seeking on with its old time.
    ++node_->epoch;
    node_->held = false;
    node_->Rewind();
    // A node still scheduled just carries on from its rewound state. Without a current system it
    // is rewound but not scheduled.
    if (!node_->scheduled)
        if (TweenSystem* system = TweenSystem::Current()) system->Schedule(node_);
}

void Tween::Cancel() {
    if (!node_ || node_->state != TweenState::Playing) return;
    // Passes compare the epoch of their root only. Cancelling a nested tween leaves the sequence's
    // pass running, and SeekTo skips the child from then on.
    if (!node_->nested) ++node_->epoch;
    node_->EndQuietly();
}

void Tween::Finish() {
    if (!node_ || Driven(*node_, "Finish")) return;
    // Must come before FinishNow, whose own pass records the new epoch and so is not aborted by
    // this change.
    ++node_->epoch;
    node_->FinishNow();
}

bool Tween::ended() const { return !node_ || node_->state != TweenState::Playing; }
bool Tween::completed() const { return node_ && node_->state == TweenState::Completed; }
bool Tween::held() const { return node_ && node_->held; }
bool Tween::running() const { return node_ && node_->state == TweenState::Playing && !node_->held; }
// Asks the node without settling it, so polling the time does not unpack the tween.
float Tween::elapsed() const { return node_ ? static_cast<float>(node_->CurrentElapsed()) : 0.0f; }
float Tween::duration() const { return node_ ? node_->duration : 0.0f; }
float Tween::totalDuration() const { return node_ ? static_cast<float>(node_->Span()) : 0.0f; }

}  // namespace pobbin
