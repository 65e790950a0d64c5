#include "menus/DailyStageButton.hpp"

#include "flow/SceneTransition.hpp"
#include "menus/DailyStage.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

using State = DailyStage::State;

std::string DailyStageButton::StreakText(int days, std::optional<Rank> todaysBest) {
    if (days <= 0) return "A new stage every day";
    std::string text = "Streak: " + std::to_string(days) + (days == 1 ? " day" : " days");
    if (todaysBest) text += std::string(", today: ") + (*todaysBest == Rank::None ? "no medal" : RankName(*todaysBest));
    return text;
}

void DailyStageButton::Start() {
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
            if (daily->ChooseYesterday()) {
                opened_ = true;
                SceneTransition::GoTo(DailyStage::SCENE_NAME);
                return;
            }
            break;
        case State::Idle: break;
    }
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
    std::string text = "Daily stage", status = StreakText(daily->Streak(), best ? std::optional(best->rank) : std::nullopt);
    switch (daily->state()) {
        case State::Preparing:
            text = "Preparing\xE2\x80\xA6";
            status = "Preparing today's stage\xE2\x80\xA6";
            break;
        case State::Failed:
            text = daily->YesterdayOffered() ? "Yesterday's" : "Try again";
            status = daily->YesterdayOffered() ? "Today's stage could not be made: play yesterday's" : "Today's stage could not be made";
            break;
        case State::Idle:
        case State::Ready: break;
    }
    if (shut_) status = "Opens once you meet a special block";
    if (label) label->text = text;
    if (statusDisplay) statusDisplay->text = status;
    if (button) button->SetInteractable(!shut_);
}

}  // namespace pobbin
