#include "skins/SkinUILoader.hpp"

#include "core/GameEvent.hpp"
#include "platform/SceneManager.hpp"
#include "stages/ScenesPath.hpp"

namespace pobbin {

void SkinUILoader::Start() { StartRoutine(Load()); }

Routine SkinUILoader::Load() {
    co_await NextFrame();
    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync(ScenesPath::SkinUI, LoadSceneMode::Additive);
    // A plain pointer in the check: the frame's `load` keeps it alive (see SceneTransition::Transition).
    AsyncOperation* loading = load.get();
    co_await WaitUntil([loading] { return loading->isDone || loading->failed; });
    if (loading->isDone && skinUILoaded) skinUILoaded->Raise();
}

}  // namespace pobbin
