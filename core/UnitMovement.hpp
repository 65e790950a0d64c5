#pragma once
#include <functional>
#include <optional>

#include "core/Direction.hpp"
#include "core/IControllable.hpp"
#include "platform/Component.hpp"
#include "platform/Sequence.hpp"

namespace pobbin {

class GameEvent;
class IMoveRules;
class IStageFlow;
class TrailRenderer;
class UnitResources;
struct RaycastHit;

// The hero's movement: steps, pushes, jumps with the blocked-jump bounce, spins and warps, each played
// as a tween shape and counted into the turn; the landing check when the turn's movements have ended.
class UnitMovement : public Component, public IControllable {
public:
    enum class UnitState { Idle = 0, Moving = 1 };
    enum class ID { Player = 0, Enemy = 1, Other = 2 };

    static constexpr int UNIT_SIZE = 2;

    // Authored.
    Direction facingDirection = Direction::Up;
    ID id = ID::Player;
    float cooldownDuration = 0.05f;
    float shortHopDuration = 0.2f;
    float bigHopDuration = 0.35f;
    float warpDuration = 0.25f;
    float shortHopForce = 0.6f;
    float bigHopForce = 1.6f;
    Transform* modelAnchor = nullptr;
    SceneObject* jumpProjection = nullptr;
    GameEvent* startMovementEvent = nullptr;
    GameEvent* startJumpEvent = nullptr;
    GameEvent* onBonkEvent = nullptr;
    GameEvent* impossibleMoveEvent = nullptr;
    GameEvent* endMovementEvent = nullptr;
    // Told of every move the player's input starts (U R D L, J), for the stage's history.
    std::function<void(char move)> onMoveTaken;
    // Raised when the hero starts to fall. A stage that shows a failure banner restarts from the
    // banner instead, and switches restartAfterFall off.
    GameEvent* onFallEvent = nullptr;
    bool restartAfterFall = true;
    // Wiring: the stage's rules, which decide how far each move goes; none, and rays feel the way.
    IMoveRules* moveRules = nullptr;
    // The rules that decide this unit's turn: the stage's, for the hero of a scene that has them.
    IMoveRules* Rules() const { return id == ID::Player ? moveRules : nullptr; }
    Ref<IStageFlow> stageFlow;  // what restarts the stage after a fall, handed over by the stage builder
    // Whether a move pressed while the hero moves is kept (the last one) and taken once the turn has
    // ended; taken from BufferMoveSettings when the hero starts. Off, such a press is dropped.
    bool bufferMove = false;

    // State.
    UnitState playerState = UnitState::Idle;
    bool canJump = true;
    int jumpModifier = 3;
    int stepSize = 1;
    BlockRef currentSpecialBlock;
    BlockRef previousSpecialBlock;
    TrailRenderer* backTrail = nullptr;
    UnitResources* resources = nullptr;

    void Awake() override;
    void Update() override;
    void Start() override;

    void ReceiveAxisInput(Direction moveDirection) override;
    void ReceiveJumpInput() override;

    void MoveIntoDirection(Direction direction, bool isAuto, int multiplier);
    void JumpIntoDirection(bool isAuto);
    void SpinIntoPlace(RotationType rotationType);
    void WarpIntoPosition(const Vector3& targetPosition);
    void RotateFacingDirection(RotationType rotationType);

    void AfterMoveCheck();
    bool CheckGroundHit(RaycastHit& hit) const;
    bool CheckGround();
    bool IsPathBlocked(Direction direction, int distance, bool checkInBetween) const;

    void SetIdleState() {
        playerState = UnitState::Idle;
        bufferedMove_.reset();
    }
    // Forgets a kept move: the controls went off (a show, the tutorial) or the stage put the hero back.
    void ClearBufferedMove() { bufferedMove_.reset(); }
    bool hasBufferedMove() const { return bufferedMove_.has_value(); }
    void ProhibitJump() { canJump = false; }

private:
    SceneObject* Landing() const;
    void CheckGroundType(SceneObject& ground);
    void BeginMove(bool counted, bool isJump);
    void OnComplete();
    void FailSequence();
    void HideProjection();
    Sequence JumpOnBarrierSequence(int localJumpModifier);
    Routine Cooldown();
    bool KeepForLater(char move);
    int StepCells(Direction direction, bool isAuto, int multiplier) const;
    int JumpCells() const;
    void TakeBufferedMove();

    std::optional<char> bufferedMove_;  // U R D L or J
    Ref<SceneObject> landing_;  // where the last movement came down; empty when nothing held the hero
};

}  // namespace pobbin
