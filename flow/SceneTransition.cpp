#include "flow/SceneTransition.hpp"

#include <memory>

#include "flow/TransitionStripe.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/EventSystem.hpp"

namespace pobbin {

void SceneTransition::Awake() {
    SceneObject& root = transform().parent() ? transform().parent()->gameObject() : gameObject();
    if (instance && instance.Get() != this) {
        Object::Destroy(&root);  // the whole copy goes: the first transition stays in charge
        return;
    }
    instance = this;
    stripes = root.GetComponentsInChildren<TransitionStripe>(true);
    Object::DontDestroyOnLoad(&root);
}

void SceneTransition::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void SceneTransition::LoadScene(const std::string& scene) { SceneManager::LoadScene(scene); }

void SceneTransition::GoTo(const std::string& scene) {
    if (SceneTransition* t = instance.Get())
        t->CallTransition(scene);
    else
        LoadScene(scene);
}

void SceneTransition::CallTransition(const std::string& scene) {
    if (EventSystem* events = EventSystem::current()) events->SetEnabled(false);
    if (running_) return;
    // Without stripes there is nothing to hide the load behind; load at once rather than never.
    if (stripes.empty()) {
        LoadScene(scene);
        return;
    }
    StartRoutine(Transition(scene));
}

Routine SceneTransition::PlayStripes(bool cover) {
    RoutineHandle last{};
    for (TransitionStripe* stripe : stripes) {
        co_await WaitSecondsRealtime(delay);
        last = stripe->StartRoutine(cover ? stripe->Show() : stripe->Hide());
    }
    TransitionStripe* lastStripe = stripes.back();
    co_await WaitWhile([lastStripe, last] { return lastStripe->IsRoutineRunning(last); });
}

Routine SceneTransition::Transition(std::string scene) {
    running_ = true;
    onCover.Invoke();
    co_await PlayStripes(true);
    co_await WaitSecondsRealtime(delay);
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(scene);
    // The frame's `load` keeps the operation alive; the check holds a plain pointer, since this
    // compiler can destroy a lambda inside a co_await twice when the routine is torn down mid-wait.
    AsyncOperation* loading = load.get();
    co_await WaitUntil([loading] { return !loading || loading->isDone || loading->failed; });
    onUncover.Invoke();
    co_await PlayStripes(false);
    running_ = false;
}

}  // namespace pobbin
