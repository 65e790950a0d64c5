// The stage selection page of the main menu: the world's grid of stages joined by path lines, the
// arrows and page dots, the lock over a closed world and the notification displays.
#include <memory>
#include <string>

#include "content/GameAssets.hpp"
#include "content/HudSprites.hpp"
#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "flow/DotIndexDisplay.hpp"
#include "flow/RankIconDisplay.hpp"
#include "flow/TweenRankIconDisplay.hpp"
#include "input/InputPromptLabel.hpp"
#include "menus/LockScreen.hpp"
#include "menus/MenuManager.hpp"
#include "menus/StageButton.hpp"
#include "menus/StageSelection.hpp"
#include "menus/WorldGroup.hpp"
#include "menus/WorldUIEventListener.hpp"
#include "platform/Application.hpp"
#include "platform/Object.hpp"
#include "platform/SceneManager.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/MotionSettings.hpp"
#include "presentation/RecoloringButton.hpp"
#include "stages/PathLine.hpp"
#include "stages/WorldColorsScriptableObject.hpp"

namespace pobbin {

namespace {
// Anchors are fractions of the parent with y running upward, so an offset from TOP or RIGHT needs
// a negative number to move inward.
constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
constexpr Vector2 BUTTON{140, 132};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);

// Two rows of five that snake: 1 to 5 left to right, 6 to 10 back from the right, so every path
// line is short and never crosses another.
Vector2 StagePosition(int index) {
    // Index 4 is row 0, column 4, at (360, 86); index 5 is row 1, column 4 - 0 = 4, at (360, -96),
    // right beneath it, and index 9 ends at column 0, x -360. Only 0 to 9 have places of their
    // own: index 10 would land on the place of index 5.
    const int row = index / 5, column = row == 0 ? index % 5 : 4 - index % 5;
    return {(static_cast<float>(column) - 2) * 180, row == 0 ? 86.0f : -96.0f};
}

// Handed to the WorldGroup as its makeButton, so the group decides when buttons are made. The
// index counts from 0, the object's name from 1. The button gets no click action at first, because
// its listener needs the StageButton that is added further down.
StageButton* MakeStageButton(SceneObject& grid, int index) {
    Button* button = ui::TextButton(grid, "Stage " + std::to_string(index + 1), CENTRE, StagePosition(index), BUTTON, "",
                                    nullptr, {true, 48});
    SceneObject& o = button->gameObject();
    // The world's colour is the button's own; the selection outline shows where keys are.
    if (auto* look = o.GetComponent<RecoloringButton>()) Object::Destroy(look);
    auto* stage = o.AddComponent<StageButton>();
    stage->button = button;
    stage->stageDisplay = o.GetComponentInChildren<Text>(true);
    SceneObject& face = stage->stageDisplay->transform().parent()->gameObject();  // the label sits on the face
    stage->image = face.GetComponent<Image>();
    // The label moves up by 20 to leave the foot of the face to the medal and the lock.
    RectTransform::Of(stage->stageDisplay->gameObject()).SetAnchoredPosition({0, 20});
    Image* medal = ui::Picture(face, "Medal", BOTTOM, {0, 12}, {46, 46}, "MedalNone");
    auto* icon = medal->gameObject().AddComponent<RankIconDisplay>();
    icon->iconSprites = MedalIcons();
    icon->noneSprite = Sprite::Load("MedalNone");
    icon->image = medal;
    stage->rankIconDisplay = icon;
    stage->rankDisplay = &medal->gameObject();
    // The lock takes the same spot as the medal. Each is handed over as an object of its own, so
    // either can be shown or hidden without touching the other.
    stage->lockDisplay = &ui::Picture(face, "Lock", BOTTOM, {0, 12}, {44, 44}, "Lock", ui::INK)->gameObject();
    Ref<StageButton> self = stage;
    button->onClick.AddListener([self] {
        if (self) self->Pick();
    });
    return stage;
}

// Works in two steps, because the lines exist before the buttons they join. The lines are made
// now, at provisional places; the callback stored in the group ties them to real buttons once
// those are set. The list is shared with that callback, which outlives this function.
void BuildPathLines(SceneObject& grid, WorldGroup& group) {
    auto lines = std::make_shared<std::vector<PathLine*>>();
    // Line i joins buttons i and i + 1, so there is one line fewer than MIN_BUTTONS.
    for (int i = 0; i + 1 < WorldGroup::MIN_BUTTONS; ++i) {
        SceneObject* o = ui::Element(grid, "Path " + std::to_string(i + 1), CENTRE, StagePosition(i), {10, 12});
        o->AddComponent<Image>()->raycastTarget = false;
        auto* line = o->AddComponent<PathLine>();
        line->baseColor = Color(1, 1, 1, 0.9f);
        line->disabledColor = Color(1, 1, 1, 0.35f);
        lines->push_back(line);
    }
    Ref<WorldGroup> self = &group;
    group.onButtonsSet = [self, lines] {
        if (!self) return;
        const auto& buttons = self->buttonsList;
        // Stops at the shorter of the two lists. With 4 lines and 3 buttons, i takes 0 and 1, and
        // the last two lines stay as they were; buttons beyond the lines simply get none.
        for (std::size_t i = 0; i < lines->size() && i + 1 < buttons.size(); ++i) {
            PathLine* line = (*lines)[i];
            StageButton* target = buttons[i + 1];
            Ref<StageButton> next = target;
            // Asked afresh at each call, so a stage that unlocks later changes the answer without
            // joining the lines again. A button that no longer exists counts as not locked.
            line->targetLocked = [next] { return next && !next->unlocked(); };
            // A line follows the button at its far end: when that one is hidden, the line leading
            // to it is hidden too.
            line->gameObject().SetActive(target->gameObject().activeSelf());
            line->SetAnchorPoints(&RectTransform::Of(buttons[i]->gameObject()), &RectTransform::Of(target->gameObject()));
        }
    };
}

LockScreen* BuildLock(SceneObject& page) {
    // A phone's canvas is shorter than the reference sideways: the shade stays between the world's
    // name and the line under the grid.
    const bool phone = Application::isMobilePlatform;
    SceneObject* root = ui::Element(page, "Lock screen", CENTRE, {0, phone ? -5.0f : -20.0f}, {900, phone ? 370.0f : 400.0f});
    auto* lock = root->AddComponent<LockScreen>();
    lock->canvasGroup = root->AddComponent<CanvasGroup>();
    lock->canvasGroup->SetAlpha(0);
    lock->canvasGroup->blocksRaycasts = false;
    // A plain shade: a picture this large would cost its first frame a long upload.
    ui::Fill(*root, "Shade")->AddComponent<Image>()->color = Color(0.17f, 0.18f, 0.26f, 0.9f);
    Image* icon = ui::Picture(*root, "Lock", CENTRE, {0, 0}, {130, 130}, "Lock");
    lock->lockRenderer = icon;
    lock->lockAnchor = &RectTransform::Of(icon->gameObject());
    lock->lockIconSprite = Sprite::Load("Lock");
    lock->unlockIconSprite = Sprite::Load("LockOpen");
    Image* panel = ui::Card(*root, "Panel", CENTRE, {0, -70}, {820, 70}, ui::PAPER, 24);
    lock->panel = &ui::Holder(*panel);
    lock->collectCountDisplay = ui::Label(panel->gameObject(), "Count", CENTRE, {0, 0}, {800, 60}, "", 30);
    Text* tap = ui::Label(*root, "Tap", CENTRE, {0, -110}, {800, 50}, "", 34, Color::White());
    auto* tapPrompt = tap->gameObject().AddComponent<InputPromptLabel>();
    tapPrompt->text = tap;
    tapPrompt->rest = Translatable("{0} to open");
    lock->tapTextDisplay = &tap->gameObject();
    return lock;
}

// A banner that waits for the player says how to go on (promptRest after the input's words), on a
// line of its own under the message, so no prompt ever covers it.
SceneObject* Banner(SceneObject& page, const char* name, Vector2 at, float height, const std::string& text, float size,
                    const std::string& promptRest = "") {
    Image* card = ui::Card(page, name, CENTRE, at, {820, height}, ui::CARD, 24);
    SceneObject& face = card->gameObject();
    const bool prompted = !promptRest.empty();
    ui::Label(face, "Text", prompted ? TOP : CENTRE, {0, prompted ? -12.0f : 0.0f}, {800, size * 1.5f}, text, size);
    if (prompted) {
        Text* line = ui::Label(face, "Prompt", BOTTOM, {0, 12}, {800, 40}, "", 28, CAPTION);
        auto* prompt = line->gameObject().AddComponent<InputPromptLabel>();
        prompt->text = line;
        prompt->rest = promptRest;
    }
    SceneObject& holder = ui::Holder(*card);
    holder.SetActive(false);
    return &holder;
}

// What the notification sequences show: the cover that waits for a tap, and the three messages.
void BuildNotifications(SceneObject& page, StageSelection& selection) {
    selection.newRecordDisplay = Banner(page, "World complete", {0, 10}, 124, "World complete: a new record!", 40, Translatable("{0} to continue"));
    // A phone's canvas is shorter than the reference sideways: the line comes up clear of the dots.
    const float extraY = Application::isMobilePlatform ? -228 : -250;
    selection.extraMessageDisplay = Banner(page, "Extra", {0, extraY}, 64, "Gold on every stage wins the world's disc", 28);
    selection.finishGameDisplay = Banner(page, "Game finished", {0, 10}, 124, "You finished the game!", 44, Translatable("{0} to see the ending"));
    // Over everything on the page: it takes the clicks and shows the page.
    SceneObject* cover = ui::Fill(page, "Cut-scene");
    cover->AddComponent<Image>()->color = Color(0, 0, 0, 0);
    cover->SetActive(false);
    // Upright the banners shrink to fit across, the line under the grid kept above the arrows.
    MainMenuScene::Upright(page, *selection.newRecordDisplay, {0, 10}, 0.75f);
    MainMenuScene::Upright(page, *selection.extraMessageDisplay, {0, -180}, 0.75f);
    MainMenuScene::Upright(page, *selection.finishGameDisplay, {0, 10}, 0.75f);
    auto* listener = page.GetComponent<WorldUIEventListener>();
    listener->cutscenePanel = cover;
    listener->lockScreen = selection.lockScreen;
}
}  // namespace

void MainMenuScene::BuildStageSelection(SceneObject& canvas, MenuManager& menu) {
    SceneObject* page = Page(canvas, "Stage selection page");
    menu.pages[static_cast<std::size_t>(MenuState::StageSelection)] = page;
    SceneObject* bgHolder = ui::Fill(*page, "World colour");
    // Before the page: the page's start hands the queue to it, which must already be awake.
    page->AddComponent<WorldUIEventListener>();
    auto* selection = page->AddComponent<StageSelection>();
    selection->background = bgHolder->AddComponent<Image>();
    selection->background->raycastTarget = false;
    selection->worldColors = WorldColors();
    if (MotionSettings::Reduced()) selection->slideDuration = 0.12f;

    SceneObject* slider = ui::Element(*page, "World", CENTRE, {0, -20}, {1060, 400});
    slider->AddComponent<CanvasGroup>();
    auto* group = slider->AddComponent<WorldGroup>();
    SceneObject* grid = ui::Fill(*slider, "Grid");
    group->worldGrid = grid;
    group->makeButton = MakeStageButton;
    group->isPlayable = [](const std::string& scene) { return SceneManager::GetBuildIndexByName(scene) >= 0; };
    BuildPathLines(*grid, *group);
    Image* soon = ui::Card(*slider, "Coming soon", CENTRE, {0, 0}, {640, 150}, ui::PAPER, 28);
    ui::Label(soon->gameObject(), "Text", TOP, {0, -22}, {600, 60}, "Coming soon", 48);
    ui::Label(soon->gameObject(), "Detail", TOP, {0, -88}, {600, 40}, "The stages of this world are on their way.", 24, CAPTION);
    group->comingSoonDisplay = &ui::Holder(*soon);
    selection->worldGroup = group;

    Image* header = ui::Card(*page, "Header", TOP, {0, -20}, {420, 84}, ui::PAPER, 24);
    group->worldDisplay = ui::Label(header->gameObject(), "World", CENTRE, {-30, 0}, {300, 70}, "World 1", 52);
    Image* nameCard = ui::Card(*page, "World name", TOP, {0, -116}, {560, 52}, ui::PAPER, 20);
    group->worldNameDisplay = ui::Label(nameCard->gameObject(), "Name", CENTRE, {0, 0}, {540, 48}, "", 32);
    Image* medal = ui::Picture(header->gameObject(), "World medal", RIGHT, {-20, 0}, {58, 58}, "MedalNone");
    auto* completion = medal->gameObject().AddComponent<TweenRankIconDisplay>();
    completion->iconSprites = MedalIcons();
    completion->noneSprite = Sprite::Load("MedalNone");
    completion->image = medal;
    selection->completionIcon = completion;
    selection->shimmerPS = &ui::Picture(header->gameObject(), "Shine", RIGHT, {-8, 0}, {84, 84}, "Glow", Color(1, 0.9f, 0.5f, 0.6f))->gameObject();

    selection->lockScreen = BuildLock(*page);
    Ref<StageSelection> self = selection;
    Button* left = ui::TextButton(*page, "Previous world", LEFT, {20, -20}, {84, 120}, "<", [self] {
        if (self) self->ScrollLeft();
    }, {false, 56});
    Button* right = ui::TextButton(*page, "Next world", RIGHT, {-20, -20}, {84, 120}, ">", [self] {
        if (self) self->ScrollRight();
    }, {false, 56});
    selection->fallbackSelection = right;
    // Upright the world's grid shrinks to fit across (its stage buttons stay a finger's size), and
    // the arrows go under it, where the grid leaves them room.
    MainMenuScene::Upright(*page, *slider, {0, -20}, 0.6f);
    MainMenuScene::Upright(*page, selection->lockScreen->gameObject(), {0, -5}, 0.68f);
    MainMenuScene::Upright(*page, left->gameObject(), {20, -280});
    MainMenuScene::Upright(*page, right->gameObject(), {-20, -280});
    // The world's name comes down under the Back button, which it would meet across an upright screen.
    MainMenuScene::Upright(*page, ui::Holder(*header), {0, -110});
    MainMenuScene::Upright(*page, ui::Holder(*nameCard), {0, -206});

    // One dot a world, as many as the game is planned to have.
    DotIndexDisplay* dotDisplay = ui::Dots(*page, BOTTOM, {0, 34}, StageSelection::TEMP_WORLD_COUNT, 18, 32, HudSprites::Card(18, 18, 9), ui::INK);
    selection->dotIndexDisplay = dotDisplay;

    BackButton(*page, menu, static_cast<int>(MenuState::StageSelection));
    // The page picks its own focus: the first open stage, or the arrow over a locked world.
    menu.firstSelections[static_cast<std::size_t>(MenuState::StageSelection)] = nullptr;
    BuildNotifications(*page, *selection);
}

}  // namespace pobbin
