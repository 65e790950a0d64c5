#pragma once
#include <functional>
#include <vector>

#include "flow/StageResult.hpp"
#include "platform/Component.hpp"

namespace pobbin {

class Button;
class CanvasGroup;
class IStageFlow;
class RankDataLine;
class RankingCountDisplay;
class Text;

// The panel that opens at the goal: the stage, the steps and jumps used with the medal earned, the
// limits of every medal with the best one held, and the way on (next stage, or the menu).
class ResultsPanel : public Component {
public:
    // Authored.
    float fadeDuration = 0.3f;
    float delay = 0.2f;
    Text* worldDisplay = nullptr;
    Text* stageDisplay = nullptr;
    RankingCountDisplay* rankingCountDisplay = nullptr;
    std::vector<RankDataLine*> rankDataLines;  // best medal first
    // Exactly one of them is shown: the next stage, the next world's first stage, or the menu.
    Ref<SceneObject> nextStageButton, nextWorldButton, mainMenuButton;
    // The notices share one spot, so they take turns there, each for noticeSeconds.
    Ref<SceneObject> newWorldDisplay, tryAgainDisplay, worldCompletedDisplay;
    Ref<IStageFlow> stageFlow;  // whether the stage lets the hero jump; handed over by the stage builder
    Text* notSavedDisplay = nullptr;  // "Not saved: the disk is full", shown only then
    float noticeSeconds = 2.2f;
    CanvasGroup* canvasGroup = nullptr;
    // Runs once the panel has faded in and its first button is ready (a rating prompt, a sound).
    std::function<void(const StageResult& result)> onShown;
    // The back key and the pad's right button: the way back to the menu.
    std::function<void()> onBack;

    Button* firstSelection = nullptr;

    void Show(const StageResult& result);
    // A notice told of by another part of the game (a skin earned at the goal), which may come just
    // before or after the panel shows: it takes its turn in the notices' spot with the others.
    void AddNotice(SceneObject& notice);
    // Return and the pad's bottom button take the way on even before (or without) a focused button;
    // the back key goes back.
    void Update() override;

private:
    Routine Activate(StageResult result);
    void FillRows(Rank best);
    SceneObject* ShowWayOn(const StageResult& result);
    std::vector<SceneObject*> Notices(const StageResult& result) const;
    Routine TakeTurns(std::vector<Ref<SceneObject>> notices);
    void StartTurns();
    bool FocusIsInside() const;

    std::vector<Ref<SceneObject>> notices_, toldNotices_;
    RoutineHandle turns_{};
    bool shown_ = false;
};

}  // namespace pobbin
