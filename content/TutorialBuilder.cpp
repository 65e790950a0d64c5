/*
 * Assembles the tutorial card as a tree of interface objects and leaves it switched off. Each
 * helper creates its elements at their wide positions and, through Place, records the wide and
 * upright spots in one shared TallScreenLayout. That layout must therefore exist before the card
 * and pages are built, and the card before the pages, which are its children. The manager receives
 * the pages' canvas groups in the order of the tutorial data, along with the dots.
 */
#include "content/TutorialBuilder.hpp"

#include "content/HudSprites.hpp"
#include "content/TutorialPictures.hpp"
#include "content/UiParts.hpp"
#include "flow/DotIndexDisplay.hpp"
#include "core/GameEvent.hpp"
#include "core/GameEventListener.hpp"
#include "flow/TutorialData.hpp"
#include "flow/TutorialManager.hpp"
#include "flow/TutorialRankCheck.hpp"
#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AspectRatioCheck.hpp"
#include "presentation/TallScreenLayout.hpp"

namespace pobbin {

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};

const Color INK = ui::INK;
const Color ACCENT = Color::FromBytes(62, 142, 65);
constexpr Vector2 CARD{760, 520};
// Upright the canvas is as wide as the card, so the words are drawn larger (TallScreenLayout) and
// wrapped shorter, and the card grows taller to hold them.
constexpr Vector2 TALL_CARD{760, 660};
// A 28-unit text becomes 33.6 and the 48-unit title 57.6, which is why the upright title and hint
// boxes below are taller than the wide ones.
constexpr float TALL_TEXT_SCALE = 1.2f;

// Where each part of the card goes, wide and upright.
struct Spot {
    // The initialisers below rely on this order: wide position and size, then upright. Positions
    // are offsets from the parent's centre, with y growing upward.
    Vector2 widePosition, wideSize, tallPosition, tallSize;
};
constexpr Spot TITLE{{0, 210}, {CARD.x - 60, 64}, {0, 266}, {CARD.x - 60, 76}};
constexpr Spot TEXT{{0, 118}, {CARD.x - 80, 136}, {0, 140}, {CARD.x - 60, 196}};
constexpr Spot PICTURE{{0, -62}, {CARD.x - 60, 170}, {0, -70}, {CARD.x - 60, 170}};
// Spans 240 to 360 across, inside the card's half width of 380. The three medal tokens beside it
// are 136 apart and 96 wide, so the last one ends at 136 + 48 = 184, and its label at 204.
constexpr Spot MEDAL_HELD{{300, -62}, {120, 150}, {300, -70}, {120, 150}};
// The zero sizes are placeholders: the dots are placed with keepSize, so their size comes from the
// element itself.
constexpr Spot DOTS{{0, -196}, {0, 0}, {0, -246}, {0, 0}};
constexpr Spot HINT{{0, -236}, {CARD.x - 60, 36}, {0, -290}, {CARD.x - 60, 44}};
// Shared by the card and its pages, so both grow together and offsets within a page stay measured
// from the card's centre.
constexpr Spot WHOLE{{0, 0}, CARD, {0, 0}, TALL_CARD};
constexpr Spot SHADOW{{6, -10}, CARD, {6, -10}, TALL_CARD};

// With keepSize the element's present size is recorded for both shapes, so it must already have
// its final size when this is called.
void Place(TallScreenLayout& layout, SceneObject& element, const Spot& spot, bool keepSize = false) {
    const Vector2 size = RectTransform::Of(element).sizeDelta();
    layout.places.push_back({&element, spot.widePosition, keepSize ? size : spot.wideSize, spot.tallPosition, keepSize ? size : spot.tallSize});
}

// The dimmed stage behind, and the card that holds every page.
SceneObject* BuildCard(SceneObject& root, TallScreenLayout& layout) {
    ui::Fill(root, "Shade")->AddComponent<Image>()->color = Color(0.17f, 0.18f, 0.26f, 0.35f);
    // A deeper drop than the game's other cards: this one floats over the whole stage.
    auto sprite = [](Vector2 size) { return HudSprites::Card(static_cast<int>(size.x), static_cast<int>(size.y), 30); };
    const std::shared_ptr<Sprite> wide = sprite(CARD), tall = sprite(TALL_CARD);
    // Made before the card so that it lies beneath it, shifted 6 right and 10 down.
    SceneObject* shadowObject = ui::Element(root, "Card shadow", CENTRE, SHADOW.widePosition, CARD);
    auto* shadow = shadowObject->AddComponent<Image>();
    shadow->sprite = wide;
    shadow->color = Color(0.1f, 0.1f, 0.2f, 0.25f);
    SceneObject* card = ui::Element(root, "Card", CENTRE, {0, 0}, CARD);
    auto* face = card->AddComponent<Image>();
    face->sprite = wide;
    face->color = Color(1, 1, 1, 0.94f);
    Place(layout, *shadowObject, SHADOW);
    Place(layout, *card, WHOLE);
    // Shadow and face share the same two sprites, each drawn at its own card's size, so neither
    // outline has to be stretched into the other's shape.
    layout.faces = {{shadow, wide, tall}, {face, wide, tall}};
    layout.scaled = card;
    return card;
}

// Beside the medals: the one the player still holds, kept up to date as the rank drops.
void BuildMedalCompanion(SceneObject& page, TallScreenLayout& layout) {
    SceneObject* row = ui::Element(page, "Medal held", CENTRE, MEDAL_HELD.widePosition, MEDAL_HELD.wideSize);
    Place(layout, *row, MEDAL_HELD);
    ui::Label(*row, "Caption", CENTRE, {0, 54}, {120, 36}, "now", 28, INK);
    auto* check = row->AddComponent<TutorialRankCheck>();
    // Ties each medal to the TutorialRankCheck field that will refer to it, so the loop below can
    // fill all four fields the same way.
    const struct {
        Ref<SceneObject> TutorialRankCheck::*slot;
        Color colour;
        const char* icon;
    } medals[] = {{&TutorialRankCheck::Gold, Color::FromBytes(0xF2, 0xC1, 0x4E), "ui-star"},
                  {&TutorialRankCheck::Silver, Color::FromBytes(0xC7, 0xCE, 0xD6), "ui-star"},
                  {&TutorialRankCheck::Vinyl, Color::FromBytes(0xC9, 0x8A, 0x4B), "ui-star"},
                  {&TutorialRankCheck::None, Color::FromBytes(0x8A, 0x8F, 0x98), "ui-cross"}};
    for (const auto& m : medals) {
        SceneObject* medal = ui::Element(*row, "Medal", CENTRE, {0, -10}, {84, 84});
        auto* face = medal->AddComponent<Image>();
        face->SetSprite("ui-circle");
        face->color = m.colour;
        auto* icon = ui::Element(*medal, "Icon", CENTRE, {0, 0}, {48, 48})->AddComponent<Image>();
        icon->SetSprite(m.icon);
        icon->color = Color(1, 1, 1, 0.95f);
        // The four medals lie on the same spot, so one at a time may be active. The comparison
        // holds for the first row alone: the display starts at gold.
        medal->SetActive(m.slot == &TutorialRankCheck::Gold);
        check->*(m.slot) = medal;
    }
    Ref<TutorialRankCheck> self = check;
    GameEvent* rankLowered = GameEvent::GetEvent("RankLowered");
    // The listener sits on a child of the row and so belongs to the page's tree. Its lambda tests
    // both the check and the event at each call before using them.
    GameEventListener::Listen(*SceneObject::Create("Tutorial medal on RankLowered", &row->transform()), "RankLowered", [self, rankLowered] {
        if (self && rankLowered) self->OnRankLowered(*rankLowered);
    });
}

// The number counts from zero, so page 0 is named "Page 1". Pages are stacked at the same place on
// the card, and the returned group is the manager's handle on this one.
Ref<CanvasGroup> BuildPage(SceneObject& card, const TutorialData::Page& page, int number, const std::vector<WarpGroup>& warpPairs,
                           const PatternData* worldLook, TallScreenLayout& layout) {
    SceneObject* o = ui::Element(card, "Page " + std::to_string(number + 1), CENTRE, {0, 0}, CARD);
    Place(layout, *o, WHOLE);
    auto* group = o->AddComponent<CanvasGroup>();
    // Titles and texts may carry colour tags.
    Text* title = ui::Label(*o, "Title", CENTRE, TITLE.widePosition, TITLE.wideSize, page.title, 48, INK);
    title->richText = true;
    Place(layout, title->gameObject(), TITLE);
    // Wrapped where it is drawn, at the card's width, so a translation breaks its own lines.
    Text* text = ui::Label(*o, "Text", CENTRE, TEXT.widePosition, TEXT.wideSize, page.TextFor(Application::isMobilePlatform), 28, INK);
    text->richText = true;
    Place(layout, text->gameObject(), TEXT);
    if (!page.picture.empty()) {
        SceneObject* picture = ui::Element(*o, "Picture", CENTRE, PICTURE.widePosition, PICTURE.wideSize);
        Place(layout, *picture, PICTURE);
        // The picture needs its width first, because a row of tiles is scaled to it once, here.
        // Both shapes use 700, so the row fits either: three warp pairs make 8 tiles, 7 * 136 +
        // 128 = 1080 wide, shrunk by 700 / 1080, about 0.65.
        TutorialPictures::Build(page.picture, *picture, warpPairs, worldLook);
    }
    if (page.picture == "medals") BuildMedalCompanion(*o, layout);
    return group;
}

}  // namespace

TutorialManager* TutorialBuilder::Build(const TutorialData& tutorial, const std::vector<WarpGroup>& warpPairs,
                                        const PatternData* worldLook) {
    // Comes first because the medals and the dots use "ui-circle", "ui-star" and "ui-cross" by
    // name, and a tutorial without pictures would not register them otherwise.
    TutorialPictures::RegisterSprites();
    SceneObject* root = ui::ScreenCanvas("Tutorial", SORTING_ORDER);
    // 760 + 60 = 820 units, which leaves 30 on either side of the centred card.
    root->AddComponent<AspectRatioCheck>()->portraitWidth = CARD.x + 60;
    root->AddComponent<CanvasGroup>();
    auto* layout = root->AddComponent<TallScreenLayout>();
    layout->textScale = TALL_TEXT_SCALE;
    SceneObject* card = BuildCard(*root, *layout);
    auto* manager = root->AddComponent<TutorialManager>();
    for (std::size_t i = 0; i < tutorial.pages.size(); ++i)
        manager->pages.push_back(BuildPage(*card, tutorial.pages[i], static_cast<int>(i), warpPairs, worldLook, *layout));
    // One dot per page, parented to the card rather than to a page, so the dots stay while pages
    // change.
    manager->indexDisplay = ui::Dots(*card, CENTRE, DOTS.widePosition, static_cast<int>(tutorial.pages.size()), 16, 30, Sprite::Load("ui-circle"), ACCENT);
    Place(*layout, manager->indexDisplay->gameObject(), DOTS, true);
    const bool phone = Application::isMobilePlatform;
    // The wording is chosen once, at build time, by the same platform flag that picks each page's
    // text.
    Text* hint = ui::Label(*card, "Hint", CENTRE, HINT.widePosition, HINT.wideSize, phone ? Translatable("tap to go on") : Translatable("Return or a click to go on"), 28,
                           Color::FromBytes(90, 94, 110));
    Place(*layout, hint->gameObject(), HINT);
    root->SetActive(false);
    return manager;
}

}  // namespace pobbin
