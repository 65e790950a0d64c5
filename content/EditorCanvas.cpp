#include "content/EditorCanvas.hpp"

#include <string>

#include "content/UiParts.hpp"
#include "editor/Brush.hpp"
#include "editor/EditorView.hpp"
#include "platform/SceneObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasScaler.hpp"
#include "platform/ui/Text.hpp"

namespace pobbin {

namespace {
constexpr Vector2 TOP_LEFT{0, 1}, TOP_RIGHT{1, 1}, BOTTOM{0.5f, 0}, LEFT{0, 0.5f}, RIGHT{1, 0.5f};
const Color CAPTION = Color::FromBytes(0x4A, 0x4D, 0x66);
// Upright, the canvas is this wide whatever the screen, and its labels and buttons are at least the
// art direction's size for them.
constexpr float TALL_WIDTH = 720, TALL_HEIGHT = 1220, TALL_FONT = 28;
// Wide, labels and buttons are drawn at the size the art direction asks at 1280x720; a word too
// long for its box is shrunk to fit by the label itself.
constexpr float WIDE_FONT = 28;

// Short names for the palette's buttons, in the order of ALL_PIECE_KINDS.
constexpr const char* PALETTE_LABELS[] = {Translatable("Hole"), Translatable("Ground"), Translatable("Wall"),  Translatable("Start"), Translatable("Goal"),   Translatable("Push"),   Translatable("Spin"),   Translatable("Warp"),
                                          Translatable("Crumble"), Translatable("Swapper"), Translatable("Door"), Translatable("Gem"), Translatable("Mover"), Translatable("Barrier"), Translatable("Turner"), Translatable("Switch")};

using Action = void (EditorView::*)();

std::function<void()> Calls(Ref<EditorView> view, Action f) {
    return [view, f] {
        if (view) (view.Get()->*f)();
    };
}

// Where one of a row's or a grid's items goes: `perRow` to a row, `step` apart, centred on the
// anchor across, the first row highest.
Vector2 Slot(std::size_t i, int perRow, int rows, Vector2 step) {
    const int column = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
    return {(static_cast<float>(column) - (perRow - 1) / 2.0f) * step.x, static_cast<float>(rows - 1 - row) * step.y};
}

void BuildPalette(SceneObject& canvas, Ref<EditorView> view, bool tall) {
    const int perRow = tall ? 4 : 8, rows = static_cast<int>(ALL_PIECE_KINDS.size()) / perRow;
    const Vector2 step = tall ? Vector2{172, 62} : Vector2{154, 62}, size = tall ? Vector2{166, 56} : Vector2{146, 54};
    SceneObject* bar = ui::Element(canvas, "Palette", BOTTOM, {0, 12}, {perRow * step.x, rows * step.y});
    for (std::size_t i = 0; i < ALL_PIECE_KINDS.size(); ++i) {
        ui::TextButton(*bar, PALETTE_LABELS[i], BOTTOM, Slot(i, perRow, rows, step) + Vector2{0, tall ? 0.0f : 4.0f}, size,
                       PALETTE_LABELS[i], [view, i] {
                           if (!view || !view->session) return;
                           view->session->palette = i;
                           view->NextPiece(0);
                       }, {false, tall ? TALL_FONT : WIDE_FONT});
    }
}

// Undo, Redo, Turn and View at the left of the grid; the test play, the medals, saving and the codes
// at its right. Upright the columns stand in the band between the title's lines and the rows below.
void BuildActions(SceneObject& canvas, EditorView& view, bool tall) {
    const struct {
        const char* label;
        Action f;
        bool primary;
    } left[] = {{Translatable("Undo"), &EditorView::Undo, false}, {Translatable("Redo"), &EditorView::Redo, false},
                {Translatable("Turn"), &EditorView::Turn, false}, {Translatable("View"), &EditorView::ToggleView, false}},
      right[] = {{Translatable("Test play"), &EditorView::TestPlay, true}, {Translatable("Set medals"), &EditorView::SetMedals, false},
                 {Translatable("Save"), &EditorView::Save, false},          {Translatable("Copy code"), &EditorView::CopyCode, false},
                 {Translatable("Paste code"), &EditorView::PasteCode, false}};
    // Upright, the middle of the band is BAND_RISE above the screen's.
    constexpr float BAND_RISE = 138;
    const float font = tall ? TALL_FONT : WIDE_FONT, top = tall ? BAND_RISE + 1.5f * 64 : 120, high = tall ? 56 : 54;
    for (std::size_t i = 0; i < std::size(left); ++i)
        ui::TextButton(canvas, left[i].label, LEFT, {tall ? 16.0f : 20.0f, top - i * 64.0f}, {tall ? 176.0f : 170.0f, high},
                       left[i].label, Calls(&view, left[i].f), {left[i].primary, font});
    const float rightTop = tall ? BAND_RISE + 2.0f * 64 : 120;
    for (std::size_t i = 0; i < std::size(right); ++i) {
        Button* b = ui::TextButton(canvas, right[i].label, RIGHT, {tall ? -16.0f : -20.0f, rightTop - i * 64.0f},
                                   {tall ? 176.0f : 190.0f, high}, right[i].label, Calls(&view, right[i].f), {right[i].primary, font});
        if (i == 0) view.firstButton = &b->gameObject();
    }
    ui::TextButton(canvas, "Menu", TOP_RIGHT, tall ? Vector2{-16, -16} : Vector2{-20, -20}, {150, tall ? 60.0f : 54.0f}, "Menu",
                   [v = Ref<EditorView>(&view)] {
                       if (v && v->leave) v->leave();
                   }, {false, font});
}

// A caption with a minus and a plus after it: the grid's width and depth, the medal rule's shares.
// Upright, two of them share a row over the piece settings; wide, they stand one under the other.
struct Stepper {
    std::string name;
    Ref<Text>* caption;  // where the view keeps the caption it rewrites, if it does
    std::function<void()> less, more;
};

void BuildSteppers(SceneObject& canvas, const Stepper (&pair)[2], bool tall, Vector2 anchor, Vector2 at, float captionWidth) {
    for (int i = 0; i < 2; ++i) {
        const Stepper& s = pair[i];
        Vector2 caption, minus, plus, button;
        if (tall) {
            // Caption, minus, plus from the left, the pair's two halves either side of the middle.
            button = {52, 52};
            const float group = captionWidth + 8 + 2 * button.x, left = i == 0 ? -20 - group : 20;
            caption = {at.x + left + captionWidth / 2, at.y};
            minus = {at.x + left + captionWidth + 4 + button.x / 2, at.y};
            plus = {minus.x + button.x + 4, at.y};
        } else {
            button = {44, 40};
            const float y = at.y - i * (button.y + 4);
            const bool fromRight = anchor.x > 0.5f;  // the medal shares hang from the right, the size from the left
            caption = {fromRight ? at.x - 96 : at.x, y};
            minus = {fromRight ? at.x - 48 : at.x + captionWidth + 4, y};
            plus = {fromRight ? at.x : minus.x + 48, y};
        }
        const float font = tall ? TALL_FONT : WIDE_FONT;
        Text* text = ui::Label(canvas, s.name, anchor, caption, {captionWidth, button.y}, s.name, font, ui::INK,
                               anchor.x > 0.5f || tall ? UiAlignment::MiddleRight : UiAlignment::MiddleLeft);
        if (s.caption) *s.caption = text;
        // Signs, the same in every language: not offered to the translators.
        static const std::string MINUS = "-", PLUS = "+";
        ui::TextButton(canvas, s.name + " -", anchor, minus, button, MINUS, s.less, {false, tall ? 30.0f : WIDE_FONT});
        ui::TextButton(canvas, s.name + " +", anchor, plus, button, PLUS, s.more, {false, tall ? 30.0f : WIDE_FONT});
    }
}

void BuildSizeAndShares(SceneObject& canvas, EditorView& view, bool tall) {
    Ref<EditorView> v = &view;
    auto resize = [v](int columns, int rows) {
        return [v, columns, rows] {
            if (v && v->session) v->Resize(v->session->stage.columns() + columns, v->session->stage.rows() + rows);
        };
    };
    const Stepper size[2] = {{Translatable("Width"), nullptr, resize(-1, 0), resize(1, 0)}, {Translatable("Depth"), nullptr, resize(0, -1), resize(0, 1)}};
    const Stepper shares[2] = {{"Silver", &view.silverShareLabel, Calls(v, &EditorView::SilverLess), Calls(v, &EditorView::SilverMore)},
                               {"Bronze", &view.bronzeShareLabel, Calls(v, &EditorView::BronzeLess), Calls(v, &EditorView::BronzeMore)}};
    if (tall) {
        BuildSteppers(canvas, shares, true, BOTTOM, {0, 466}, 196);
        BuildSteppers(canvas, size, true, BOTTOM, {0, 528}, 90);
    } else {
        BuildSteppers(canvas, shares, false, TOP_RIGHT, {-20, -126}, 220);
        BuildSteppers(canvas, size, false, LEFT, {20, -150}, 84);
    }
}

// The settings of the piece under the cursor, one button each: a row over the message line, or
// upright two rows of four.
void BuildPieceSettings(SceneObject& canvas, Ref<EditorView> view, bool tall) {
    const struct {
        const char* label;
        Action f;
    } settings[] = {{Translatable("Path"), &EditorView::TogglePathMode}, {Translatable("Every"), &EditorView::StepEvery}, {Translatable("First"), &EditorView::StepFirst},
                    {Translatable("Pivot"), &EditorView::SetPivot},      {Translatable("Height"), &EditorView::StepHeight}, {Translatable("Time"), &EditorView::StepDuration},
                    {Translatable("Way"), &EditorView::StepWay},         {Translatable("Drives"), &EditorView::Wire}};
    const int perRow = tall ? 4 : 8, rows = static_cast<int>(std::size(settings)) / perRow;
    const Vector2 step = tall ? Vector2{172, 58} : Vector2{106, 46}, size = tall ? Vector2{166, 52} : Vector2{100, 46};
    SceneObject* bar = ui::Element(canvas, "Piece settings", BOTTOM, {0, tall ? 340.0f : 180.0f}, {perRow * step.x, rows * step.y});
    for (std::size_t i = 0; i < std::size(settings); ++i)
        ui::TextButton(*bar, settings[i].label, BOTTOM, Slot(i, perRow, rows, step), size, settings[i].label,
                       Calls(view, settings[i].f), {false, tall ? TALL_FONT : WIDE_FONT});
}

void BuildLabels(SceneObject& canvas, EditorView& view, bool tall) {
    ui::Label(canvas, "Title", TOP_LEFT, {tall ? 20.0f : 24.0f, tall ? -14.0f : -16.0f}, {520, 60}, "Make a stage", 48, ui::INK,
              UiAlignment::MiddleLeft);
    // Wide, the title's lines keep left of the proof's.
    const float font = tall ? TALL_FONT : WIDE_FONT, across = tall ? TALL_WIDTH - 40 : 600;
    view.brushLabel = ui::Label(canvas, "Brush", TOP_LEFT, {tall ? 20.0f : 24.0f, -80}, {across, 34}, "", font, CAPTION,
                                UiAlignment::MiddleLeft);
    // The piece's settings take two lines.
    view.pieceLabel = ui::Label(canvas, "Piece", TOP_LEFT, {tall ? 20.0f : 24.0f, -116}, {across, tall ? 72.0f : 56.0f}, "", font,
                                CAPTION, UiAlignment::UpperLeft);
    // The proof's lines: beside the title wide, under it upright.
    const Vector2 anchor = tall ? TOP_LEFT : TOP_RIGHT;
    const float x = tall ? 20 : -190, width = tall ? across : 460;
    const UiAlignment side = tall ? UiAlignment::MiddleLeft : UiAlignment::MiddleRight;
    view.proofLabel = ui::Label(canvas, "Proof", anchor, {x, tall ? -192.0f : -18.0f}, {width, 40}, "", tall ? 32 : 28, ui::INK, side);
    view.gradeLabel = ui::Label(canvas, "Grade", anchor, {x, tall ? -234.0f : -60.0f}, {width, tall ? 34.0f : 30.0f}, "", font, CAPTION, side);
    view.medalLabel = ui::Label(canvas, "Medals", anchor, {x, tall ? -270.0f : -92.0f}, {width, tall ? 34.0f : 30.0f}, "", font, CAPTION, side);
    // Clear of the buttons at its sides; upright two lines, so a long answer keeps its size.
    view.messageLabel = ui::Label(canvas, "Message", BOTTOM, {0, tall ? 264.0f : 146.0f}, {tall ? across : 840, tall ? 72.0f : 34.0f}, "",
                                  font, ui::INK);
}
}  // namespace

SceneObject* EditorCanvas::Build(EditorView& view, bool tall) {
    SceneObject* canvas = ui::ScreenCanvas("Editor canvas", 10);
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    if (tall) {
        // Scaled by the width, as the upright HUD is: on a phone the canvas is 720 wide, as tall as the
        // screen. A screen less tall than that (3:4) is scaled by its height instead, so the rows
        // under the grid and the columns beside it still fit one above the other.
        scaler->referenceResolution = {TALL_WIDTH, TALL_HEIGHT};
        scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    } else {
        scaler->minimumWidth = 1280;  // the wide layout fits a 4:3 screen too, scaled down
    }
    BuildLabels(*canvas, view, tall);
    BuildPalette(*canvas, &view, tall);
    BuildActions(*canvas, view, tall);
    BuildSizeAndShares(*canvas, view, tall);
    BuildPieceSettings(*canvas, &view, tall);
    return canvas;
}

}  // namespace pobbin
