/*
 * Turns game events into sound effects. A registered prefab builder makes one holder object
 * carrying a listener per row of its event-to-sound table, and blocks get a callback instead. Both
 * routes end in SoundManager::PlayEffectIfAny.
 */
#include "content/StageSounds.hpp"

#include <string>

#include "audio/GameSounds.hpp"
#include "audio/SoundManager.hpp"
#include "content/StageBuilder.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "platform/Resources.hpp"
#include "platform/SceneObject.hpp"

namespace pobbin {

namespace {
SceneObject* BuildStageSounds(Transform* parent) {
    const std::pair<const char*, const char*> sounds[] = {
        {StageBuilder::HERO_START_MOVEMENT, GameSounds::STEP}, {StageBuilder::HERO_START_JUMP, GameSounds::JUMP},
        {StageBuilder::HERO_BONK, GameSounds::BONK},           {StageBuilder::HERO_IMPOSSIBLE_MOVE, GameSounds::REFUSED},
        {StageBuilder::HERO_END_MOVEMENT, GameSounds::LAND},   {StageBuilder::HERO_FELL, GameSounds::FALL},
        {"RankLowered", GameSounds::MEDAL_LOST},
    };
    SceneObject* holder = SceneObject::Create("Stage sounds", parent);
    for (const auto& [eventName, sound] : sounds) {
        auto* listener = holder->AddComponent<GameEventListener>();
        listener->gameEvent = GameEvent::GetEvent(eventName);
        // The response runs long after this function and its table are gone, so the lambda keeps
        // its own string copy of the sound name.
        listener->response.push_back([name = std::string(sound)] { SoundManager::PlayEffectIfAny(name); });
    }
    return holder;
}
}  // namespace

void RegisterStageSounds() {
    // The check lets this be called repeatedly: a second call finds the name taken and registers
    // nothing.
    if (!Resources::HasPrefab("GlobalSoundSource")) Resources::RegisterPrefab("GlobalSoundSource", BuildStageSounds);
}

BlockSounds StageBlockSounds() {
    return {[](SceneObject&, std::string_view sound) { SoundManager::PlayEffectIfAny(sound); }};
}

}  // namespace pobbin
