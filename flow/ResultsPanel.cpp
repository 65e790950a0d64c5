#include "flow/ResultsPanel.hpp"

#include "core/RankingManager.hpp"
#include "flow/GameManager.hpp"
#include "flow/RankDataLine.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"
#include "flow/ObjectListActivator.hpp"

namespace pobbin {

bool ResultsPanel::HasNotification(WorldUIEvent::NotificationType type) const {
    return hasNotificationOfType && hasNotificationOfType(type);
}

void ResultsPanel::Show(const StageResult& result) {
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    if (canvasGroup) canvasGroup->SetAlpha(0);
    if (worldDisplay) worldDisplay->text = result.heading.empty() ? "World " + std::to_string(result.world) : result.heading;
    if (stageDisplay) stageDisplay->text = result.title.empty() ? "Stage " + std::to_string(result.stage) : result.title;
    if (nextStageButton) nextStageButton->SetActive(result.offerNextStage);
    if (mainMenuButton) mainMenuButton->SetActive(!result.offerNextStage);
    SceneObject* shown = result.offerNextStage ? nextStageButton.Get() : mainMenuButton.Get();
    firstSelection = shown ? shown->GetComponentInChildren<Button>(true) : nullptr;  // the panel is not on yet
    gameObject().SetActive(true);
    if (newWorldDisplay) newWorldDisplay->SetActive(HasNotification(WorldUIEvent::NotificationType::Unlock));
    if (worldCompletedDisplay) worldCompletedDisplay->SetActive(HasNotification(WorldUIEvent::NotificationType::Complete));
    if (tryAgainDisplay) tryAgainDisplay->SetActive(result.rank == Rank::None);
    if (notSavedDisplay) {
        notSavedDisplay->text = "Not saved: " + result.unsaved;
        notSavedDisplay->gameObject().SetActive(!result.unsaved.empty());
    }
    if (auto* activator = GetComponent<ObjectListActivator>()) {
        GameManager* gm = GameManager::instance.Get();
        activator->SetActivation(!gm || gm->JumpIsAllowed());
    }
    StartRoutine(Activate(result));
}

void ResultsPanel::FillRows(Rank best) {
    const RankingManager* ranking = RankingManager::instance.Get();
    const int n = static_cast<int>(rankDataLines.size());
    for (int i = 0; i < n && i < 3; ++i) {
        RankDataLine* row = rankDataLines[static_cast<std::size_t>(i)];
        if (!row) continue;
        const auto medal = static_cast<Rank>(n - i);
        if (ranking) {
            auto [steps, jumps] = ranking->GetMovesbyRank(medal);
            row->SetValues(steps, jumps);
        }
        row->SetHighlight(medal == best);
        row->SetAcquiredIcon(best >= medal);
    }
}

Routine ResultsPanel::Activate(StageResult result) {
    if (canvasGroup) {
        CanvasGroup* group = canvasGroup;
        Tweens::FloatTo(
            this, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, fadeDuration);
    }
    if (rankingCountDisplay) rankingCountDisplay->SetValues(result.steps, result.jumps, result.rank);
    FillRows(result.best);
    CanvasGroup* group = canvasGroup;
    co_await WaitUntil([group] { return !group || group->alpha() >= 1.0f; });
    co_await WaitSeconds(delay);
    if (result.playingOnPC && firstSelection) firstSelection->Select();
    if (onShown) onShown(result);
}

}  // namespace pobbin
