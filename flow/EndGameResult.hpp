#pragma once
#include <functional>

#include "core/MenuState.hpp"
#include "platform/Component.hpp"
#include "progress/ProgressData.hpp"

namespace pobbin {

class Button;

// The ending screen (the "Results" scene): the panel of the ending reached, a way back to the menu
// and the rating prompt.
class EndGameResult : public Component {
public:
    // Authored.
    Ref<SceneObject> playedPanel, rankedPanel, goldPanel;
    // Opens the store's rating prompt; the rating service connects it. Unset, nothing opens.
    std::function<void()> openRatingPrompt;
    std::function<void(MenuState state)> setMenuState;  // the page the main menu opens on next
    Button* firstSelection = nullptr;  // selected at once when playing with keys or a pad

    EndingResult ending = EndingResult::None;

    void Start() override;
    void Update() override;
    void OnResumeClick();
    void OnRateGameClick();

private:
    void ShowPanels();
};

}  // namespace pobbin
