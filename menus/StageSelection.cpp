/*
 * Drives the stage selection page around currentWorld_, a number counted from 1 that the grid,
 * colours, dots, lock and completion icon are all drawn from. Enabling the page draws that world
 * at once; arrows, shoulder buttons and swipes go through Scroll, which picks the next world and
 * starts Slide to move the old one out and the new one in. onTransition_ keeps a second scroll
 * from starting during a slide, and held_ keeps Update from reading input while a notice is up.
 */
#include "menus/StageSelection.hpp"

#include <cmath>
#include <memory>

#include "flow/DotIndexDisplay.hpp"
#include "flow/RankIconDisplay.hpp"
#include "menus/LockScreen.hpp"
#include "menus/StageButton.hpp"
#include "menus/WorldGroup.hpp"
#include "menus/WorldUIEventListener.hpp"
#include "platform/Input.hpp"
#include "platform/Preferences.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Sequence.hpp"
#include "platform/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "progress/StaticDataManager.hpp"
#include "stages/WorldColorsScriptableObject.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

namespace {
// World numbers start at 1 and the list at 0, so world 1 reads entry 0. A number outside the list
// counts as closed.
bool WorldOpen(int world) {
    const std::vector<bool>& open = StaticDataManager::unlockedWorlds();
    return world >= 1 && world <= static_cast<int>(open.size()) && open[static_cast<std::size_t>(world - 1)];
}
}  // namespace

void StageSelection::SetCurrentWorld(int value) { Preferences::SetInt(CURRENT_WORLD_KEY, value); }

int StageSelection::WorldCount() const {
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    return catalogue ? catalogue->WorldCount() : TEMP_WORLD_COUNT;
}

Color StageSelection::WorldColor(int world) const {
    const auto* palette = worldColors ? worldColors->GetPalette(world - 1) : nullptr;
    return WorldOpen(currentWorld_) && palette ? palette->bgColor : disabledColor;
}

// Unlike the background, the buttons keep their world's colour while it is locked; white stands in
// when there is no palette.
Color StageSelection::ButtonColor(int world) const {
    const auto* palette = worldColors ? worldColors->GetPalette(world - 1) : nullptr;
    return palette ? palette->buttonColor : Color::White();
}

void StageSelection::OnEnable() { PageStart(); }

// The remembered world is read on the first enable that finds a catalogue; later ones keep the
// world last shown. Without a catalogue it returns before setting referenced_, so the next enable
// tries again.
void StageSelection::PageStart() {
    if (!referenced_) {
        WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
        if (!catalogue) return;
        referenced_ = true;
        currentWorld_ = Preferences::HasKey(CURRENT_WORLD_KEY) ? Preferences::GetInt(CURRENT_WORLD_KEY)
                                                                 : catalogue->currentWorld;
        // A remembered world the catalogue no longer has (a preference file edited by hand) would
        // show an empty page.
        if (currentWorld_ < 1 || currentWorld_ > catalogue->WorldCount()) currentWorld_ = 1;
    }
    // A slide cut short by leaving the page must not keep input off for good.
    onTransition_ = false;
    // Slide turns the event system off and turns it on again in its last steps, which a stopped
    // routine doesn't reach.
    if (EventSystem* events = EventSystem::current()) events->SetEnabled(true);
    if (background) {
        background->SetEnabled(true);
        background->color = WorldColor(currentWorld_);
    }
    if (worldGroup) {
        worldGroup->SetWorld(currentWorld_, ButtonColor(currentWorld_));
        Transform& grid = worldGroup->transform();
        // An interrupted slide can also leave the grid off centre and half faded, so both are put
        // back here.
        grid.SetLocalPosition({0, grid.localPosition().y, 0});
        if (auto* group = worldGroup->GetComponent<CanvasGroup>()) group->SetAlpha(1);
    }
    if (dotIndexDisplay) dotIndexDisplay->Init(currentWorld_ - 1, TEMP_WORLD_COUNT);
    // Must come before FocusFirstStage, which asks the lock whether it covers the buttons.
    UpdateLockScreen();
    UpdateCompletionIcon(currentWorld_);
    SetWorldRecordDisplay(false);
    SetResultMessage(false);
    FocusFirstStage();
    if (auto* listener = GetComponent<WorldUIEventListener>()) listener->Init();
}

void StageSelection::UpdateLockScreen() {
    if (!lockScreen) return;
    // An open world whose unlock notice is still pending keeps its overlay. The count then chooses
    // the form: 3 missing medals show the count text, 0 shows the tap prompt.
    if (WorldOpen(currentWorld_) &&
        !WorldUIEventListener::WorldHasEvent(currentWorld_, WorldUIEvent::NotificationType::Unlock)) {
        lockScreen->FadeOut();
    } else {
        const int count = StaticDataManager::MedalsCountToUnlock(currentWorld_);
        lockScreen->FadeIn(count, count > 0);
    }
}

void StageSelection::UpdateCompletionIcon(int world) {
    const Rank rank = StaticDataManager::GetWorldRank(world);
    if (completionIcon) completionIcon->SetIcon(rank);
    if (shimmerPS) shimmerPS->SetActive(rank == Rank::Gold);
}

void StageSelection::FocusFirstStage() {
    StageButton* first = worldGroup ? worldGroup->FirstOpenButton() : nullptr;
    // Over a lock the stage buttons are out of reach; the arrows are not.
    Selectable* target = (first && !(lockScreen && lockScreen->shown())) ? first->ButtonComponent() : fallbackSelection.Get();
    if (target) target->Select();
}

void StageSelection::SetWorldRecordDisplay(bool value) {
    if (newRecordDisplay) newRecordDisplay->SetActive(value);
    // This one doesn't follow the argument: it shows for as long as the current world's rank is
    // not Gold.
    if (extraMessageDisplay) extraMessageDisplay->SetActive(StaticDataManager::GetWorldRank(currentWorld_) != Rank::Gold);
}

void StageSelection::SetResultMessage(bool v) {
    if (finishGameDisplay) finishGameDisplay->SetActive(v);
}

void StageSelection::Hold(bool held, bool refocus) {
    if (held == held_) return;
    held_ = held;
    // The page's own group: its buttons stay drawn as they are but take neither a submit nor a click.
    if (auto* group = GetComponent<CanvasGroup>()) group->interactable = !held;
    // During a slide the focus is left alone, since Slide sets it when it ends.
    if (!held && refocus && !onTransition_) FocusFirstStage();
}

void StageSelection::ScrollRight() { Scroll(+1); }
void StageSelection::ScrollLeft() { Scroll(-1); }

void StageSelection::Scroll(int step) {
    if (onTransition_ || !worldGroup) return;
    const int count = WorldCount();
    // Wraps at both ends: with six worlds, a step right from 6 gives 7 and becomes 1, a step left
    // from 1 gives 0 and becomes 6. The number changes before the slide starts, so currentWorld()
    // already names the new world while the old one moves out.
    currentWorld_ += step;
    if (currentWorld_ > count) currentWorld_ = 1;
    if (currentWorld_ < 1) currentWorld_ = count;
    StartRoutine(Slide(step > 0 ? ScrollDirection::Right : ScrollDirection::Left));
}

// Works in two halves with a wait after each: the grid leaves and fades out, its content is
// swapped while it is off screen, then it enters from the other side. The tweens are unscaled, so
// the slide also runs when game time is slowed or stopped.
Routine StageSelection::Slide(ScrollDirection direction) {
    onTransition_ = true;
    EventSystem* events = EventSystem::current();
    if (events) events->SetEnabled(false);
    Transform& grid = worldGroup->transform();
    auto* group = worldGroup->GetComponent<CanvasGroup>();
    const float away = direction == ScrollDirection::Right ? -offScreenX : offScreenX;
    auto fade = [this, group](float to) {
        return Tweens::FloatTo(
            this, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, to, slideDuration);
    };
    Sequence out = Sequence::Create(this);
    out.Then(Tweens::LocalMoveAxisTo(grid, Axis::X, away, slideDuration));
    if (group) out.With(fade(0));
    // A member flag, not the tween handle nor a shared flag: a routine stopped by leaving the page
    // must not own the tween, and the awaited predicate holds nothing it must release.
    slideStepDone_ = false;
    out.Unscaled().WhenDone([this] { slideStepDone_ = true; });
    co_await WaitUntil([this] { return slideStepDone_; });

    worldGroup->SetWorld(currentWorld_, ButtonColor(currentWorld_));
    if (dotIndexDisplay) dotIndexDisplay->SetCurrent(currentWorld_ - 1);
    UpdateLockScreen();
    UpdateCompletionIcon(currentWorld_);

    // Jumps to the opposite side: going right with the default offset, the old world leaves to
    // -1400 and the new one comes in from +1400 to 0.
    grid.SetLocalPosition({-away, grid.localPosition().y, 0});
    Sequence in = Sequence::Create(this);
    in.Then(Tweens::LocalMoveAxisTo(grid, Axis::X, 0, slideDuration));
    if (group) in.With(fade(1));
    if (background) {
        Image* bg = background;
        in.With(Tweens::ColorTo(
            this, [bg] { return bg->color; }, [bg](const Color& c) { bg->color = c; }, WorldColor(currentWorld_), slideDuration));
    }
    // The first half left this flag true; unless it is lowered here, the second wait would end at
    // once.
    slideStepDone_ = false;
    in.Unscaled().WhenDone([this] { slideStepDone_ = true; });
    co_await WaitUntil([this] { return slideStepDone_; });
    // Input comes back and the transition is marked over before the focus is set, so the new
    // world's button is selected on a page that already answers.
    if (events) events->SetEnabled(true);
    onTransition_ = false;
    FocusFirstStage();
}

void StageSelection::Update() {
    if (held_) {
        // Forgets a swipe begun before the notice came up, so lifting the finger after it closes
        // doesn't turn the page.
        swiping_ = false;
        return;
    }
    // Read during a slide too, so that the touch's start and end stay paired; Scroll itself
    // refuses the turn until the slide is over.
    ReadSwipe();
    if (onTransition_) return;
    // The shoulder buttons turn worlds from anywhere on the page; keys reach the arrows on screen.
    if (Input::GetGamepadButtonDown(GamepadButton::RightShoulder)) ScrollRight();
    if (Input::GetGamepadButtonDown(GamepadButton::LeftShoulder)) ScrollLeft();
}

// A sideways swipe turns the page: right to left shows the next world, as a book would.
void StageSelection::ReadSwipe() {
    if (Input::touchCount() == 0) return;
    const Touch& t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Began) {
        swiping_ = true;
        swipeStart_ = t.position;
        return;
    }
    if (!swiping_ || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)) return;
    swiping_ = false;
    const Vector2 d{t.position.x - swipeStart_.x, t.position.y - swipeStart_.y};
    // The move must be long enough and at least twice as wide as it is high. With the default
    // distance of 90, 100 across and 40 down turns the page, while 100 across and 60 down doesn't,
    // as 100 is less than 120.
    if (std::fabs(d.x) < swipeDistance || std::fabs(d.x) < 2 * std::fabs(d.y)) return;
    if (d.x < 0) {
        ScrollRight();
    } else {
        ScrollLeft();
    }
}

}  // namespace pobbin
