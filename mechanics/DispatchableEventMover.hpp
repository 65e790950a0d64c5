#pragma once
#include <string>
#include <vector>

#include "core/Direction.hpp"
#include "core/IControllable.hpp"
#include "mechanics/BlockSounds.hpp"
#include "mechanics/IDispatchableEvent.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class GameEvent;
class IMoveRules;
class BlockPath;
class MovementPreviewIcon;

// A block that slides one cell along its path each time it is told to act, back and forth or round
// a loop, carrying the hero standing on it.
class DispatchableEventMover : public Component, public IEventBlock, public IDispatchableEvent {
public:
    // Authored.
    float duration = 0.3f;
    std::vector<Direction> movementPattern;
    bool loop = false;
    GameEvent* onActionEvent = nullptr;
    std::string actionSFX = "mover";
    BlockSounds sounds;  // wiring: where its sound goes, given by its builder
    std::string previewIconTemplate;  // a template name; empty: no arrows
    BlockPath* blockPath = nullptr;
    // Wiring: the stage's rules, which say where the piece numbered `piece` goes on the turns whose
    // end they play; none, and the mover follows its pattern by itself.
    IMoveRules* rules = nullptr;
    int piece = -1;

    // Built when the scene starts.
    std::vector<Vector3> patternPositions;
    std::vector<MovementPreviewIcon*> previewIcons;
    Ref<UnitMovement> unitOnTop;
    int currentPosition = 0;
    int step = 1;

    void Start() override;
    void OnDestroy() override;
    bool ActionEvent() override;
    void OnEnterEvent(UnitMovement& unit) override;
    void OnExitEvent(UnitMovement& unit) override;

    void UpdatePreviewIcons();

private:
    void BuildPositions();
    void AddPreviewIcon();
    void HideIcons();
    int movesUnderWay_ = 0;  // late-event slots this mover still has to end
};

}  // namespace pobbin
