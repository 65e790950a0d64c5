/*
 * Plays a tween or a whole sequence by seeking: from a time it works out the round and the
 * progress, then writes the value to a transform or through the access block. SeekTo leads either
 * to SeekProperty, which ends in Apply, or to SeekSequence, which seeks its entries and so comes
 * back to SeekTo for each child it reaches. A start value is captured once and kept for later
 * rounds and replays. Callbacks run in the middle of a pass and may cancel or replay the tween, so
 * the sequence code checks the pass and its own state after seeking.
 */
#include "platform/TweenNode.hpp"

#include <cmath>
#include <limits>

#include "platform/Transform.hpp"
#include "platform/TweenShapes.hpp"
#include "platform/TweenSystem.hpp"

namespace pobbin {

namespace {
constexpr double TIME_EPS = TWEEN_TIME_EPS;
// A tiny sequence looping for ever must not stall a frame running thousands of rounds.
constexpr int MAX_ROUNDS_PER_STEP = 1000;

// Does not clamp t, so an ease that overshoots carries through: from 10 to 20 at 1.1 gives 21.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Axis 0 is x and 1 is y; any other number means z. The reference lets callers replace one
// component in place.
float& AxisOf(Vector3& v, std::uint8_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float AxisOf(const Vector3& v, std::uint8_t axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vector3 Round(const Vector3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
}  // namespace

// A pass remembers the epoch its root had at the start. A different number now means that a
// callback replayed, cancelled or finished the root, and the rest of the pass must not touch it.
bool TweenPass::Aborted() const { return root->epoch != epoch; }

void TweenNode::SetTarget(const void* key, std::shared_ptr<Liveness> life) {
    targetKey = key;
    targetLife = std::move(life);
    // A plain copy of the pointer, valid as long as targetLife holds the object. Set both
    // together.
    targetAlive = targetLife.get();
}

void TweenNode::SetOwner(std::shared_ptr<Liveness> life) {
    ownerLife = std::move(life);
    ownerAlive = ownerLife.get();
}

// Call before reading or writing playback fields directly; for a node that is not packed it costs
// one test.
void TweenNode::Settle() {
    if (packedIn) packedIn->Unpack(*this);
}

double TweenNode::CurrentElapsed() const { return packedIn ? packedIn->PackedElapsed(*this) : elapsed; }

// For example, delay 0.5, duration 2 and 3 loops give 6.5. The delay counts once, not per round.
double TweenNode::Span() const {
    if (loops == LOOP_FOREVER) return std::numeric_limits<double>::infinity();
    return static_cast<double>(delay) + static_cast<double>(duration) * loops;
}

// Rearm clears started but not everStarted, which therefore tells whether the node has ever begun.
// Since startFixed also stays set, a later round starts from the same value as the first.
void TweenNode::Begin() {
    started = true;
    everStarted = true;
    if (!startFixed) CaptureStart();
}

void TweenNode::CaptureStart() {
    // Needed here too, because StartNow calls this directly on a node that may be packed.
    Settle();
    // Set before the value is read, and also when there is nothing to read.
    startFixed = true;
    if (access) {
        from = access->get();
        return;
    }
    if (!transform) return;
    const Transform& t = *transform;
    switch (channel) {
        case TweenChannel::Position:
        // Each channel reads the same space it later writes: world position for Jump, local
        // position for kicks and jitter. Mixing them would make a parented object leap at its
        // first step.
        case TweenChannel::Jump: from = TweenValue::Of(t.position()); break;
        case TweenChannel::LocalPosition:
        case TweenChannel::KickPosition:
        case TweenChannel::Jitter: from = TweenValue::Of(t.localPosition()); break;
        case TweenChannel::PositionAxis: from = TweenValue::Of(AxisOf(t.position(), axis)); break;
        case TweenChannel::LocalPositionAxis: from = TweenValue::Of(AxisOf(t.localPosition(), axis)); break;
        case TweenChannel::Rotation: from = TweenValue::Of(t.rotation()); break;
        case TweenChannel::LocalRotation: from = TweenValue::Of(t.localRotation()); break;
        case TweenChannel::LocalScale:
        case TweenChannel::KickScale: from = TweenValue::Of(t.localScale()); break;
        case TweenChannel::LocalScaleAxis: from = TweenValue::Of(AxisOf(t.localScale(), axis)); break;
        default: break;
    }
}

Vector3 TweenNode::BlendVector3(float eased) const {
    return Vector3::LerpUnclamped(from.AsVector3(), to.AsVector3(), eased);
}

void TweenNode::SeekProperty(double time, TweenPass& pass) {
    elapsed = time;
    if (!started) {
        // Still waiting: the target is neither read nor written until the delay is over.
        if (time < delay) return;
        Begin();
    }
    double local = std::max(0.0, time - delay);
    // The tolerance lets a time that falls short of the end by rounding error count as the end. A
    // duration of 0 is done at once, which keeps the division below from dividing by 0.
    bool done = loops != LOOP_FOREVER && local >= static_cast<double>(duration) * loops - TIME_EPS;
    // One round that is under way is by far the most common case; it needs no round arithmetic.
    float progress = loops == 1 && !done ? static_cast<float>(local / duration) : RoundProgress(local, done);
    float eased = ApplyEase(ease, progress);
    // Shortcut for a plain world move, giving the same result as Apply without its channel switch.
    if (!snapped && channel == TweenChannel::Position)
        transform->SetPosition(BlendVector3(eased));
    else
        Apply(eased);
    // Last, so that the end value is already in place when the callback runs.
    if (done) Complete(pass);
}

void TweenNode::SeekTo(double time, TweenPass& pass) {
    if (state != TweenState::Playing) return;
    // Checked on every seek, before anything is written, as the target may have been destroyed
    // since the last one.
    if (!TargetsAlive()) {
        EndQuietly();
        return;
    }
    if (IsSequence())
        SeekSequence(time, pass);
    else
        SeekProperty(time, pass);
}

float TweenNode::RoundProgress(double local, bool done) const {
    // An even number of back-and-forth rounds finishes at the start value: 2 rounds end at
    // progress 0, 3 rounds at 1.
    bool endsBack = loopStyle == LoopStyle::BackAndForth && loops > 0 && loops % 2 == 0;
    if (done || duration <= 0) return endsBack ? 0.0f : 1.0f;
    double rounds = local / duration;
    double whole = std::floor(rounds);
    auto p = static_cast<float>(rounds - whole);
    // Odd rounds run back. With duration 2 and local time 2.5, rounds is 1.25, so the progress is
    // 0.25 when repeating and 0.75 when going back and forth.
    if (loopStyle == LoopStyle::BackAndForth && static_cast<long long>(whole) % 2 == 1) p = 1 - p;
    return p;
}

void TweenNode::Complete(TweenPass& /*pass*/) {
    // Set before the callback, so that a Replay made inside it can set the state to Playing and
    // have it stay so.
    state = TweenState::Completed;
    // A setter may have destroyed the target on the way; its callback would then touch a dead object.
    if (!onDone || !TargetsAlive()) return;
    std::function<void()> callback = onDone;  // the callback may replace itself
    callback();
}

void TweenNode::SeekSequence(double time, TweenPass& pass) {
    // Compared before elapsed is overwritten. Time runs backwards when a parent sequence plays a
    // round in reverse.
    bool timeForward = time >= elapsed;
    elapsed = time;
    if (!started) {
        if (time < delay) return;
        Begin();
    }
    double local = std::max(0.0, time - delay);
    double length = duration;
    bool done = length <= 0 || (loops != LOOP_FOREVER && local >= length * loops - TIME_EPS);
    int target = 0;
    double inRound = length;
    if (done) {
        // The end belongs to the last round, at its full length, and not to the start of one more.
        // A sequence of zero length stays in its current round and never reaches the division.
        target = length <= 0 ? round : loops - 1;
    } else {
        target = static_cast<int>(std::floor(local / length));
        inRound = local - target * length;
    }
    // Rounds beyond the limit are dropped with their callbacks: going from round 0 to 5000 resumes
    // at 4000 and plays 1000.
    if (target - round > MAX_ROUNDS_PER_STEP) round = target - MAX_ROUNDS_PER_STEP;
    // Plays each round passed over to its end, so its callbacks run and its tweens reach their
    // last values. With length 2, going from round 0 to local time 5 completes rounds 0 and 1,
    // then seeks round 2 to 1.
    while (round < target) {
        bool back = loopStyle == LoopStyle::BackAndForth && round % 2 == 1;
        SeekEntries(back ? 0 : length, !back, pass);
        if (pass.Aborted() || state != TweenState::Playing) return;
        ++round;
        // Only after the round has been played out; otherwise its children would still be
        // completed and the next round would skip them.
        Rearm();
    }
    if (target < round) round = target;  // played back across a round by a parent running backwards
    bool back = loopStyle == LoopStyle::BackAndForth && round % 2 == 1;
    // In a returning round the inner time is mirrored: 0.5 into a length of 2 seeks to 1.5. The
    // direction flips as well, so time running backwards through such a round moves the entries
    // forwards.
    SeekEntries(back ? length - inRound : inRound, timeForward != back, pass);
    if (pass.Aborted() || state != TweenState::Playing) return;
    if (done) Complete(pass);
}

void TweenNode::SeekEntries(double inner, bool forward, TweenPass& pass) {
    if (!forward) {
        SeekEntriesBack(inner, pass);
        return;
    }
    // By index: callbacks may build tweens, but entries of a playing sequence never change.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        // Relies on the entries being ordered by their start: the first one still ahead ends the
        // walk.
        if (e.at > inner + TIME_EPS) break;
        if (!e.node) {
            if (e.fired) continue;
            // Marked before the call, so a nested seek cannot run it twice. Rearm clears the mark
            // for the next round.
            e.fired = true;
            if (e.call) e.call();
        } else {
            // The child gets time counted from its own place in the sequence: an entry at 1 is
            // sought to 1.5 when inner is 2.5.
            e.node->SeekTo(inner - e.at, pass);
        }
        if (pass.Aborted() || state != TweenState::Playing || !TargetsAlive()) return;
    }
}

void TweenNode::SeekEntriesBack(double inner, TweenPass& pass) {
    // Runs from last to first, so that where two tweens animate the same property the earlier one
    // writes last and its value stands.
    for (std::size_t i = entries.size(); i-- > 0;) {
        Entry& e = entries[i];
        if (!e.node) continue;  // callbacks run forwards only
        TweenNode& child = *e.node;
        // A child that never began has no captured start to return to.
        if (!child.everStarted || child.state == TweenState::Cancelled) continue;
        double t = std::max(0.0, inner - e.at);
        // An entry at 1 with span 2 is left alone at inner 3.5, sought to 1.5 at inner 2.5, and
        // held at 0 once inner falls below 1.
        if (t >= child.Span() - TIME_EPS) continue;  // not reached yet on the way back
        child.state = TweenState::Playing;
        // Keeps the child from taking the not-started path, where a time inside its delay would
        // return without writing the start value.
        child.started = true;
        child.SeekTo(t, pass);
        if (pass.Aborted() || state != TweenState::Playing) return;
    }
}

void TweenNode::Rearm() {
    for (Entry& e : entries) {
        e.fired = false;
        if (!e.node) continue;
        TweenNode& child = *e.node;
        // Cancelled children keep their state, so they stay skipped in later rounds.
        if (child.state == TweenState::Completed) child.state = TweenState::Playing;
        child.started = false;
        child.elapsed = 0;
        child.round = 0;
        // Nested sequences are reset all the way down. The node Rearm is called on keeps its own
        // time and round, which SeekSequence is still using.
        child.Rearm();
    }
}

void TweenNode::FinishNow() {
    Settle();
    if (state != TweenState::Playing) return;
    if (loops == LOOP_FOREVER) {
        // Finishing an endless loop ends the round it is in.
        double local = std::max(0.0, elapsed - delay);
        // A sequence already counts its rounds; a single tween derives the number from its time.
        // With duration 2 and local time 5 the current round is 2, so loops becomes 3 and the end
        // lies at 6 after the delay.
        int current = IsSequence() || duration <= 0 ? round : static_cast<int>(std::floor(local / duration));
        loops = current + 1;
    }
    TweenPass pass{this, epoch};
    // Goes through the normal seek, so a tween still in its delay captures its start first and due
    // callbacks run in order.
    SeekTo(Span(), pass);
}

void TweenNode::Rewind() {
    Settle();
    // A tween that never began has written nothing, so there is nothing to put back.
    if (everStarted && TargetsAlive()) {
        if (IsSequence()) {
            TweenPass pass{this, epoch};
            SeekEntriesBack(0, pass);
        } else {
            // Writes the value directly instead of seeking, so neither the state nor the
            // completion callback is involved.
            Apply(ApplyEase(ease, 0));
        }
    }
    state = TweenState::Playing;
    started = false;
    elapsed = 0;
    round = 0;
    Rearm();
}

// Treats the value as four separate numbers, whatever type it holds; used for the access channels
// apart from alpha.
TweenValue TweenNode::Blend(float eased) const {
    TweenValue out;
    for (int i = 0; i < 4; ++i) {
        out.v[i] = Lerp(from.v[i], to.v[i], eased);
        if (snapped) out.v[i] = std::round(out.v[i]);
    }
    return out;
}

void TweenNode::Apply(float eased) {
    // Decided by hot fields only: the access block sits on a cache line transform tweens never need.
    if (channel >= TweenChannel::AccessFloat) {
        // The test above needs the access channels to be numbered from AccessFloat upwards. A
        // transform channel placed after it would end up here and not be applied.
        if (access) ApplyAccess(eased);
    } else if (transform) {
        ApplyTransform(eased);
    }
}

void TweenNode::ApplyAccess(float eased) {
    if (channel == TweenChannel::AccessAlpha) {
        // Only the alpha: the colour's other channels may be animated or set by someone else.
        TweenValue c = access->get();
        float a = Lerp(from.v[3], to.v[3], eased);
        c.v[3] = snapped ? std::round(a) : a;
        access->set(c);
        return;
    }
    access->set(Blend(eased));
}

void TweenNode::ApplyTransform(float eased) {
    Transform& t = *transform;
    auto snap = [this](const Vector3& v) { return snapped ? Round(v) : v; };
    auto snap1 = [this](float v) { return snapped ? std::round(v) : v; };
    switch (channel) {
        case TweenChannel::Position: t.SetPosition(snap(BlendVector3(eased))); break;
        case TweenChannel::LocalPosition: t.SetLocalPosition(snap(BlendVector3(eased))); break;
        case TweenChannel::PositionAxis: {
            // The position is read afresh each step and only one component replaced, so another
            // tween can drive the other axes at the same time.
            Vector3 p = t.position();
            AxisOf(p, axis) = snap1(Lerp(from.v[0], to.v[0], eased));
            t.SetPosition(p);
            break;
        }
        case TweenChannel::LocalPositionAxis: {
            Vector3 p = t.localPosition();
            AxisOf(p, axis) = snap1(Lerp(from.v[0], to.v[0], eased));
            t.SetLocalPosition(p);
            break;
        }
        case TweenChannel::Rotation:
            t.SetRotation(Quaternion::SlerpUnclamped(from.AsQuaternion(), to.AsQuaternion(), eased));
            break;
        case TweenChannel::LocalRotation:
            t.SetLocalRotation(Quaternion::SlerpUnclamped(from.AsQuaternion(), to.AsQuaternion(), eased));
            break;
        case TweenChannel::LocalScale: t.SetLocalScale(snap(BlendVector3(eased))); break;
        case TweenChannel::LocalScaleAxis: {
            Vector3 s = t.localScale();
            AxisOf(s, axis) = snap1(Lerp(from.v[0], to.v[0], eased));
            t.SetLocalScale(s);
            break;
        }
        case TweenChannel::Jump: {
            Vector3 p = Vector3::LerpUnclamped(from.AsVector3(), to.AsVector3(), eased);
            // The lift is added on top of the straight path and before snapping, so the rounded
            // height includes it. This channel needs shape to be set.
            p.y += TweenShapes::JumpLift(eased, shape->power, shape->count);
            t.SetPosition(snap(p));
            break;
        }
        case TweenChannel::KickPosition:
        case TweenChannel::KickScale: {
            float w = TweenShapes::KickWave(eased, shape->count, shape->elasticity);
            // Here to is the strength of the kick and not a destination: a rest of 1, a strength
            // of 0.5 and a wave of -0.4 give 0.8.
            Vector3 v = snap(from.AsVector3() + to.AsVector3() * w);
            if (channel == TweenChannel::KickPosition)
                t.SetLocalPosition(v);
            else
                t.SetLocalScale(v);
            break;
        }
        case TweenChannel::Jitter:
            // The offset is added to the captured start and not to the current position, so the
            // shaking does not add up from step to step.
            t.SetLocalPosition(snap(from.AsVector3() + TweenShapes::JitterOffset(shape->path, eased)));
            break;
        default: break;
    }
}

}  // namespace pobbin
