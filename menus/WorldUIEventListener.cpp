#include "menus/WorldUIEventListener.hpp"

#include <algorithm>

#include "flow/SceneTransition.hpp"
#include "menus/LockScreen.hpp"
#include "menus/StageSelection.hpp"
#include "platform/Input.hpp"
#include "platform/SceneObject.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/ScenesPath.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

using Type = WorldUIEvent::NotificationType;

std::vector<WorldUIEvent>& WorldUIEventListener::GetUIEvents() { return SaveSystem::progress().uiEvents; }

void WorldUIEventListener::AddEvent(int world, Type type) { SaveSystem::AddUIEvent(world, type); }

bool WorldUIEventListener::WorldHasEvent(int world, Type type) { return SaveSystem::HasUIEvent(world, type); }

bool WorldUIEventListener::HasNotificationOfType(Type type) {
    const auto& q = GetUIEvents();
    return std::any_of(q.begin(), q.end(), [&](const WorldUIEvent& e) { return e.notification == type; });
}

// Returns copies because Remove erases from the live queue while MainLoop is still walking this
// result; iterating the queue itself would leave the loop with invalid iterators.
std::vector<WorldUIEvent> WorldUIEventListener::Queued(Type type) {
    std::vector<WorldUIEvent> out;
    for (const WorldUIEvent& e : GetUIEvents())
        if (e.notification == type) out.push_back(e);
    return out;
}

// Erases only the first equal entry, so a notification queued twice keeps its second copy. An
// event that is already gone is ignored.
void WorldUIEventListener::Remove(const WorldUIEvent& e) {
    auto& q = GetUIEvents();
    auto it = std::find(q.begin(), q.end(), e);
    if (it != q.end()) q.erase(it);
}

bool WorldUIEventListener::TapThisFrame() {
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began) return true;
    return Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Return) || Input::GetButtonDown("Jump") ||
           Input::GetGamepadButtonDown(GamepadButton::South) || Input::GetBackKeyDown() ||
           Input::GetGamepadButtonDown(GamepadButton::East);
}

void WorldUIEventListener::Hold(bool held, bool refocus) {
    holding_ = held;
    if (stageSelection_) stageSelection_->Hold(held, refocus);
}

void WorldUIEventListener::Init() {
    stageSelection_ = GetComponent<StageSelection>();
    // The routines use stageSelection_ without a null check, which holds because none is started
    // unless the component was found here.
    if (stageSelection_ && !GetUIEvents().empty()) StartRoutine(MainLoop());
}

void WorldUIEventListener::OnDisable() {
    // Left by the back key while waiting for a tap: what is still queued plays at the next visit,
    // and the panel must not stay over the page meanwhile.
    StopAllRoutines();
    if (cutscenePanel) cutscenePanel->SetActive(false);
    Hold(false, false);  // the page is going: nothing to focus
}

// The page is held from the first notice to the last, the game's result included: a press that
// answers a notice must not also reach the stage button or arrow behind it.
Routine WorldUIEventListener::MainLoop() {
    Hold(true);
    if (cutscenePanel) cutscenePanel->SetActive(true);
    for (const WorldUIEvent& e : Queued(Type::Complete)) co_await Completion(e);
    for (const WorldUIEvent& e : Queued(Type::Unlock)) co_await Unlock(e);
    SaveSystem::UpdateUIEvents();
    if (cutscenePanel) cutscenePanel->SetActive(false);
    for (const WorldUIEvent& e : Queued(Type::Result)) co_await ShowAchivementResult(e);
    Hold(false);
}

Routine WorldUIEventListener::Completion(WorldUIEvent e) {
    stageSelection_->SetWorldRecordDisplay(true);
    co_await WaitSeconds(0.2f);
    co_await WaitUntil(TapThisFrame);
    Remove(e);
    stageSelection_->SetWorldRecordDisplay(false);
    co_await WaitSeconds(0.1f);
}

Routine WorldUIEventListener::Unlock(WorldUIEvent e) {
    co_await WaitSeconds(0.3f);
    // A world the catalogue does not have (an older save) plays on the page shown: scrolling would
    // wrap around for ever without reaching it.
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    const bool reachable = catalogue && e.world <= catalogue->WorldCount();
    // Pages are turned one at a time, each transition ending before the next starts: from world 1
    // to an event for world 3 that is two scrolls. A page already at or past the event's world is
    // not moved.
    while (reachable && stageSelection_->currentWorld() < e.world) {
        stageSelection_->ScrollRight();
        StageSelection* page = stageSelection_;
        co_await WaitWhile([page] { return page->onTransition(); });
    }
    co_await WaitSeconds(0.2f);
    co_await WaitUntil(TapThisFrame);
    Remove(e);
    if (lockScreen) lockScreen->ChangeLockSprite(false, true);
    co_await WaitSeconds(1.0f);
    if (lockScreen) lockScreen->FadeOut();
}

Routine WorldUIEventListener::ShowAchivementResult(WorldUIEvent e) {
    stageSelection_->SetResultMessage(true);
    co_await WaitSeconds(0.2f);
    co_await WaitUntil(TapThisFrame);
    Remove(e);
    // The removal is passed on before the scene change, because MainLoop does not do it after the
    // results.
    SaveSystem::UpdateUIEvents();
    stageSelection_->SetResultMessage(false);
    SceneTransition::GoTo(ScenesPath::Result);
    co_await WaitSeconds(0.1f);
}

}  // namespace pobbin
