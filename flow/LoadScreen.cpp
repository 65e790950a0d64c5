/*
 * Loads a scene asynchronously in a routine begun at Start, copying the progress to the bar once a
 * frame; the wait also ends if the load fails or no operation was returned.
 */
#include "flow/LoadScreen.hpp"

#include <memory>

#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Image.hpp"

namespace pobbin {

void LoadScreen::Start() { StartRoutine(Load()); }

Routine LoadScreen::Load() {
    std::shared_ptr<AsyncOperation> load =
        nextScene.empty() ? SceneManager::LoadSceneAsync(SceneManager::GetActiveScene().buildIndex() + 1)
                          : SceneManager::LoadSceneAsync(nextScene);
    while (load && !load->isDone && !load->failed) {
        if (progressionBar) progressionBar->SetFillAmount(load->progress);
        co_await NextFrame();
    }
    if (progressionBar) progressionBar->SetFillAmount(1);
}

}  // namespace pobbin
