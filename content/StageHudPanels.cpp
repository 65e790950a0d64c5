// The stage HUD's panels: pause, failure banner, results, and the on-screen control layouts.
#include <string>

#include "audio/GameSounds.hpp"
#include "audio/SoundManager.hpp"
#include "content/GameAssets.hpp"
#include "content/StageHud.hpp"
#include "content/UiParts.hpp"
#include "core/FailSequence.hpp"
#include "flow/HUDManager.hpp"
#include "flow/RankDataLine.hpp"
#include "flow/RankingCountDisplay.hpp"
#include "flow/ResultsPanel.hpp"
#include "input/ActionScreenButton.hpp"
#include "input/AxisScreenButton.hpp"
#include "input/ScreenInputController.hpp"
#include "input/SubAxisScreenButton.hpp"
#include "platform/Quaternion.hpp"
#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "flow/ObjectListActivator.hpp"

namespace pobbin {

namespace {
// Builds the stage HUD's pause, failure and results panels and the two on-screen control layouts,
// and leaves them switched off until they are needed. StageHud::Build calls these methods on one
// canvas; what they make is stored in HUDManager's fields, returned, or both, and panel button
// clicks go back to HUDManager through OnHud. BuildScreenInputs has to run before BuildLayout,
// which reads both controllers from the HUD. Positions are canvas units from an anchor with y
// growing upward, so offsets from a top edge are negative.
constexpr Vector2 TOP{0.5f, 1}, CENTRE{0.5f, 0.5f}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f};
constexpr Vector2 BOTTOM_LEFT{0, 0}, BOTTOM_RIGHT{1, 0};

// A dimmed screen behind a panel; it also keeps clicks off the stage and the HUD beneath.
SceneObject* Backdrop(SceneObject& canvas, const std::string& name) {
    // The panel is returned still active, so BuildPausePanel and BuildResultsPanel switch it off
    // themselves. Clicks are caught by the Image, whatever its alpha: 0.38 leaves the stage
    // visible behind it.
    SceneObject* panel = ui::Fill(canvas, name);
    panel->AddComponent<Image>()->color = Color(0.08f, 0.09f, 0.16f, 0.38f);
    return panel;
}

// Wraps a call on the HUD as a button's click handler. It is a template because each lambda passed
// in has a type of its own.
template <class F>
std::function<void()> OnHud(HUDManager& hud, F call) {
    // The Ref is tested at the click, not when the button is built, so a button pressed after the
    // HUD is gone does nothing.
    return [self = Ref<HUDManager>(&hud), call] {
        if (self) call(*self);
    };
}

// One line of the medal table, 520 units wide. From the left edge: medal 20 to 60, "best" tag 70
// to 166, steps 180 to 290, jumps 300 to 410, tick 450 to 490. The headings in BuildResultsPanel
// are placed to match, so moving a column here means moving its heading too.
RankDataLine* RankRow(SceneObject& parent, Rank rank, float y) {
    SceneObject* row = ui::Element(parent, std::string("Row ") + RankName(rank), TOP, {0, y}, {520, 46});
    auto* line = row->AddComponent<RankDataLine>();
    line->rank = rank;
    line->iconSprites = MedalIcons();
    line->iconDisplay = ui::Picture(*row, "Medal", LEFT, {20, 0}, {40, 40}, "MedalGold");
    Image* tag = ui::Card(*row, "Best", LEFT, {70, 0}, {96, 38}, ui::ACCENT, 19);
    ui::Label(tag->gameObject(), "Label", CENTRE, {0, 0}, {96, 38}, "best", 28, Color::White());
    // The holder carries the tag's face and shadow together; switching only the face would leave
    // the shadow behind.
    line->bestTag = &ui::Holder(*tag);
    line->stepsDisplay = ui::Label(*row, "Steps", LEFT, {180, 0}, {110, 46}, "0", 30);
    // The number gets a parent of its own because BuildResultsPanel registers the parent of
    // jumpsDisplay for hiding. Placed straight on the row, that parent would be the row itself,
    // and hiding jumps would take the medal and steps with it.
    SceneObject* jumps = ui::Element(*row, "Jumps column", LEFT, {300, 0}, {110, 46});
    line->jumpsDisplay = ui::Label(*jumps, "Jumps", CENTRE, {0, 0}, {110, 46}, "0", 30);
    line->acquiredIcon = ui::Picture(*row, "Acquired", LEFT, {450, 0}, {40, 40}, "TickEmpty", ui::INK);
    line->acquiredSprite = Sprite::Load("Tick");
    line->notAcquiredSprite = Sprite::Load("TickEmpty");
    line->darkTextColor = ui::INK;
    line->lightTextColor = Color::FromBytes(0x6B, 0x6E, 0x82);
    return line;
}
}  // namespace

void StageHud::BuildPausePanel(SceneObject& canvas, HUDManager& hud) {
    SceneObject* panel = Backdrop(canvas, "Pause panel");
    Image* card = ui::Card(*panel, "Card", CENTRE, {0, 0}, {520, 470}, ui::CARD, 28);
    SceneObject& face = card->gameObject();
    ui::Label(face, "Title", TOP, {0, -30}, {480, 70}, "Paused", 56);
    // Resume makes the same TogglePausePanel call as the pause button in the top bar, so both ways
    // out of the pause share one path.
    Button* resume = ui::TextButton(face, "Resume", TOP, {0, -120}, {400, 72}, "Resume",
                                    OnHud(hud, [](HUDManager& h) { h.TogglePausePanel(); }), {true, 32});
    ui::ButtonStyle secondary{false, 28};
    // A phone's taller buttons (ui::PHONE_TAP) are spaced further apart, still inside the card.
    const bool phone = Application::isMobilePlatform;
    // Rows are measured from the card's top. The third one starts at -210 - 150 = -360 with the
    // keys and at -206 - 168 = -374 on a phone; the card is 470 high, which bounds how far the
    // spacing can grow.
    auto row = [phone](int i) { return Vector2{0, phone ? -206.0f - 84.0f * static_cast<float>(i) : -210.0f - 75.0f * static_cast<float>(i)}; };
    ui::TextButton(face, "Restart", TOP, row(0), {400, 60}, "Restart", OnHud(hud, [](HUDManager& h) { h.RestartLevel(); }), secondary);
    ui::TextButton(face, "Main menu", TOP, row(1), {400, 60}, "Main menu", OnHud(hud, [](HUDManager& h) { h.GoToMainMenu(); }), secondary);
    ui::TextButton(face, "Exit", TOP, row(2), {400, 60}, "Exit game", OnHud(hud, [](HUDManager& h) { h.ExitGame(); }), secondary);
    // Below the card, on a dark strip of its own (the stage behind may be light): shown only while
    // the pause is for an unplugged pad.
    Image* notice = ui::Card(*panel, "Gamepad notice", CENTRE, {0, -292}, {1100, 80}, ui::INK, 22);
    ui::Label(notice->gameObject(), "Label", CENTRE, {0, 0}, {1060, 64},
              "Gamepad disconnected: plug it in again, or play on with the keys", 30, Color::White());
    SceneObject& holder = ui::Holder(*notice);  // the face and its shadow together
    holder.SetActive(false);
    hud.lostGamepadNotice = &holder;
    hud.pausePanel = panel;
    hud.pauseFirstSelection = &resume->gameObject();
    panel->SetActive(false);
}

SceneObject* StageHud::BuildFailBanner(SceneObject& canvas) {
    SceneObject* banner = ui::Element(canvas, "Failure banner", CENTRE, {0, 40}, {1400, 150});
    // Switched off before FailSequence is added, so building the HUD does not start the banner.
    banner->SetActive(false);  // it plays each time it is switched on
    banner->AddComponent<Image>()->color = Color(ui::INK.r, ui::INK.g, ui::INK.b, 0.88f);
    auto* group = banner->AddComponent<CanvasGroup>();
    // The banner is a wide strip across the middle of the screen; clicks have to pass through it
    // to what lies beneath.
    group->blocksRaycasts = false;
    Text* text = ui::Label(*banner, "Text", CENTRE, {0, 0}, {1200, 90}, "Oops! Pobbin fell. Try again!", 56, Color::White());
    auto* fail = banner->AddComponent<FailSequence>();
    fail->canvasGroup = group;
    fail->failTextTransform = &text->transform();
    return banner;
}

ResultsPanel* StageHud::BuildResultsPanel(SceneObject& canvas, HUDManager& hud) {
    SceneObject* panel = Backdrop(canvas, "Results panel");
    panel->SetActive(false);
    auto* results = panel->AddComponent<ResultsPanel>();
    // The sound hangs on the panel's own signal, so it plays when results appear and not while the
    // panel is built. The result itself is not used.
    results->onShown = [](const StageResult&) { SoundManager::PlayEffectIfAny(GameSounds::RESULTS); };
    results->onBack = OnHud(hud, [](HUDManager& h) { h.GoToMainMenu(); });
    results->canvasGroup = panel->AddComponent<CanvasGroup>();
    // A phone upright has about 650 units across: there the card and its row of buttons close up.
    const bool phone = Application::isMobilePlatform;
    Image* card = ui::Card(*panel, "Card", CENTRE, {0, 0}, {phone ? 620.0f : 660.0f, 620}, ui::CARD, 28);
    SceneObject& face = card->gameObject();
    results->worldDisplay = ui::Label(face, "World", TOP, {0, -22}, {600, 34}, "World", 28, Color::FromBytes(0x55, 0x58, 0x6E));
    results->stageDisplay = ui::Label(face, "Stage", TOP, {0, -58}, {600, 60}, "Stage", 52);
    results->rankingCountDisplay = BuildMedalCard(face, "Result", TOP, {0, -128}, "steps", "jumps");
    // The three notices share one spot, so two shown at once would print over each other. The spot
    // is the gap between the medal card, which ends at -128 - 100 = -228, and the headings at
    // -276.
    results->tryAgainDisplay = &ui::Label(face, "Try again", TOP, {0, -234}, {600, 34}, "No medal this time: try again!", 28)->gameObject();
    results->worldCompletedDisplay = &ui::Label(face, "World complete", TOP, {0, -234}, {600, 34}, "World complete!", 28)->gameObject();
    results->newWorldDisplay = &ui::Label(face, "New world", TOP, {0, -234}, {600, 34}, "A new world is open!", 28)->gameObject();
    // Headings are measured from the card's middle, row columns from the row's left edge. Steps:
    // 180 + 55 - 260 = -25; jumps: 300 + 55 - 260 = 95.
    ui::Label(face, "Steps heading", TOP, {-25, -276}, {110, 32}, "steps", 28, Color::FromBytes(0x55, 0x58, 0x6E));
    // A second activator, apart from the one on the counters: it gathers the jumps heading, the
    // medal card's jumps column and the jumps column of the three rows, so they can be switched as
    // one. A new jumps display on this panel has to be added to its list.
    auto* jumpColumns = panel->AddComponent<ObjectListActivator>();
    jumpColumns->sceneObjects.push_back(
        &ui::Label(face, "Jumps heading", TOP, {95, -276}, {110, 32}, "jumps", 28, Color::FromBytes(0x55, 0x58, 0x6E))->gameObject());
    jumpColumns->sceneObjects.push_back(&results->rankingCountDisplay->jumpsDisplay->transform().parent()->gameObject());
    for (Rank r : {Rank::Gold, Rank::Silver, Rank::Bronze}) {
        // The height comes from the rank's numeric value, not from the loop's order: 3 gives -314,
        // 2 gives -364, 1 gives -414. Rows are 46 high, so 4 units stay free between them.
        RankDataLine* row = RankRow(face, r, -314 - 50.0f * static_cast<float>(3 - static_cast<int>(r)));
        results->rankDataLines.push_back(row);
        jumpColumns->sceneObjects.push_back(&row->jumpsDisplay->transform().parent()->gameObject());
    }
    // Next stage, Next world and Main menu take this same place, so just one of them can be
    // visible at a time.
    const Vector2 nextAt{phone ? 150.0f : 160.0f, 30}, nextSize{phone ? 260.0f : 280.0f, 72};
    // Counted from the left edge of the button it belongs to. With the keys that edge is at 160 -
    // 140 = 20, so Menu runs from -155 to -15, clear of Restart, which ends at -170. On a phone
    // Menu starts at -145 and Restart ends at -155.
    const float menuAt = phone ? -165 : -175;
    Button* next = ui::TextButton(face, "Next stage", BOTTOM, nextAt, nextSize, "Next stage",
                                  OnHud(hud, [](HUDManager& h) { h.CallNextScene(); }), {true, 32});
    // Beside the next stage, the way back to the stage selection; shown and hidden with it.
    ui::TextButton(next->gameObject(), "Menu", {0, 0.5f}, {menuAt, 0}, {140, 60}, "Menu",
                   OnHud(hud, [](HUDManager& h) { h.GoToMainMenu(); }), {false, 28});
    // After a world's last stage, with the next world open: on into it, the menu beside it again.
    Button* nextWorld = ui::TextButton(face, "Next world", BOTTOM, nextAt, nextSize, "Next world",
                                       OnHud(hud, [](HUDManager& h) { h.CallNextScene(); }), {true, 32});
    ui::TextButton(nextWorld->gameObject(), "Menu", {0, 0.5f}, {menuAt, 0}, {140, 60}, "Menu",
                   OnHud(hud, [](HUDManager& h) { h.GoToMainMenu(); }), {false, 28});
    results->nextWorldButton = &nextWorld->gameObject();
    Button* menu = ui::TextButton(face, "Main menu", BOTTOM, nextAt, nextSize, "Main menu",
                                  OnHud(hud, [](HUDManager& h) { h.GoToMainMenu(); }), {true, 32});
    ui::TextButton(face, "Restart", BOTTOM, {phone ? -225.0f : -240.0f, 36}, {140, 60}, "Restart", OnHud(hud, [](HUDManager& h) { h.RestartLevel(); }),
                   {false, 28});
    // Below the card, clear of the notices inside it: a medal the disk could not keep is said plainly.
    results->notSavedDisplay = ui::Label(face, "Not saved", BOTTOM, {0, -40}, {640, 34}, "Not saved", 28, Color::White());
    results->notSavedDisplay->gameObject().SetActive(false);
    results->nextStageButton = &next->gameObject();
    results->mainMenuButton = &menu->gameObject();
    hud.resultsPanel = results;
    return results;
}

// Two layouts of the same pad and jump button: upright, and turned by an eighth for players who
// hold the phone that way; each arrow keeps its grid direction.
void StageHud::BuildScreenInputs(SceneObject& canvas, HUDManager& hud) {
    // Both layouts are built up front and handed to the HUD, so changing between them needs no
    // rebuilding.
    for (bool tilted : {false, true}) {
        SceneObject* layout = ui::Fill(canvas, tilted ? "Screen input tilted" : "Screen input base");
        auto* controller = layout->AddComponent<ScreenInputController>();
        // 40 units from the corner plus half of the 240 size, because the position refers to the
        // pad's middle once the pivot is set there.
        SceneObject* pad = ui::Element(*layout, "Pad", BOTTOM_LEFT, {40 + 120, 40 + 120}, {240, 240});
        RectTransform::Of(*pad).SetPivot(CENTRE);  // turns about its middle, so it stays on screen
        // The four touch areas are children of the pad and turn with it: the up area moves from
        // (0, 75) to about (53, 53), yet still reports Direction::Up.
        if (tilted) pad->transform().SetLocalRotation(Quaternion::Euler(0, 0, -45));
        auto* axis = pad->AddComponent<AxisScreenButton>();
        // The picture must not take the touch itself; the four areas below do that.
        pad->AddComponent<Image>()->raycastTarget = false;
        axis->idleSprite = Sprite::Load("Pad");
        axis->upSprite = Sprite::Load("PadUp");
        axis->rightSprite = Sprite::Load("PadRight");
        axis->downSprite = Sprite::Load("PadDown");
        axis->leftSprite = Sprite::Load("PadLeft");
        pad->GetComponent<Image>()->sprite = axis->idleSprite;
        // Each area is 90 wide and centred 75 out, so it covers 30 to 120 from the middle, right
        // to the pad's edge. The central 60 by 60 square belongs to none of them.
        const std::pair<Direction, Vector2> parts[] = {
            {Direction::Up, {0, 75}}, {Direction::Right, {75, 0}}, {Direction::Down, {0, -75}}, {Direction::Left, {-75, 0}}};
        for (auto [direction, at] : parts) {
            SceneObject* sub = ui::Element(*pad, ToString(direction), CENTRE, at, {90, 90});
            sub->AddComponent<Image>()->color = Color(1, 1, 1, 0);  // catches the finger, draws nothing
            sub->AddComponent<SubAxisScreenButton>()->direction = direction;
        }
        Image* jumpImage = ui::Picture(*layout, "Jump", BOTTOM_RIGHT, {-40, 40}, {160, 160}, "Jump");
        jumpImage->raycastTarget = true;
        SceneObject& jump = jumpImage->gameObject();
        auto* action = jump.AddComponent<ActionScreenButton>();
        Ref<ActionScreenButton> press = action;
        auto* button = jump.AddComponent<Button>();
        // Keeps keyboard and gamepad selection from landing on the jump button while it is on
        // screen.
        button->navigation.mode = Navigation::Mode::None;
        button->onClick.AddListener([press] {
            if (press) press->Press();
        });
        controller->axisScreenButton = axis;
        controller->actionScreenButton = action;
        (tilted ? hud.screenInputTilted : hud.screenInputBase) = controller;
        // Switched off last, once the controller has its pad and jump button, so it does not
        // become active half wired.
        layout->SetActive(false);
    }
}

}  // namespace pobbin
