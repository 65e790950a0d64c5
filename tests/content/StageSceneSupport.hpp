#pragma once
// Playing a shipped stage's scene headless the way a player does: the tutorial's pages turned with
// Return, then waiting for the opening show to hand the hero its keys.
#include "backends/headless/Harness.hpp"
#include "core/UnitMovement.hpp"
#include "flow/GameManager.hpp"
#include "flow/TutorialManager.hpp"
#include "input/KeyboardInputReader.hpp"
#include "platform/Object.hpp"
#include "app/SceneList.hpp"
#include "content/GameAssets.hpp"
#include "progress/SaveSystem.hpp"
#include "progress/StaticDataManager.hpp"

namespace pobbin::testing {

// A fresh progress record, then the game's assets and every scene of the catalogue, as a run starts.
inline bool RegisterTheGame(std::string& error) {
    SaveSystem::ResetForTests();
    StaticDataManager::ResetForTests();
    return RegisterGameAssets(error) && RegisterGameScenes(error);
}

// The hero of the stage scene just loaded.
inline Ref<UnitMovement> StageHero() {
    SceneObject* hero = Object::FindWithTag("Player");
    return hero ? hero->GetComponent<UnitMovement>() : nullptr;
}

// One frame's check: turns a tutorial page that is up, and says whether the hero takes keys now.
inline bool ReadyForKeys(Harness& h, const Ref<UnitMovement>& hero) {
    const GameManager* gm = Object::FindObjectOfType<GameManager>();
    if (gm && gm->OnTutorial() && gm->tutorial && gm->tutorial->pagesObject().activeInHierarchy())
        h.input().Tap(KeyCode::Return);
    return hero && gm && gm->IsPlaying() && hero->GetComponent<KeyboardInputReader>()->isActiveAndEnabled() &&
           hero->playerState == UnitMovement::UnitState::Idle;
}

}  // namespace pobbin::testing
