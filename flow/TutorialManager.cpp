/*
 * Runs a stack of tutorial pages laid over one another, where a page is shown or hidden by its
 * alpha alone. Init fades the whole card in and shows the first page, Update turns input into
 * NextPage or Close, and turning past the last page also ends in Close. Two flags guard the fades:
 * fading blocks page turns, closing_ makes a repeated Close harmless.
 */
#include "flow/TutorialManager.hpp"

#include <algorithm>

#include "flow/DotIndexDisplay.hpp"
#include "flow/GameManager.hpp"
#include "flow/PageStartupEvent.hpp"
#include "platform/Input.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace pobbin {

namespace {

// The lambdas hold their own Ref and test it at each use, so the fade can outlive the group. It
// runs on unscaled time, so a time scale of zero does not stall it.
Tween FadeGroup(const Ref<CanvasGroup>& group, float alpha, float duration) {
    Ref<CanvasGroup> g = group;
    return Tweens::FloatTo(
               g, [g] { return g ? g->alpha() : 0.0f; },
               [g](float a) {
                   if (g) g->SetAlpha(a);
               },
               alpha, duration)
        .Unscaled();
}

void StartUpPage(const Ref<CanvasGroup>& page) {
    if (!page) return;
    if (auto* startup = page->gameObject().GetComponent<PageStartupEvent>()) startup->StartUp();
}

}  // namespace

// Asking also records: the first call for a scene returns false and adds its name, later calls
// return true. The list is static, hence the change inside a const method.
bool TutorialManager::WasDisplayedOnThisRun() const {
    const std::string& scene = SceneManager::GetActiveScene().name();
    if (std::find(displayedTutorials.begin(), displayedTutorials.end(), scene) != displayedTutorials.end()) return true;
    displayedTutorials.push_back(scene);
    return false;
}

void TutorialManager::Init() {
    // Clearing this first lets a reopened card survive the end of an earlier fade-out, whose
    // callback deactivates only while closing_ is set.
    closing_ = false;
    gameObject().SetActive(true);
    fading = true;
    canvasGroup_ = gameObject().GetComponent<CanvasGroup>();
    if (canvasGroup_) {
        canvasGroup_->SetAlpha(0);
        Ref<TutorialManager> self = this;
        FadeGroup(canvasGroup_, 1, fadeDuration).WhenDone([self] {
            if (self) self->fading = false;
        });
    } else {
        // Without a canvas group no fade will end and clear the flag, and pages could never be
        // turned.
        fading = false;
    }
    if (pages.empty()) {
        if (indexDisplay) indexDisplay->gameObject().SetActive(false);
        return;
    }
    for (auto& page : pages)
        if (page) page->SetAlpha(0);
    index = 0;
    ShowPage(0, 1);
    StartUpPage(pages[0]);
    if (indexDisplay) indexDisplay->Init(0, static_cast<int>(pages.size()));
}

void TutorialManager::ShowPage(int page, float alpha) {
    if (page >= 0 && page < static_cast<int>(pages.size()) && pages[page]) pages[page]->SetAlpha(alpha);
}

void TutorialManager::NextPage() {
    if (fading) return;
    // With three pages, index goes 0, 1, 2; the next turn makes it 3 and closes the card.
    ++index;
    if (index >= static_cast<int>(pages.size())) {
        Close();
        return;
    }
    fading = true;
    Ref<TutorialManager> self = this;
    // Copied because the dots change later, between the two fades, when the old page is gone.
    const int shown = index;
    Sequence turn = Sequence::Create(this);
    turn.Then(FadeGroup(pages[shown - 1], 0, fadeDuration))
        .ThenCall([self, shown] {
            if (self && self->indexDisplay) self->indexDisplay->SetCurrent(shown);
        })
        .Then(FadeGroup(pages[shown], 1, fadeDuration));
    turn.Unscaled().WhenDone([self] {
        if (self) self->fading = false;
    });
    // Starts the page's own startup at once, without waiting for the sequence to fade it in.
    StartUpPage(pages[shown]);
}

// Does not look at fading, so the card can be closed in the middle of a page turn. Play resumes
// before the fade-out, not after it.
void TutorialManager::Close() {
    if (closing_) return;  // fading out already
    closing_ = true;
    if (GameManager* gm = gameManager.Get()) gm->SetPlayingState();
    if (!canvasGroup_) {
        gameObject().SetActive(false);
        return;
    }
    Ref<TutorialManager> self = this;
    FadeGroup(canvasGroup_, 0, fadeDuration).WhenDone([self] {
        if (self && self->closing_) self->gameObject().SetActive(false);  // not if reopened meanwhile
    });
}

bool TutorialManager::PageTurnAsked() const {
    const GameManager* gm = gameManager.Get();
    // With no game manager this is false, and all the keys turn pages.
    const bool heroHasTheKeys = gm && gm->IsPlaying();
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetMouseButtonDown(0) || Input::GetGamepadButtonDown(GamepadButton::Start))
        return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    // Comes after the shared inputs, so Space, the right arrow and South are ignored during play
    // while Return, Start, clicks and taps still count.
    if (heroHasTheKeys) return false;
    return Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::RightArrow) ||
           Input::GetGamepadButtonDown(GamepadButton::South);
}

// The back key and the pad's right button close the card from any page; "?" on the HUD reopens it.
bool TutorialManager::CloseAsked() {
    return Input::GetBackKeyDown() || Input::GetGamepadButtonDown(GamepadButton::East);
}

void TutorialManager::Update() {
    // Closing wins when both are asked for in one frame, so no page turns under a closing card.
    if (CloseAsked()) {
        Close();
        return;
    }
    if (PageTurnAsked()) NextPage();
}

}  // namespace pobbin
