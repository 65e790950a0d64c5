/*
 * Builds the ending screen as one card holding three message panels that start switched off, plus
 * two buttons. Nothing here decides which panel shows: the panels, the rating callback and the
 * first selection are handed to an EndGameResult component. The buttons pass their clicks to that
 * same component.
 */
#include "content/EndingScene.hpp"

#include "content/HudSprites.hpp"
#include "content/LoaderScene.hpp"
#include "content/UiParts.hpp"
#include "core/GameEvent.hpp"
#include "flow/EndGameResult.hpp"
#include "platform/SceneObject.hpp"
#include "platform/services/IRatingService.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/RatingPrompt.hpp"

namespace pobbin {

namespace {
constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0};

// Every panel fills the same card, so at most one should be active at a time, and each is returned
// inactive. An empty medal name leaves out the picture; a null one is not allowed, as the first
// character is read. The offsets are negative because they count down from the top edge.
SceneObject* EndingPanel(SceneObject& card, const char* name, const char* medal, const char* title, const char* line) {
    SceneObject* panel = ui::Fill(card, name);
    if (*medal) ui::Picture(*panel, "Medal", TOP, {0, -40}, {120, 120}, medal);
    ui::Label(*panel, "Title", TOP, {0, -180}, {700, 70}, title, 52);
    ui::Label(*panel, "Line", TOP, {0, -250}, {700, 40}, line, 28);
    panel->SetActive(false);
    return panel;
}
}  // namespace

void EndingScene::Build() {
    HudSprites::Register();
    GameEvent::Declare(ui::BUTTON_PRESSED);
    LoaderScene::BuildTransition();
    SceneObject* root = ui::ScreenCanvas("Ending", 0);
    auto* events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    ui::Fill(*root, "Background")->AddComponent<Image>()->color = Color::FromBytes(0xC9, 0xE4, 0xF6);
    Image* card = ui::Card(*root, "Card", CENTRE, {0, 0}, {780, 520}, ui::CARD, 28);
    SceneObject& face = card->gameObject();
    auto* ending = root->AddComponent<EndGameResult>();
    ending->playedPanel = EndingPanel(face, "Played", "MedalBronze", "Every stage played!", "Now try to earn a medal on each.");
    ending->rankedPanel = EndingPanel(face, "Ranked", "MedalSilver", "A medal on every stage!", "Can you make them all gold?");
    ending->goldPanel = EndingPanel(face, "Gold", "MedalGold", "Gold on every stage!", "A perfect journey. Thank you for playing.");
    // The ending has already marked itself seen; the desktop's rating service only records the request.
    ending->openRatingPrompt = [] {
        if (RatingPrompt::service) RatingPrompt::service->RequestReview();
    };
    // The click handlers keep a Ref and test it, so a press after the component has gone does
    // nothing.
    Ref<EndGameResult> self = ending;
    Button* resume = ui::TextButton(face, "Continue", BOTTOM, {110, 36}, {300, 72}, "Continue", [self] {
        if (self) self->OnResumeClick();
    });
    ui::TextButton(face, "Rate", BOTTOM, {-185, 42}, {250, 60}, "Rate the game", [self] {
        if (self) self->OnRateGameClick();
    }, {false, 28});
    // The event system wants the object and the ending wants the button, but both must name the
    // same one, so that the selection starts on Continue.
    events->firstSelectedGameObject = &resume->gameObject();
    ending->firstSelection = resume;
}

}  // namespace pobbin
