#include "menus/ConfirmationPanel.hpp"

#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

void ConfirmationPanel::SetQuestionPanel(const std::string& title, const std::string& details, std::function<void()> call,
                                         bool showResults) {
    // All four parts are needed; if one is missing, the previous question and its callback stay in
    // place.
    if (!titleDisplay || !detailsDisplay || !yesButton || !noButton) return;
    titleDisplay->text = title;
    detailsDisplay->text = details;
    yes_ = std::move(call);
    showResults_ = showResults;
}

void ConfirmationPanel::SetResultsPanel(const std::string& text, std::function<void()> call, bool closeAfter) {
    if (!resultsDisplay || !okayButton) return;
    resultsDisplay->text = text;
    okay_ = std::move(call);
    closeAfter_ = closeAfter;
}

// The panel takes the focus while it shows; once closed, the page must have it back, or the first
// Return after the panel does nothing.
void ConfirmationPanel::RememberFocus() {
    if (isOpen()) return;  // the second page of the same visit: the first one remembered
    EventSystem* events = EventSystem::current();
    focusBefore_ = events ? events->currentSelectedGameObject() : nullptr;
}

void ConfirmationPanel::GiveFocusBack() {
    SceneObject* before = focusBefore_.Get();
    focusBefore_ = nullptr;
    Selectable* target = before && before->activeInHierarchy() ? before->GetComponent<Selectable>() : nullptr;
    if (!target && pageFocus) target = pageFocus();
    if (target && target->IsInteractable()) target->Select();
}

void ConfirmationPanel::ShowQuestion() {
    RememberFocus();
    gameObject().SetActive(true);
    if (resultsPanel) resultsPanel->SetActive(false);
    if (questionPanel) ShowPage(*questionPanel, noButton.Get());  // the safe answer is the one under the finger
}

void ConfirmationPanel::ShowResults() {
    RememberFocus();
    gameObject().SetActive(true);
    if (questionPanel) questionPanel->SetActive(false);
    if (resultsPanel) ShowPage(*resultsPanel, okayButton.Get());
}

void ConfirmationPanel::CloseAll() {
    const bool wasOpen = isOpen();
    if (questionPanel) questionPanel->SetActive(false);
    if (resultsPanel) resultsPanel->SetActive(false);
    gameObject().SetActive(false);
    if (wasOpen) GiveFocusBack();
}

bool ConfirmationPanel::isOpen() const { return gameObject().activeSelf(); }

void ConfirmationPanel::Yes() {
    if (yes_) yes_();
    // Read after the callback, which can therefore still set the result text before the page
    // appears.
    if (showResults_) {
        ShowResults();
    } else {
        CloseAll();
    }
}

void ConfirmationPanel::No() { CloseAll(); }

void ConfirmationPanel::Okay() {
    // Copied first: the call may replace the callbacks or reload the scene.
    auto call = okay_;
    // Copied for the same reason: the call may set up a new result with a different closing
    // choice.
    const bool close = closeAfter_;
    if (call) call();
    if (close) CloseAll();
}

void ConfirmationPanel::ShowPage(SceneObject& page, Selectable* focus) {
    page.SetActive(true);
    Transform& t = page.transform();
    t.SetLocalScale({0.9f, 0.9f, 1});
    // Unscaled, so the panel still arrives while game time is stopped. It grows from 0.9 to full
    // size as the group fades in from zero.
    Tweens::ScaleTo(t, 1, transitionDuration).Unscaled();
    if (auto* group = page.GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        Tweens::FloatTo(
            &page, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f, transitionDuration)
            .Unscaled();
    }
    // The panel takes presses while it is still arriving.
    if (focus) focus->Select();
}

}  // namespace pobbin
