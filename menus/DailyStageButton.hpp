#pragma once
#include <optional>
#include <string>

#include "core/Rank.hpp"
#include "platform/Component.hpp"
#include "platform/ui/TextMessage.hpp"

namespace pobbin {

class Button;
class DailyStage;
class Text;

// The title page's way into the daily stage, with the streak under it. Pressing it gets today's stage
// ready (at once when it is kept, else it shows "Preparing" while the stage is made off the game's
// thread, and opens it when done); when today's cannot be made it says so and offers yesterday's, or
// a new try when there is none.
class DailyStageButton : public Component {
public:
    // Authored.
    DailyStage* daily = nullptr;
    Button* button = nullptr;
    Text* label = nullptr;
    Text* statusDisplay = nullptr;

    void Start() override;
    void Update() override;
    void OnPress();

    // What the status line says with that streak (0: none yet) and today's best, once played.
    static TextMessage StreakMessage(int days, std::optional<Rank> todaysBest);

private:
    void Refresh();
    void Open();

    bool shut_ = false;  // nothing met yet to make a daily stage of
    bool openWhenReady_ = false;
    bool opened_ = false;
};

}  // namespace pobbin
