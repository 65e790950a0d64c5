/*
 * Builds the screens' widgets from a few stacked helpers: Element and Fill create and place
 * objects, Picture, Card and Label put images and text on them, and the button builders combine
 * these. A card is a holder object with a shadow and then a face under it, and the selection
 * outline and UprightCard rely on that child order. Buttons keep their behaviour on the holder and
 * their content on the face. LinkRows works on selectables that are already built and replaces the
 * navigation they had.
 */
#include "content/UiParts.hpp"

#include <algorithm>
#include <cmath>

#include "content/HudSprites.hpp"
#include "core/GameEvent.hpp"
#include "flow/DotIndexDisplay.hpp"
#include "platform/Application.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/RecoloringButton.hpp"
#include "presentation/SelectableButton.hpp"
#include "presentation/TallScreenLayout.hpp"

namespace pobbin::ui {

namespace {
constexpr Color SELECTED_FACE = Color(0.86f, 0.9f, 1, 1);  // a paper button while selected
}  // namespace

namespace {
Color Mix(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

// Fractions of a unit are cut off just as in Card, so a sprite made here matches the one Card
// makes for the same size and radius.
std::shared_ptr<Sprite> CardSprite(Vector2 size, int radius) {
    return HudSprites::Card(static_cast<int>(size.x), static_cast<int>(size.y), radius);
}

// The listener takes over onPress. A game event that is not found and an empty onPress are both
// skipped, so a button works without either.
Button* Clickable(SceneObject& o, std::function<void()> onPress) {
    auto* button = o.AddComponent<Button>();
    button->onClick.AddListener([onPress = std::move(onPress)] {
        if (GameEvent* e = GameEvent::GetEvent(BUTTON_PRESSED)) e->Raise();
        if (onPress) onPress();
    });
    return button;
}

// An outline a little larger than the button, shown while it is selected with keys or a pad.
void SelectionOutline(SceneObject& o, Vector2 size, int radius) {
    // Expects a holder fresh from Card, with shadow and face as its children. The 14 extra units
    // leave a rim of 7 on each side, and the radius grows by the same 7 to keep the corners
    // concentric: a face radius of 16 gives a ring of 23.
    Vector2 outer{size.x + 14, size.y + 14};
    SceneObject* ring = Element(o, "Selection", {0.5f, 0.5f}, {0, 0}, outer);
    auto* image = ring->AddComponent<Image>();
    image->sprite = HudSprites::Card(static_cast<int>(outer.x), static_cast<int>(outer.y), radius + 7);
    image->color = ACCENT;
    image->raycastTarget = false;
    // Between the shadow and the face: the face covers its middle, so it reads as a ring.
    ring->transform().SetSiblingIndex(1);
    ring->SetActive(false);
    o.AddComponent<SelectableButton>()->cursor = ring;
}
}  // namespace

// The ring stands 7 units out on each side and the pale face 1 unit, so 6 units of accent stay
// visible; the radii 23 and 17 differ by the same 6. The face is created second so that it draws
// over the ring.
void SelectionHighlight(SceneObject& area, Vector2 size, SceneObject& selectable) {
    SceneObject* highlight = Element(area, "Selection", {0.5f, 0.5f}, {0, 0}, {size.x + 14, size.y + 14});
    Picture(*highlight, "Ring", {0.5f, 0.5f}, {0, 0}, {size.x + 14, size.y + 14}, "", ACCENT)->sprite =
        HudSprites::Card(static_cast<int>(size.x + 14), static_cast<int>(size.y + 14), 23);
    Picture(*highlight, "Face", {0.5f, 0.5f}, {0, 0}, {size.x + 2, size.y + 2}, "", SELECTED_FACE)->sprite =
        HudSprites::Card(static_cast<int>(size.x + 2), static_cast<int>(size.y + 2), 17);
    for (Image* image : highlight->GetComponentsInChildren<Image>(true)) image->raycastTarget = false;
    highlight->transform().SetSiblingIndex(0);  // under the area's own content
    highlight->SetActive(false);
    // The highlight sits in the area but follows the selection of the selectable's object, which
    // can be a different one.
    selectable.AddComponent<SelectableButton>()->cursor = highlight;
}

// Call this while the card still has its wide layout, because the holder's current position and
// size are recorded as that layout. Only the holder needs a place, since shadow and face stretch
// with it, but both need a second sprite drawn for the tall size. The shadow stays child 0 even on
// a button, as SelectionOutline inserts its ring at index 1.
void UprightCard(TallScreenLayout& layout, Image& card, Vector2 tallPosition, Vector2 tallSize, int radius) {
    SceneObject& holder = Holder(card);
    const RectTransform& r = RectTransform::Of(holder);
    layout.places.push_back({&holder, r.anchoredPosition(), r.sizeDelta(), tallPosition, tallSize});
    // The shadow is the holder's first child, a little larger than the face (Card).
    if (Image* shadow = holder.transform().children()[0]->gameObject().GetComponent<Image>())
        layout.faces.push_back({shadow, shadow->sprite, CardSprite({tallSize.x + 4, tallSize.y + 4}, radius + 2)});
    layout.faces.push_back({&card, card.sprite, CardSprite(tallSize, radius)});
}

SceneObject* ScreenCanvas(const std::string& name, int sortingOrder) {
    SceneObject* root = SceneObject::Create(name);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    // On a 2560 x 720 screen the width ratio is 2 and the height ratio 1, so one unit covers about
    // 1.41 pixels.
    scaler->SetMatchWidthOrHeight(0.5f);  // between fitting the width and the height
    RectTransform::Of(*root);
    return root;
}

SceneObject* Element(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform& rt = RectTransform::Of(*o);
    rt.SetAnchors(anchor, anchor);
    // With the pivot on the anchor, position is an inset from that spot: anchor {1, 0.5} and x =
    // -20 leave the right edge 20 units inside the parent's, whatever the element's width.
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
}

SceneObject* Fill(SceneObject& parent, const std::string& name) {
    SceneObject* o = SceneObject::Create(name, &parent.transform());
    RectTransform& rt = RectTransform::Of(*o);
    rt.SetAnchors({0, 0}, {1, 1});
    // Between stretched anchors the size delta is the difference from the parent's size, so zero
    // keeps the element equal to the parent when that is resized.
    rt.SetSizeDelta({0, 0});
    return o;
}

Image* Picture(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
               const std::string& sprite, Color color) {
    auto* image = Element(parent, name, anchor, position, size)->AddComponent<Image>();
    // An empty name leaves the sprite unset, for callers such as SelectionHighlight that assign a
    // generated one.
    if (!sprite.empty()) image->sprite = Sprite::Load(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Image* Card(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, Color color,
            int radius) {
    // The holder places the card; under it the shadow, then the face, so the face draws on top.
    SceneObject* o = Element(parent, name, anchor, position, size);
    SceneObject* shadow = Fill(*o, "Shadow");  // follows the card when its width changes
    // Relative to the holder: 2 units larger on each side, then moved 4 down, so the shadow shows
    // mostly below the face.
    RectTransform::Of(*shadow).SetSizeDelta({4, 4});
    RectTransform::Of(*shadow).SetAnchoredPosition({0, -4});
    auto* soft = shadow->AddComponent<Image>();
    soft->sprite = HudSprites::Card(static_cast<int>(size.x + 4), static_cast<int>(size.y + 4), radius + 2);
    // The shadow fades with the card: PAPER's alpha of 0.92 gives 0.16 * 0.92, about 0.147.
    soft->color = Color(0.1f, 0.12f, 0.2f, 0.16f * color.a);
    soft->raycastTarget = false;
    auto* image = Fill(*o, "Face")->AddComponent<Image>();
    image->sprite = HudSprites::Card(static_cast<int>(size.x), static_cast<int>(size.y), radius);
    image->color = color;
    return image;
}

// Meant for the face that Card returns, whose direct parent is the holder; another image would
// give whatever object it sits in.
SceneObject& Holder(Image& card) { return card.transform().parent()->gameObject(); }

DotIndexDisplay* Dots(SceneObject& parent, Vector2 anchor, Vector2 position, int count, float size, float spacing,
                      std::shared_ptr<Sprite> sprite, Color color) {
    SceneObject* row = Element(parent, "Dots", anchor, position, {static_cast<float>(count) * spacing, 24});
    auto* dots = row->AddComponent<DotIndexDisplay>();
    // Captures by value, because the display keeps this function after Dots has returned.
    dots->makeDot = [count, size, spacing, sprite = std::move(sprite), color](Transform& holder) {
        // Must be read before the dot is created: the number of children so far is the new dot's
        // index. Anything else placed in the row would shift the dots.
        const int index = static_cast<int>(holder.children().size());
        SceneObject* dot = SceneObject::Create("Dot", &holder);
        RectTransform& rt = RectTransform::Of(*dot);
        rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.SetSizeDelta({size, size});
        // Centres the full row: count 3 and spacing 30 give -30, 0 and 30. The division is in
        // floats, so count 4 centres on 1.5 and gives -45, -15, 15 and 45.
        rt.SetAnchoredPosition({(static_cast<float>(index) - static_cast<float>(count - 1) / 2) * spacing, 0});
        auto* image = dot->AddComponent<Image>();
        image->sprite = sprite;
        image->color = color;
        image->raycastTarget = false;
        return dot;
    };
    // Makes the first dot only; further ones come from later calls of makeDot.
    dots->makeDot(row->transform());
    return dots;
}

Text* Label(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, float fontSize, Color color, UiAlignment alignment) {
    auto* label = Element(parent, name, anchor, position, size)->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    label->richText = false;
    // A line longer than the label (a longer language) wraps where the label has the height for it.
    label->wrap = true;
    return label;
}

// Each side is raised on its own: on a phone {200, 50} becomes {200, 76}.
Vector2 TapSize(Vector2 size) {
    if (!Application::isMobilePlatform) return size;
    return {std::max(size.x, PHONE_TAP), std::max(size.y, PHONE_TAP)};
}

Button* TextButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 asked,
                   const std::string& text, std::function<void()> onPress, ButtonStyle style) {
    const Vector2 size = TapSize(asked);
    const Color base = style.primary ? INK : PAPER;
    const Color ink = style.primary ? Color::White() : INK;
    Image* card = Card(parent, name, anchor, position, size, base, 16);
    SceneObject& o = Holder(*card);
    SelectionOutline(o, size, 16);
    Text* label = Label(card->gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, size, text, style.fontSize, ink);
    auto* look = o.AddComponent<RecoloringButton>();
    look->image = card;
    look->text = label;
    look->baseButtonColor = base;
    // A selected primary button goes 45% of the way from INK to ACCENT. The text keeps its colour,
    // as both text colours are set to ink.
    look->selectedButtonColor = style.primary ? Mix(INK, ACCENT, 0.45f) : SELECTED_FACE;
    look->baseTextColor = ink;
    look->selectedTextColor = ink;
    return Clickable(o, std::move(onPress));
}

Button* IconButton(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 position, float asked,
                   const std::string& sprite, std::function<void()> onPress, Image** icon) {
    const float size = TapSize({asked, asked}).x;
    // A radius just under half the side makes the card round: side 76 gives 36.
    Image* card = Card(parent, name, anchor, position, {size, size}, INK, static_cast<int>(size / 2) - 2);
    SceneObject& o = Holder(*card);
    SelectionOutline(o, {size, size}, static_cast<int>(size / 2) - 2);
    Image* picture = Picture(card->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {size * 0.5f, size * 0.5f}, sprite);
    if (icon) *icon = picture;
    auto* look = o.AddComponent<RecoloringButton>();
    look->image = card;
    look->baseButtonColor = INK;
    look->selectedButtonColor = Mix(INK, ACCENT, 0.45f);
    Button* button = Clickable(o, std::move(onPress));
    // Buttons of the playing screen answer the pointer only: the arrow keys belong to the hero.
    button->navigation.mode = Navigation::Mode::None;
    return button;
}

namespace {
// Where an element sits across its row, from 0 (left) to 1 (right), by its place in the row: rows
// of two and of three line up as columns however wide their elements are.
float Across(std::size_t index, std::size_t count) { return (static_cast<float>(index) + 0.5f) / static_cast<float>(count); }

// Returns the element whose relative place is closest to across, or null for an empty row. The
// small margin lets the left one win a tie despite rounding: from the middle of three (0.5) to a
// row of two (0.25 and 0.75), the first is chosen.
Selectable* SameColumn(const std::vector<Selectable*>& row, float across) {
    Selectable* best = nullptr;
    float bestDistance = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const float distance = std::abs(Across(i, row.size()) - across);
        if (!best || distance < bestDistance - 1e-4f) best = row[i], bestDistance = distance;
    }
    return best;
}
}  // namespace

// Entries must not be null. Links end at the page's edges without wrapping round, and an empty row
// blocks up and down movement instead of being skipped.
void LinkRows(const std::vector<std::vector<Selectable*>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            Selectable* s = rows[r][i];
            const float across = Across(i, rows[r].size());
            s->navigation.mode = Navigation::Mode::Explicit;
            s->navigation.selectOnLeft = i > 0 ? rows[r][i - 1] : nullptr;
            s->navigation.selectOnRight = i + 1 < rows[r].size() ? rows[r][i + 1] : nullptr;
            s->navigation.selectOnUp = r > 0 ? SameColumn(rows[r - 1], across) : nullptr;
            s->navigation.selectOnDown = r + 1 < rows.size() ? SameColumn(rows[r + 1], across) : nullptr;
        }
}

}  // namespace pobbin::ui
