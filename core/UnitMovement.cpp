#include "core/UnitMovement.hpp"

#include <string_view>

#include "core/ActionSequences.hpp"
#include "core/BufferMoveSettings.hpp"
#include "core/GameEvent.hpp"
#include "core/IStageFlow.hpp"
#include "core/GroundContact.hpp"
#include "core/IMoveRules.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitResources.hpp"
#include "platform/Layers.hpp"
#include "platform/Physics.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Sequence.hpp"
#include "platform/Time.hpp"
#include "platform/Tweens.hpp"
#include "platform/render/TrailRenderer.hpp"

namespace pobbin {

namespace {
void RaiseIfAssigned(GameEvent* e) {
    if (e) e->Raise();
}
constexpr float BONK_HEIGHT = 1.0f;
}  // namespace

void UnitMovement::Awake() {
    // Clears what the previous stage left; a mechanic registered before this point would be
    // dropped.
    if (id == ID::Player) TurnSequencer::ResetData();
}

// The hero watches its own turns: a slot nobody ends would otherwise freeze input without a word.
void UnitMovement::Update() {
    if (id == ID::Player) TurnSequencer::CheckForStall(Time::time);
    TakeBufferedMove();
}

// A press while the hero moves: kept (the last one wins) when the player asked for it, else dropped.
bool UnitMovement::KeepForLater(char move) {
    if (playerState == UnitState::Idle) {
        bufferedMove_.reset();  // a fresh press wins over one kept from the last turn
        return false;
    }
    if (bufferMove && id == ID::Player) bufferedMove_ = move;
    return true;
}

// Taken in the frame after the turn has ended, never while the game is paused.
void UnitMovement::TakeBufferedMove() {
    if (!bufferedMove_ || playerState != UnitState::Idle || Time::timeScale == 0) return;
    const char move = *bufferedMove_;
    bufferedMove_.reset();
    if (move == 'J') {
        ReceiveJumpInput();
        return;
    }
    const std::string_view moves = "URDL";
    ReceiveAxisInput(static_cast<Direction>(moves.find(move)));
}

void UnitMovement::Start() {
    backTrail = gameObject().GetComponentInChildren<TrailRenderer>(true);
    resources = GetComponent<UnitResources>();
    jumpModifier = 3;
    stepSize = 1;
    transform().SetRotation(Quaternion::Euler(0, static_cast<float>(DirectionUtil::GetAngleByDirection(facingDirection)), 0));
    HideProjection();
    playerState = UnitState::Idle;
    bufferMove = BufferMoveSettings::On();
    TurnSequencer::player = this;
}

void UnitMovement::ReceiveAxisInput(Direction moveDirection) {
    if (KeepForLater("URDL"[static_cast<int>(moveDirection) & 3])) return;
    if (IMoveRules* rules = Rules()) rules->BeginTurn("URDL"[static_cast<int>(moveDirection) & 3]);
    MoveIntoDirection(moveDirection, false, 1);
    if (playerState == UnitState::Moving && onMoveTaken) onMoveTaken("URDL"[static_cast<int>(moveDirection) & 3]);
}

void UnitMovement::ReceiveJumpInput() {
    if (KeepForLater('J') || !canJump) return;
    if (IMoveRules* rules = Rules()) rules->BeginTurn('J');
    JumpIntoDirection(false);
    if (onMoveTaken) onMoveTaken('J');
}

void UnitMovement::HideProjection() {
    if (jumpProjection) jumpProjection->SetActive(false);
}

bool UnitMovement::IsPathBlocked(Direction direction, int distance, bool checkInBetween) const {
    Vector3 v = DirectionUtil::GetVectorByDirection(direction);
    int first = checkInBetween ? 1 : distance;
    if (first > distance) return false;
    for (int i = first; i <= distance; ++i) {
        // The ray covers heights from 2 down to 1 above the base position, so anything lower does
        // not block. Cell 3 is offset by v times 6.
        Vector3 origin = Vector3Extensions::From(transform().position()) + v * static_cast<float>(UNIT_SIZE * i) +
                         Vector3{0, 2, 0};
        RaycastHit hit;
        // The first cell whose ray meets anything solid decides. Items and the goal are trigger volumes:
        // were they to answer, a push could carry the hero past them into a wall.
        if (Physics::Raycast(origin, Vector3::Down(), hit, 1.0f, Layers::ALL, QueryTriggerInteraction::Ignore))
            return hit.gameObject() && hit.gameObject()->CompareTag("Ground");
    }
    return false;
}

// Takes the hero's slot before its tween exists. An uncounted move adds a movement slot without a
// new sequence and uses up no step or jump. For a counted one, the synchronised events are called
// before the new total is compared with the rank's allowance.
void UnitMovement::BeginMove(bool counted, bool isJump) {
    playerState = UnitState::Moving;
    if (!counted) {
        TurnSequencer::movementCount += 1;
        return;
    }
    TurnSequencer::StartSequence();
    if (resources) isJump ? resources->UseJump() : resources->UseStep();
}

// How far a step (or a push, `isAuto`) goes, or -1 when nothing ahead is free: the rules say, when
// the hero has them.
int UnitMovement::StepCells(Direction direction, bool isAuto, int multiplier) const {
    if (IMoveRules* rules = Rules()) {
        if (!isAuto) return rules->StepCells(direction);
        const int cells = rules->PushCells(direction, multiplier);
        return cells > 0 ? cells : -1;
    }
    for (int k = multiplier; k >= 1; --k)
        if (!IsPathBlocked(direction, k, true)) return k;
    return -1;
}

int UnitMovement::JumpCells() const {
    if (IMoveRules* rules = Rules()) return rules->JumpCells();
    int d = jumpModifier;
    while (d > 0 && IsPathBlocked(facingDirection, d, false)) d -= 1;
    return d;
}

void UnitMovement::MoveIntoDirection(Direction direction, bool isAuto, int multiplier) {
    int distance = StepCells(direction, isAuto, multiplier);
    if (distance < 0) {
        if (!isAuto) {
            RaiseIfAssigned(impossibleMoveEvent);
            return;
        }
        distance = 0;  // a push against a wall is a hop in place
    }
    HideProjection();
    RaiseIfAssigned(startMovementEvent);
    BeginMove(id == ID::Player && !isAuto, false);
    auto seq = ActionSequences::Movement(transform(), static_cast<float>(distance * UNIT_SIZE), direction, shortHopForce,
                                         shortHopDuration);
    if (direction != facingDirection) {
        facingDirection = direction;
        seq.With(ActionSequences::Rotate(transform(), direction, shortHopDuration));
    }
    seq.WhenDone([self = Ref<UnitMovement>(this)] {
        if (self) self->OnComplete();
    });
}

void UnitMovement::JumpIntoDirection(bool isAuto) {
    const int d = JumpCells();
    HideProjection();
    RaiseIfAssigned(startJumpEvent);
    BeginMove(id == ID::Player && !isAuto, true);
    Sequence seq =
        d < jumpModifier ? JumpOnBarrierSequence(d)
                         : ActionSequences::Movement(transform(), static_cast<float>(d * UNIT_SIZE), facingDirection,
                                                     bigHopForce, bigHopDuration);
    seq.WhenDone([self = Ref<UnitMovement>(this)] {
        if (self) self->OnComplete();
    });
}

// Expects a free cell nearer than the full jump. The hero jumps the full distance, then bounces
// back cell by cell: with J = 3 and d = 1 it lands on cell 3 and then cell 2 at bonk height,
// raising onBonkEvent each time, and ends on cell 1 at y0. With the default durations that takes
// 0.35 + 0.2 + 0.2 = 0.75 seconds.
Sequence UnitMovement::JumpOnBarrierSequence(int localJumpModifier) {
    const int J = jumpModifier;
    const int d = localJumpModifier;
    Transform& t = transform();
    const float y0 = t.position().y;
    Vector3 start = t.position();
    // Applied at once, before any tween, so y0 must be read first or the last hop could not return
    // to it.
    start.y = BONK_HEIGHT;
    t.SetPosition(start);
    Vector3 ahead = DirectionUtil::GetVectorByDirection(facingDirection) * static_cast<float>(UNIT_SIZE);
    auto target = [&](int cells, float height) {
        Vector3 p = start + ahead * static_cast<float>(cells);
        p.y = height;
        return p;
    };
    Ref<UnitMovement> self(this);
    auto bonk = [self] {
        if (!self) return;
        RaiseIfAssigned(self->onBonkEvent);
        Vector3 p = self->transform().position();
        p.y = BONK_HEIGHT;
        self->transform().SetPosition(p);
    };
    Sequence seq = Sequence::Create(&t);
    seq.Then(Tweens::JumpTo(t, target(J, BONK_HEIGHT), bigHopForce, 1, bigHopDuration));
    seq.ThenCall(bonk);
    for (int k = J - 1; k >= d + 1; --k) {
        seq.Then(Tweens::JumpTo(t, target(k, BONK_HEIGHT), shortHopForce, 1, shortHopDuration));
        seq.ThenCall(bonk);
    }
    seq.Then(Tweens::JumpTo(t, target(d, y0), shortHopForce, 1, shortHopDuration));
    seq.ThenCall([self, y0] {
        if (!self) return;
        Vector3 p = self->transform().position();
        p.y = y0;
        self->transform().SetPosition(p);
    });
    return seq;
}

void UnitMovement::SpinIntoPlace(RotationType rotationType) {
    playerState = UnitState::Moving;
    TurnSequencer::movementCount += 1;
    if (IMoveRules* rules = Rules()) {
        facingDirection = rules->SpinFacing().value_or(facingDirection);
    } else {
        RotateFacingDirection(rotationType);
    }
    HideProjection();
    RaiseIfAssigned(startMovementEvent);
    auto seq = ActionSequences::Rotate(transform(), facingDirection, shortHopDuration);
    seq.With(ActionSequences::Hop(transform(), shortHopForce, shortHopDuration));
    seq.WhenDone([self = Ref<UnitMovement>(this)] {
        if (self) self->OnComplete();
    });
}

void UnitMovement::WarpIntoPosition(const Vector3& targetPosition) {
    playerState = UnitState::Moving;
    TurnSequencer::movementCount += 1;
    float savedTrailTime = 0;
    if (backTrail) {
        savedTrailTime = backTrail->time;
        backTrail->time = 0;  // no streak across the stage
    }
    auto seq = ActionSequences::Warp(transform(), targetPosition, warpDuration);
    seq.WhenDone([self = Ref<UnitMovement>(this), savedTrailTime] {
        if (!self) return;
        // Restored before OnComplete: without a cooldown that call can lead straight to another
        // warp, which would then save 0 as the trail length.
        if (self->backTrail) self->backTrail->time = savedTrailTime;
        self->OnComplete();
    });
}

void UnitMovement::RotateFacingDirection(RotationType rotationType) {
    switch (rotationType) {
        case RotationType::CounterClockwise: facingDirection = DirectionUtil::RotateCounterClockwise(facingDirection); break;
        case RotationType::Flip: facingDirection = DirectionUtil::Flip(facingDirection); break;
        default: facingDirection = DirectionUtil::RotateClockwise(facingDirection); break;
    }
}

Routine UnitMovement::Cooldown() {
    co_await WaitSeconds(cooldownDuration);
    TurnSequencer::EndMovement(this);
}

void UnitMovement::OnComplete() {
    if (gameObject().activeInHierarchy()) {
        if (cooldownDuration > 0) {
            StartRoutine(Cooldown());
        } else {
            TurnSequencer::EndMovement(this);
        }
    } else {
        // Hidden mid-move (the goal): no landing check, but the move's own slot is counted out too,
        // or a leftover count would swallow the landing check of the next movement.
        if (TurnSequencer::movementCount > 0) TurnSequencer::movementCount -= 1;
        TurnSequencer::EndSequence(this);
    }
    landing_ = Landing();
    if (!landing_.Get()) return;
    GroundContact::heroGround = landing_;
    RaiseIfAssigned(endMovementEvent);
    if (modelAnchor && !destroyed())
        Tweens::KickPosition(*modelAnchor, {0, -0.5f, 0}, 0.2f, 10, 1.0f).Eased(Ease::OutCirc);
}

bool UnitMovement::CheckGroundHit(RaycastHit& hit) const {
    // The ray starts 1 above the position and is 2 long, so it finds ground down to 1 below.
    Vector3 up = transform().up();
    return Physics::Raycast(transform().position() + up, -up, hit, 2.0f, Layers::GetMask({"Ground"}));
}

// The ground the movement that just ended came down on: the rules' landing, or without them what
// a ray finds under the hero.
SceneObject* UnitMovement::Landing() const {
    if (IMoveRules* rules = Rules()) return rules->NextLanding();
    RaycastHit hit;
    return CheckGroundHit(hit) ? hit.gameObject() : nullptr;
}

bool UnitMovement::CheckGround() {
    // The rules landed the hero when its movement ended; a scene without them looks again now, once
    // everything moving with the hero has come to rest.
    if (!Rules()) landing_ = Landing();
    SceneObject* ground = landing_.Get();
    if (!ground) return false;
    CheckGroundType(*ground);
    return true;
}

void UnitMovement::CheckGroundType(SceneObject& ground) {
    IEventBlock* block = ground.GetComponent<IEventBlock>();
    if (!block) {
        if (currentSpecialBlock) currentSpecialBlock->OnExitEvent(*this);
        previousSpecialBlock = {};
        currentSpecialBlock = {};
        return;
    }
    if (currentSpecialBlock && !(currentSpecialBlock == block)) currentSpecialBlock->OnExitEvent(*this);
    currentSpecialBlock = block;
}

void UnitMovement::AfterMoveCheck() {
    if (!CheckGround()) {
        FailSequence();
        return;  // the turn is never closed: the stage restarts
    }
    if (currentSpecialBlock && !(currentSpecialBlock == previousSpecialBlock)) {
        currentSpecialBlock->OnEnterEvent(*this);
        previousSpecialBlock = currentSpecialBlock;  // the block now owns the turn
        return;
    }
    TurnSequencer::EndSequence(this);
}

void UnitMovement::FailSequence() {
    bufferedMove_.reset();  // a fall ends the attempt: nothing is taken after it
    auto seq = ActionSequences::Fall(transform(), shortHopDuration);
    if (onFallEvent && id == ID::Player) onFallEvent->Raise();
    seq.WhenDone([self = Ref<UnitMovement>(this)] {
        if (self && self->id == ID::Player && self->restartAfterFall && self->stageFlow) self->stageFlow->ResetLevel();
    });
}

}  // namespace pobbin
