#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Color.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class StageButton;
class Text;

// The grid of a world page: "World N", its name and up to ten stage buttons, made once and reused by every
// world shown. A world whose stages are not built yet says it is coming soon instead.
class WorldGroup : public Component {
public:
    static constexpr int MIN_BUTTONS = 10;

    // Authored.
    Text* worldDisplay = nullptr;
    Text* worldNameDisplay = nullptr;  // the world's name, under its number
    Ref<SceneObject> worldGrid, comingSoonDisplay;
    // Makes stage button i (0-based) inside the grid.
    std::function<StageButton*(SceneObject& grid, int index)> makeButton;
    // Whether a stage scene can be loaded; unset, every scene the catalogue names can.
    std::function<bool(const std::string& sceneName)> isPlayable;
    // Runs after the buttons were set (the path lines between them follow their locks).
    std::function<void()> onButtonsSet;
    bool unlockAll = false;

    std::vector<StageButton*> buttonsList;

    void SetWorld(int world, Color buttonColor);
    void ToggleLock() { unlockAll = !unlockAll; }
    // The first open stage button of the page shown, for keyboard focus; null when none is open.
    StageButton* FirstOpenButton() const;
    bool initiated() const { return initiated_; }

private:
    void SetButtons(int world, Color buttonColor);
    bool Playable(const std::string& sceneName) const;
    bool initiated_ = false;
};

}  // namespace pobbin
