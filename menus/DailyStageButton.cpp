/*
 * Drives one menu button from the state of the daily stage. A press calls Prepare and then acts on
 * the state at once: it loads a ready stage, loads yesterday's after a failure, or sets
 * openWhenReady_ so that Update, which polls each frame, opens the stage when it is done. opened_
 * stops a second load, and Refresh redraws label, status and button from the current state.
 */
#include "menus/DailyStageButton.hpp"

#include "flow/SceneTransition.hpp"
#include "menus/DailyStage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

using State = DailyStage::State;

namespace {
// The medal as the line says it (the rank's own name is also its stored form, kept in English).
const char* MedalWords(Rank rank) {
    switch (rank) {
        case Rank::Gold: return Translatable("Gold");
        case Rank::Silver: return Translatable("Silver");
        case Rank::Bronze: return Translatable("Bronze");
        default: return Translatable("no medal");
    }
}
}  // namespace

TextMessage DailyStageButton::StreakMessage(int days, std::optional<Rank> todaysBest) {
    if (days <= 0) return Translatable("A new stage every day");
    // One day gives "Streak: 1 day"; three days with a gold today give "Streak: 3 days, today:
    // Gold" through the message below.
    TextMessage streak = TextMessage::Counted("Streak: {0} day", "Streak: {0} days", static_cast<unsigned long>(days));
    if (!todaysBest) return streak;
    return TextMessage("{0}, today: {1}", {std::move(streak), MedalWords(*todaysBest)});
}

void DailyStageButton::Start() {
    // Asked once here, so the button stays shut or open until Start runs again.
    shut_ = daily && !daily->Open();
    Refresh();
}

void DailyStageButton::Update() {
    if (!daily) return;
    const State before = daily->state();
    const State now = daily->Poll();
    if (now != before) Refresh();
    if (openWhenReady_ && now == State::Ready) Open();
    if (now == State::Failed) openWhenReady_ = false;  // the player chooses yesterday's, or not
}

void DailyStageButton::OnPress() {
    if (!daily || opened_ || shut_) return;
    daily->Prepare();
    switch (daily->state()) {
        case State::Ready: Open(); return;
        case State::Preparing: openWhenReady_ = true; break;
        case State::Failed:
            // Prepare leaves a failure alone while yesterday's stage is offered for the same day,
            // so the press after one comes here; false means there is none to play.
            if (daily->ChooseYesterday()) {
                opened_ = true;
                SceneTransition::GoTo(DailyStage::SCENE_NAME);
                return;
            }
            break;
        case State::Idle: break;
    }
    // Update redraws only when Poll changes the state, so a change made by Prepare has to be shown
    // here.
    Refresh();
}

void DailyStageButton::Open() {
    openWhenReady_ = false;
    if (opened_ || !daily->ChooseToday()) return;
    opened_ = true;  // one press, one load
    SceneTransition::GoTo(DailyStage::SCENE_NAME);
}

void DailyStageButton::Refresh() {
    if (!daily) return;
    const auto best = daily->TodaysBest();
    std::string text = "Daily stage";
    TextMessage status = StreakMessage(daily->Streak(), best ? std::optional(best->rank) : std::nullopt);
    switch (daily->state()) {
        case State::Preparing:
            text = Translatable("Preparing\xE2\x80\xA6");
            status = Translatable("Preparing today's stage\xE2\x80\xA6");
            break;
        case State::Failed:
            text = daily->YesterdayOffered() ? Translatable("Yesterday's") : Translatable("Try again");
            status = daily->YesterdayOffered() ? Translatable("Today's stage could not be made: play yesterday's")
                                               : Translatable("Today's stage could not be made");
            break;
        case State::Idle:
        case State::Ready: break;
    }
    // Comes after the switch so that it replaces whatever status the state gave.
    if (shut_) status = Translatable("Opens once you meet a special block");
    if (label) label->text = text;
    if (statusDisplay) statusDisplay->SetMessage(status);
    if (button) button->SetInteractable(!shut_);
}

}  // namespace pobbin
