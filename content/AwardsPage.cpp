// The awards page of the main menu: the ending awards, then the world discs, three tiles a page.
#include <string>

#include "content/MainMenuScene.hpp"
#include "content/UiParts.hpp"
#include "menus/AwardItem.hpp"
#include "menus/AwardsPanel.hpp"
#include "menus/MenuManager.hpp"
#include "platform/SceneObject.hpp"
#include "flow/SceneTransition.hpp"
#include "progress/AwardsList.hpp"
#include "progress/SaveSystem.hpp"
#include "stages/ScenesPath.hpp"
#include "progress/ScriptableAward.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
// Anchors are fractions of the parent with y running upwards, so anything hung from TOP needs a
// negative y offset to move down.
constexpr Vector2 CENTRE{0.5f, 0.5f}, TOP{0.5f, 1}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);
// Three rows take 3 * 128 + 2 * 14 = 412 units, which fits the shelf's height of 430.
constexpr float TILE_HEIGHT = 128, TILE_GAP = 14;

// Where a tile's parts go: one wide column, or two narrow ones with the bar under the text.
struct TileLayout {
    // x is the tile's offset from the shelf's middle; the fields after it are measured inside the
    // tile.
    float width, x;
    float icon, textLeft, textWidth, titleSize, descriptionSize, descriptionHeight;
};

// Three rows; more than three tiles go in two columns. Both stay clear of the page arrows on a
// screen as narrow as 4:3.
TileLayout LayoutFor(int index, int total) {
    if (total <= 3) return {800, 0, 76, 130, 420, 32, 28, 36};
    return {420, index < 3 ? -216.0f : 216.0f, 56, 84, 322, 30, 28, 36};
}

AwardItem* MakeTile(SceneObject& page, int index, int total, const char* sprite) {
    const TileLayout l = LayoutFor(index, total);
    const bool narrow = total > 3;
    const float y = -static_cast<float>(index % 3) * (TILE_HEIGHT + TILE_GAP);
    Image* card = ui::Card(page, "Award " + std::to_string(index + 1), TOP, {l.x, y}, {l.width, TILE_HEIGHT}, ui::PAPER, 24);
    SceneObject& face = card->gameObject();
    auto* item = face.AddComponent<AwardItem>();
    const float iconX = narrow ? 16 : 30;
    item->glowImage = &ui::Picture(face, "Glow", LEFT, {iconX - 16, 0}, {l.icon + 32, l.icon + 32}, "Glow", Color(1, 0.85f, 0.4f, 0.8f))->gameObject();
    item->iconDisplay = ui::Picture(face, "Icon", LEFT, {iconX, 0}, {l.icon, l.icon}, sprite);
    item->onSprite = Sprite::Load(sprite);
    item->offSprite = Sprite::Load("MedalNone");
    item->offColor = Color(0.54f, 0.56f, 0.6f, 1);
    const float titleWidth = narrow ? l.textWidth - 104 : l.textWidth;
    item->titleDisplay = ui::Label(face, "Title", {0, 1}, {l.textLeft, -12}, {titleWidth, 40}, "", l.titleSize, ui::INK, UiAlignment::MiddleLeft);
    item->descriptionDisplay = ui::Label(face, "Description", {0, 1}, {l.textLeft, narrow ? -52.0f : -62.0f}, {l.textWidth, l.descriptionHeight},
                                         "", l.descriptionSize, CAPTION, UiAlignment::MiddleLeft);
    // Wide: count over bar at the right. Narrow: the count beside the title, a thin bar under the text.
    const Vector2 barAt = narrow ? Vector2{-18, -44} : Vector2{-30, -24};
    const Vector2 barSize = narrow ? Vector2{l.textWidth, 12} : Vector2{200, 22};
    Image* track = ui::Card(face, "Bar", RIGHT, barAt, barSize, Color(0.17f, 0.18f, 0.26f, 0.15f), narrow ? 6 : 11);
    auto* bar = ui::Fill(track->gameObject(), "Fill")->AddComponent<Image>();
    bar->color = ui::ACCENT;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    item->progressBar = bar;
    item->progressDisplayFront = narrow ? ui::Label(face, "Progress", {1, 1}, {-14, -12}, {100, 40}, "", 28, ui::INK, UiAlignment::MiddleRight)
                                        : ui::Label(face, "Progress", RIGHT, {-30, 18}, {200, 40}, "", 30);
    return item;
}

SceneObject* AwardPage(SceneObject& parent, const char* name, const char* heading) {
    SceneObject* page = ui::Element(parent, name, TOP, {0, -110}, {900, 470});
    page->AddComponent<CanvasGroup>();
    ui::Label(*page, "Heading", TOP, {0, 0}, {900, 40}, heading, 28, CAPTION);
    // Has to stay the page's second child, straight after the heading: BuildAwards finds it by
    // that position.
    SceneObject* shelf = ui::Element(*page, "Shelf", TOP, {0, -48}, {900, 430});
    (void)shelf;
    page->SetActive(false);
    return page;
}
}  // namespace

void MainMenuScene::BuildAwards(SceneObject& canvas, MenuManager& menu) {
    SceneObject* root = Page(canvas, "Awards page");
    menu.pages[static_cast<std::size_t>(MenuState::Awards)] = root;
    ui::Label(*root, "Title", TOP, {0, -24}, {600, 70}, "Awards", 56);
    auto* panel = root->AddComponent<AwardsPanel>();
    panel->pages.push_back(AwardPage(*root, "Goals", Translatable("Endings")));
    panel->pages.push_back(AwardPage(*root, "Discs", Translatable("World discs")));
    auto shelfOf = [](SceneObject& page) -> SceneObject& { return page.transform().children()[1]->gameObject(); };
    int goals = 0, discs = 0;
    for (const Award& award : AwardsList::awards()) {
        if (dynamic_cast<const ScriptableAwardGoal*>(award.info)) ++goals;
        if (dynamic_cast<const ScriptableAwardWorldDisc*>(award.info)) ++discs;
    }
    panel->makeGoalTile = [shelfOf, goals](SceneObject& page, int i) { return MakeTile(shelfOf(page), i, goals, "MedalGold"); };
    panel->makeWorldTile = [shelfOf, discs](SceneObject& page, int i) { return MakeTile(shelfOf(page), i, discs, "MedalGold"); };
    Ref<AwardsPanel> self = panel;
    panel->leftButton = &ui::TextButton(*root, "Previous page", LEFT, {20, -40}, {84, 120}, "<", [self] {
        if (self) self->SetPage(-1);
    }, {false, 56})->gameObject();
    panel->rightButton = &ui::TextButton(*root, "Next page", RIGHT, {-20, -40}, {84, 120}, ">", [self] {
        if (self) self->SetPage(+1);
    }, {false, 56})->gameObject();
    BackButton(*root, menu, static_cast<int>(MenuState::Awards));
    // Once an ending is reached, its journey can be watched again from here.
    Button* ending = ui::TextButton(*root, "Watch the ending", {1, 1}, {-24, -20}, {280, 64}, "Watch the ending",
                                    [] { SceneTransition::GoTo(ScenesPath::Result); }, {false, 28});
    ending->gameObject().SetActive(SaveSystem::GetEndingResult().ending != EndingResult::None);
    // Upright the shelves shrink to fit across and come down under the ending's button, and the
    // arrows go under them.
    for (const Ref<SceneObject>& shelf : panel->pages) Upright(*root, *shelf, {0, -200}, 0.7f);
    Upright(*root, *panel->leftButton, {20, 97});
    Upright(*root, *panel->rightButton, {-20, 97});
    Upright(*root, ending->gameObject(), {-24, -100});
}

}  // namespace pobbin
