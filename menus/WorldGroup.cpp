/*
 * Fills a world page: heading, name and a fixed row of stage buttons that are made on first need
 * and then rewritten for each world shown. SetWorld reads the catalogue and hands over to
 * SetButtons, which combines the catalogue's stages with the saved records to decide what is
 * shown, locked or hidden. Picking a button looks its scene up in the catalogue and starts the
 * transition.
 */
#include "menus/WorldGroup.hpp"

#include "flow/SceneTransition.hpp"
#include "menus/StageButton.hpp"
#include "menus/StageSelection.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Text.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/World.hpp"
#include "stages/WorldDataScriptableObject.hpp"

namespace pobbin {

// Without a catalogue nothing changes, not even the current world. onButtonsSet runs inside
// SetButtons, so before the current world is updated here.
void WorldGroup::SetWorld(int world, Color buttonColor) {
    const WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (!catalogue) return;
    if (worldDisplay) worldDisplay->SetMessage("World {0}", {std::to_string(world)});
    if (worldNameDisplay)
        worldNameDisplay->text = world >= 1 && world <= catalogue->WorldCount() ? catalogue->worlds[world - 1].Name() : "";
    SetButtons(world, buttonColor);
    StageSelection::SetCurrentWorld(world);
}

bool WorldGroup::Playable(const std::string& sceneName) const {
    return !sceneName.empty() && (!isPlayable || isPlayable(sceneName));
}

void WorldGroup::SetButtons(int world, Color buttonColor) {
    WorldDataScriptableObject* catalogue = WorldDataScriptableObject::GetWorldData();
    if (!worldGrid || !catalogue) return;
    const int count = catalogue->StageCount(world);
    bool anyPlayable = false;
    for (int i = 0; i < MIN_BUTTONS; ++i) {
        const int s = i + 1;
        // Buttons made for an earlier world are reused. When none can be made the loop ends, and
        // the code below still runs with the buttons handled so far.
        if (static_cast<int>(buttonsList.size()) <= i) {
            StageButton* made = makeButton ? makeButton(*worldGrid, i) : nullptr;
            if (!made) break;
            buttonsList.push_back(made);
        }
        StageButton* button = buttonsList[static_cast<std::size_t>(i)];
        // With a count of 3, slots 0 to 2 show stages 1 to 3 and slots 3 to 9 are hidden. Skipping
        // them also keeps the Levels index below in range.
        if (s > count) {
            button->gameObject().SetActive(false);
            continue;
        }
        const bool playable = Playable(catalogue->worlds[world - 1].Levels[s - 1].SceneName);
        // Counts playable stages, not unlocked ones, so a world whose stages are all still locked
        // keeps its grid.
        anyPlayable = anyPlayable || playable;
        const LevelData record = SaveSystem::GetCurrent(world, s);
        // A stage that is not built yet is never a button that leads nowhere.
        const bool unlocked = playable && (unlockAll || record.rank != Rank::None || record.unlocked);
        button->SetValues(buttonColor, unlocked, s, record.rank);
        button->gameObject().SetActive(true);
        // The handler holds a Ref, so it can tell when the button is gone. Reassigning it on each
        // pass makes a reused button lead to the world now shown.
        Ref<StageButton> self = button;
        button->onPick = [self, world, s] {
            if (!self) return;
            self->OnSubmit();
            WorldDataScriptableObject* levels = WorldDataScriptableObject::GetWorldData();
            SceneLookup lookup = levels ? levels->GoToScene(world, s) : SceneLookup{};
            if (lookup.found) SceneTransition::GoTo(lookup.sceneName);
        };
    }
    worldGrid->SetActive(anyPlayable);
    if (comingSoonDisplay) comingSoonDisplay->SetActive(!anyPlayable);
    initiated_ = true;
    if (onButtonsSet) onButtonsSet();
}

StageButton* WorldGroup::FirstOpenButton() const {
    // Buttons keep their own active flag while the grid around them is hidden, so the grid is
    // checked first.
    if (worldGrid && !worldGrid->activeSelf()) return nullptr;
    for (StageButton* b : buttonsList)
        if (b && b->gameObject().activeSelf() && b->unlocked()) return b;
    return nullptr;
}

}  // namespace pobbin
