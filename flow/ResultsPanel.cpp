/*
 * Presents a finished stage: the titles, the way on, the medal table and the notices that take
 * turns. Show fills the panel while it is still transparent, then starts two routines: one fades
 * it in and hands over the focus, the other cycles the notices. Notices come from the result and
 * from AddNotice, which may be called before or after Show. Update turns the back and confirm
 * inputs into the callback or a press of the chosen button.
 */
#include "flow/ResultsPanel.hpp"

#include "core/RankingManager.hpp"
#include "core/IStageFlow.hpp"
#include "flow/RankDataLine.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Transform.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "flow/ObjectListActivator.hpp"

namespace pobbin {

void ResultsPanel::Show(const StageResult& result) {
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    if (canvasGroup) canvasGroup->SetAlpha(0);
    if (worldDisplay) {
        if (result.heading.empty()) worldDisplay->SetMessage("World {0}", {std::to_string(result.world)});
        else worldDisplay->text = result.heading;
    }
    if (stageDisplay) {
        if (result.title.empty()) stageDisplay->SetMessage("Stage {0}", {std::to_string(result.stage)});
        else stageDisplay->text = result.title;
    }
    SceneObject* shown = ShowWayOn(result);
    firstSelection = shown ? shown->GetComponentInChildren<Button>(true) : nullptr;  // the panel is not on yet
    gameObject().SetActive(true);
    // Only the panel's own notices are rebuilt; those told of before this call stay in
    // toldNotices_ and join the turns.
    notices_.clear();
    for (SceneObject* display : {tryAgainDisplay.Get(), worldCompletedDisplay.Get(), newWorldDisplay.Get()})
        if (display) display->SetActive(false);
    for (SceneObject* notice : Notices(result)) notices_.emplace_back(notice);
    if (notSavedDisplay) {
        notSavedDisplay->SetMessage("Not saved: {0}", {result.unsaved});
        notSavedDisplay->gameObject().SetActive(!result.unsaved.empty());
    }
    if (auto* activator = GetComponent<ObjectListActivator>()) {
        const IStageFlow* flow = stageFlow.Get();
        activator->SetActivation(!flow || flow->JumpIsAllowed());
    }
    StartRoutine(Activate(result));
    shown_ = true;
    StartTurns();
}

// Before Show the notice only waits in the list; afterwards the turns restart from the first
// notice, with the new one at the end.
void ResultsPanel::AddNotice(SceneObject& notice) {
    notice.SetActive(false);
    toldNotices_.emplace_back(&notice);
    if (shown_) StartTurns();
}

// The panel's own notices first, then those told of, in the order they came.
void ResultsPanel::StartTurns() {
    std::vector<Ref<SceneObject>> all = notices_;
    all.insert(all.end(), toldNotices_.begin(), toldNotices_.end());
    // The running turns hold their own copy of the list, so they are stopped before new ones
    // start; two at once would switch each other's notices off.
    StopRoutine(turns_);
    turns_ = StartRoutine(TakeTurns(std::move(all)));
}

// The next world's button stands in for the next stage's; without either, the menu's.
SceneObject* ResultsPanel::ShowWayOn(const StageResult& result) {
    // The next stage wins when both are offered, and a world without its button falls back to the
    // menu.
    const bool world = result.offerNextWorld && nextWorldButton && !result.offerNextStage;
    const bool stage = result.offerNextStage;
    if (nextStageButton) nextStageButton->SetActive(stage);
    if (nextWorldButton) nextWorldButton->SetActive(world);
    if (mainMenuButton) mainMenuButton->SetActive(!stage && !world);
    if (stage) return nextStageButton.Get();
    return world ? nextWorldButton.Get() : mainMenuButton.Get();
}

// What this run says, in the order the menu plays it: no medal, then the world completed, then the
// world opened; a type queued twice (two worlds at once) is said once.
std::vector<SceneObject*> ResultsPanel::Notices(const StageResult& result) const {
    using Type = WorldUIEvent::NotificationType;
    auto queued = [&](Type type) {
        for (const WorldUIEvent& e : result.notices)
            if (e.notification == type) return true;
        return false;
    };
    std::vector<SceneObject*> out;
    if (tryAgainDisplay && result.rank == Rank::None) out.push_back(tryAgainDisplay.Get());
    if (worldCompletedDisplay && queued(Type::Complete)) out.push_back(worldCompletedDisplay.Get());
    if (newWorldDisplay && queued(Type::Unlock)) out.push_back(newWorldDisplay.Get());
    return out;
}

Routine ResultsPanel::TakeTurns(std::vector<Ref<SceneObject>> notices) {
    if (notices.empty()) co_return;
    // With three notices i runs 0, 1, 2, 0 and so on; a single notice is switched on once and
    // stays. The references are tested on every turn because a notice may be gone after the wait.
    for (std::size_t i = 0;; i = (i + 1) % notices.size()) {
        for (std::size_t k = 0; k < notices.size(); ++k)
            if (notices[k]) notices[k]->SetActive(k == i);
        if (notices.size() == 1) co_return;
        co_await WaitSeconds(noticeSeconds);
    }
}

bool ResultsPanel::FocusIsInside() const {
    EventSystem* events = EventSystem::current();
    const SceneObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    // The focus may sit on a child of the panel, so the parents are climbed until the panel or the
    // root is reached.
    for (const Transform* t = selected ? &selected->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &gameObject()) return true;
    return false;
}

void ResultsPanel::Update() {
    if (Input::GetBackKeyDown() || Input::GetGamepadButtonDown(GamepadButton::East)) {
        if (onBack) onBack();
        return;
    }
    // A focused button of the panel takes the submit itself.
    const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetGamepadButtonDown(GamepadButton::South);
    // This does not wait for Activate to hand over the focus, so a confirm during the fade already
    // presses the way on.
    if (confirm && firstSelection && !FocusIsInside()) firstSelection->Press();
}

void ResultsPanel::FillRows(Rank best) {
    const RankingManager* ranking = RankingManager::instance.Get();
    const int n = static_cast<int>(rankDataLines.size());
    for (int i = 0; i < n && i < 3; ++i) {
        RankDataLine* row = rankDataLines[static_cast<std::size_t>(i)];
        if (!row) continue;
        // With three rows the values are 3, 2 and 1 from the first row on. If the best is 2, the
        // second row is highlighted and the second and third are ticked.
        const auto medal = static_cast<Rank>(n - i);
        if (ranking) {
            auto [steps, jumps] = ranking->GetMovesbyRank(medal);
            row->SetValues(steps, jumps);
        }
        row->SetHighlight(medal == best);
        row->SetAcquiredIcon(best >= medal);
    }
}

// The result is taken by value because the routine outlives the reference Show was given.
Routine ResultsPanel::Activate(StageResult result) {
    if (canvasGroup) {
        CanvasGroup* group = canvasGroup;
        Tweens::FloatTo(
            this, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, fadeDuration);
    }
    if (rankingCountDisplay) rankingCountDisplay->SetValues(result.steps, result.jumps, result.rank);
    // The table marks the stored best, while the medal display gets the rank reached this time.
    FillRows(result.best);
    CanvasGroup* group = canvasGroup;
    // Without a canvas group there is no fade to wait for.
    co_await WaitUntil([group] { return !group || group->alpha() >= 1.0f; });
    co_await WaitSeconds(delay);
    if (result.playingOnPC && firstSelection) firstSelection->Select();
    if (onShown) onShown(result);
}

}  // namespace pobbin
