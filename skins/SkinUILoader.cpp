#include "skins/SkinUILoader.hpp"

#include "flow/GameEvent.hpp"
#include "platform/SceneManager.hpp"
#include "stages/ScenesPath.hpp"

namespace pobbin {

void SkinUILoader::Start() { StartRoutine(Load()); }

Routine SkinUILoader::Load() {
    co_await NextFrame();
    auto loading = SceneManager::LoadSceneAsync(ScenesPath::SkinUI, LoadSceneMode::Additive);
    co_await WaitUntil([loading] { return loading->isDone || loading->failed; });
    if (loading->isDone && skinUILoaded) skinUILoaded->Raise();
}

}  // namespace pobbin
