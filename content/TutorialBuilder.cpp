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
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/AspectRatioCheck.hpp"

namespace pobbin {

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};

const Color INK = ui::INK;
const Color ACCENT = Color::FromBytes(62, 142, 65);
constexpr Vector2 CARD{760, 470};

// The dimmed stage behind, and the card that holds every page.
SceneObject* BuildCard(SceneObject& root) {
    ui::Fill(root, "Shade")->AddComponent<Image>()->color = Color(0.17f, 0.18f, 0.26f, 0.35f);
    // A deeper drop than the game's other cards: this one floats over the whole stage.
    const std::shared_ptr<Sprite> rounded = HudSprites::Card(static_cast<int>(CARD.x), static_cast<int>(CARD.y), 30);
    auto* shadow = ui::Element(root, "Card shadow", CENTRE, {6, -10}, CARD)->AddComponent<Image>();
    shadow->sprite = rounded;
    shadow->color = Color(0.1f, 0.1f, 0.2f, 0.25f);
    SceneObject* card = ui::Element(root, "Card", CENTRE, {0, 0}, CARD);
    auto* face = card->AddComponent<Image>();
    face->sprite = rounded;
    face->color = Color(1, 1, 1, 0.94f);
    return card;
}

// Beside the medals: the one the player still holds, kept up to date as the rank drops.
void BuildMedalCompanion(SceneObject& page) {
    SceneObject* row = ui::Element(page, "Medal held", CENTRE, {300, -60}, {120, 150});
    ui::Label(*row, "Caption", CENTRE, {0, 54}, {120, 36}, "now", 28, INK);
    auto* check = row->AddComponent<TutorialRankCheck>();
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
        medal->SetActive(m.slot == &TutorialRankCheck::Gold);
        check->*(m.slot) = medal;
    }
    Ref<TutorialRankCheck> self = check;
    GameEvent* rankLowered = GameEvent::GetEvent("RankLowered");
    GameEventListener::Listen(*SceneObject::Create("Tutorial medal on RankLowered", &row->transform()), "RankLowered", [self, rankLowered] {
        if (self && rankLowered) self->OnRankLowered(*rankLowered);
    });
}

Ref<CanvasGroup> BuildPage(SceneObject& card, const TutorialData::Page& page, int number, const std::vector<WarpGroup>& warpPairs) {
    SceneObject* o = ui::Element(card, "Page " + std::to_string(number + 1), CENTRE, {0, 0}, CARD);
    auto* group = o->AddComponent<CanvasGroup>();
    // Titles and texts may carry colour tags.
    ui::Label(*o, "Title", CENTRE, {0, 178}, {CARD.x - 60, 64}, page.title, 48, INK)->richText = true;
    // Wrapped where it is drawn, at the card's width, so a translation breaks its own lines.
    ui::Label(*o, "Text", CENTRE, {0, 96}, {CARD.x - 80, 110}, page.text, 28, INK)->richText = true;
    if (!page.picture.empty())
        TutorialPictures::Build(page.picture, *ui::Element(*o, "Picture", CENTRE, {0, -60}, {CARD.x - 60, 170}), warpPairs);
    if (page.picture == "medals") BuildMedalCompanion(*o);
    return group;
}

}  // namespace

TutorialManager* TutorialBuilder::Build(const TutorialData& tutorial, const std::vector<WarpGroup>& warpPairs) {
    TutorialPictures::RegisterSprites();
    SceneObject* root = ui::ScreenCanvas("Tutorial", SORTING_ORDER);
    root->AddComponent<AspectRatioCheck>()->portraitWidth = CARD.x + 60;
    root->AddComponent<CanvasGroup>();
    SceneObject* card = BuildCard(*root);
    auto* manager = root->AddComponent<TutorialManager>();
    for (std::size_t i = 0; i < tutorial.pages.size(); ++i)
        manager->pages.push_back(BuildPage(*card, tutorial.pages[i], static_cast<int>(i), warpPairs));
    manager->indexDisplay = ui::Dots(*card, CENTRE, {0, -176}, static_cast<int>(tutorial.pages.size()), 16, 30, Sprite::Load("ui-circle"), ACCENT);
    const bool phone = Application::isMobilePlatform;
    ui::Label(*card, "Hint", CENTRE, {0, -212}, {CARD.x - 60, 36}, phone ? Translatable("tap to go on") : Translatable("Return or a click to go on"), 28,
              Color::FromBytes(90, 94, 110));
    root->SetActive(false);
    return manager;
}

}  // namespace pobbin
