#include "content/DailyStageScene.hpp"

#include <memory>

#include "content/StageBuilder.hpp"
#include "content/UiParts.hpp"
#include "flow/GameManager.hpp"
#include "flow/StageHistory.hpp"
#include "menus/DailyStage.hpp"
#include "menus/DailyStageButton.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "stages/StageGenerator.hpp"
#include "stages/StageRules.hpp"
#include "platform/Translations.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
// The results' heading; the label finds the sentence in the player's language by the date's numbers.
std::string DatedHeading(const std::string& isoDate) {
    // TRANSLATORS: {0}-{1}-{2} is the date of the daily stage: year, month, day.
    return Translations::Format(Translatable("Daily stage, {0}-{1}-{2}"), {isoDate.substr(0, 4), isoDate.substr(5, 2), isoDate.substr(8)});
}
}  // namespace

namespace {
constexpr Vector2 CENTRE{0.5f, 0.5f};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);
}  // namespace

void DailyStageScene::Register(DailyStage& daily) {
    DailyStage* run = &daily;
    SceneManager::Register(DailyStage::SCENE_NAME, [run](Scene& scene) { Build(*run, scene); });
}

void DailyStageScene::Build(DailyStage& daily, Scene& scene) {
    std::shared_ptr<const StageDescription> stage = daily.chosen();
    if (!stage) {
        Log::Error("daily", "the daily stage's scene was opened before a stage was chosen");
        return;
    }
    StageBuilder(*stage).Build(scene);
    auto* gm = Object::FindObjectOfType<GameManager>();  // the one just built: it takes over when the scene starts
    if (!gm) return;
    const CalendarDate date = daily.chosenDate();
    DailyStage* run = &daily;
    gm->outsideCatalogue = GameManager::OutsideCatalogue{
        "Daily stage", DatedHeading(date.ToString()), stage->name.empty() ? "Daily stage" : stage->name,
        [run](Rank rank, int steps, int jumps) { return run->RecordResult(rank, steps, jumps).rank; }, MenuState::Title,
        JumpAllowedAt(GENERATED_STAGE_PLACE, stage->jumps)};
    // Undo and hints follow the rules the stage is played by, not those of the catalogue stage the cursor is on.
    if (auto* history = Object::FindObjectOfType<StageHistory>()) {
        history->place = GENERATED_STAGE_PLACE;
        history->rules = std::make_shared<const rules::RulesStage>(BuildStageRules(*stage, history->place));
    }
}

void DailyStageScene::BuildMenuEntry(SceneObject& titlePage, DailyStage& daily) {
    // Drawn closer in on a phone, as the title's row above it is; its taller button lowers the line.
    const bool phone = Application::isMobilePlatform;
    const float width = phone ? 340 : 420;
    SceneObject* holder = ui::Element(titlePage, "Daily", CENTRE, {phone ? 150.0f : 250.0f, phone ? -248.0f : -240.0f}, {width, phone ? 126.0f : 110.0f});
    auto* entry = holder->AddComponent<DailyStageButton>();
    entry->daily = &daily;
    Ref<DailyStageButton> self = entry;
    entry->button = ui::TextButton(*holder, "Daily stage", {0.5f, 1}, {0, 0}, {220, 60}, "Daily stage", [self] {
        if (self) self->OnPress();
    }, {false, 30});
    entry->label = entry->button->gameObject().GetComponentInChildren<Text>(true);
    entry->statusDisplay = ui::Label(*holder, "Streak", {0.5f, 0}, {0, 0}, {width, 34}, "", 22, CAPTION);
}

}  // namespace pobbin
