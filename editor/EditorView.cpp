/*
 * Turns keys, the pad, the mouse and touches into edits of the session's stage, and shows the
 * result as blocks, a cursor, a camera view and labels. Update reads the input of the frame and
 * then asks the background work, the proof and the share codes, whether an answer has come. An
 * edit's answer goes through Edited: Said tells the player, and if nothing was refused Refresh
 * rebuilds the cells that changed, frames the camera and starts a new proof. What must outlast the
 * scene, such as the stage, the cursor and the last message, is kept in the session; the view
 * holds what it built and the latest proof.
 */
#include "editor/EditorView.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <sstream>

#include "editor/MedalRuleSettings.hpp"
#include "editor/ShareCode.hpp"
#include "editor/StageRefusal.hpp"
#include "mechanics/BlockLooks.hpp"
#include "platform/Input.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshFactory.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "stages/StageText.hpp"

namespace pobbin {

namespace {

using Cell = StageDescription::Cell;
// World units from one cell to the next. Path dots and the camera are reckoned with it while
// blocks stand where StageDescription::CellPosition puts them, so the two must agree. It is also
// the height of one level: a block of level 3 is (3 + 1) * 2 = 8 units tall.
constexpr float CELL = 2.0f;
constexpr Color INK = Color::FromBytes(0x2B, 0x2D, 0x42);     // the art direction's ink and accent
constexpr Color ACCENT = Color::FromBytes(0x4D, 0x7C, 0xFE);

// A piece cell holds just a letter, so its colour comes from the type found under that letter in
// s.pieces. Kinds without a case of their own, such as a start, take the ground colour at the end.
Color PieceColor(const StageDescription& s, const Cell& c) {
    switch (c.kind) {
        case Cell::Kind::Goal: return Color::FromBytes(0x7E, 0xD9, 0xB4);
        case Cell::Kind::Push: return BlockLooks::PUSH;
        case Cell::Kind::Spin:
            return c.rotation == RotationType::CounterClockwise ? BlockLooks::SPIN_COUNTER_CLOCKWISE : BlockLooks::SPIN_CLOCKWISE;
        case Cell::Kind::Warp:
            return c.colour == 'r' ? BlockLooks::WARP_RED : c.colour == 'g' ? BlockLooks::WARP_GREEN : BlockLooks::WARP_BLUE;
        case Cell::Kind::Break: return BlockLooks::BREAK;
        case Cell::Kind::Swapper: return c.colour == 'r' ? BlockLooks::SWAP_RED : BlockLooks::SWAP_BLUE;
        case Cell::Kind::Door: return Color::FromBytes(0x9A, 0x7B, 0xC9);
        case Cell::Kind::Piece: {
            auto it = s.pieces.find(c.piece);
            // This leaves the outer switch, so a letter with no piece behind it is drawn as
            // ground.
            if (it == s.pieces.end()) break;
            switch (it->second.type) {
                case StageDescription::Piece::Type::Mover: return BlockLooks::MOVER;
                case StageDescription::Piece::Type::Barrier: return BlockLooks::BARRIER;
                case StageDescription::Piece::Type::Turner: return BlockLooks::TURNER;
                case StageDescription::Piece::Type::Switch: return BlockLooks::PLATE;
            }
            break;
        }
        default: break;
    }
    // Plain ground in the meadow's two greens, as a checkerboard reads its cells.
    return Color::FromBytes(0x9C, 0xD6, 0x8A);
}

// The position and scale are local to the parent, and one name serves both the object and its
// material.
SceneObject* Shape(Transform* parent, std::shared_ptr<Mesh> mesh, Vector3 at, Vector3 scale, Color color, const char* name) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(std::move(mesh), Material(name, color));
    return o;
}

// The mark a cell carries on its top: which way a start faces or a push throws, a goal's ring.
void Mark(Transform* parent, const Cell& c, Vector3 top) {
    // Worked out for whatever kind the cell is, though just the push mark below is shifted by it;
    // a start uses the direction's angle instead.
    const Vector3 towards = DirectionUtil::GetVectorByDirection(c.direction);
    if (c.kind == Cell::Kind::Start) {
        // The hero itself stands on the start, looking the way it will face.
        SceneObject* hero = Shape(parent, MeshFactory::Hero(), top, {1.2f, 1.2f, 1.2f}, Color::FromBytes(0xF2, 0x8C, 0x6B), "Hero");
        hero->transform().SetLocalEulerAngles({0, static_cast<float>(DirectionUtil::GetAngleByDirection(c.direction)), 0});
    }
    // The flat ball sits 0.55 units off the centre of a block that reaches 0.96 units each way, so
    // the side it lies on tells where the push throws.
    if (c.kind == Cell::Kind::Push)
        Shape(parent, MeshFactory::Sphere(), top + towards * 0.55f + Vector3{0, 0.1f, 0}, {0.5f, 0.25f, 0.5f}, INK, "Arrow");
    if (c.kind == Cell::Kind::Goal)
        Shape(parent, MeshFactory::Cylinder(), top + Vector3{0, 0.05f, 0}, {1.3f, 0.1f, 1.3f}, Color::FromBytes(0xFF, 0xFF, 0xFF), "Ring");
    // Not tied to a kind, so a gem can float over a goal's ring or a push's ball as well.
    // BuildCell returns before calling Mark for a hole, so a hole shows none of these.
    if (c.pickable)
        Shape(parent, MeshFactory::Gem(), top + Vector3{0, 0.6f, 0}, {0.6f, 0.6f, 0.6f}, BlockLooks::GEM, "Gem");
}

// The words are marked for translation here and put into sentences as arguments by the callers.
// Whatever is neither of the two quarter turns reads as the half turn.
const char* RotationWord(RotationType r) {
    return r == RotationType::Clockwise          ? Translatable("clockwise")
           : r == RotationType::CounterClockwise ? Translatable("counter-clockwise")
                                                 : Translatable("half turn");
}

// A setting with a fraction as the editor writes it: "0.2", "1.5", "2".
std::string Figure(float value) {
    // A stream writes a float without trailing zeros, giving "0.2" where std::to_string would give
    // "0.200000".
    std::ostringstream out;
    out << value;
    return out.str();
}

// Where a mover's cell goes, step by step: a trail of small dots at its height.
void PathDots(Transform* parent, const StageDescription::Piece& mover, Vector3 from) {
    // The position adds up step by step: a path of right, right puts one dot a cell away and the
    // next two cells away. The mover's own cell gets no dot, as the step is taken before the shape
    // is made.
    Vector3 at = from;
    for (Direction d : mover.path) {
        at = at + DirectionUtil::GetVectorByDirection(d) * CELL;
        Shape(parent, MeshFactory::Sphere(), at + Vector3{0, 0.2f, 0}, {0.35f, 0.35f, 0.35f}, BlockLooks::MOVER, "Path");
    }
}

}  // namespace

void EditorView::Start() {
    // Codes need both the clipboard and the deflater. Without either, codeJob_ stays empty:
    // CopyCode and PasteCode then say so, and PollCodes has nothing to ask.
    if (clipboard && deflater) codeJob_.emplace(*clipboard, *deflater);
    Refresh();
}

void EditorView::Update() {
    // The readers below use the session without checking it again.
    if (!session) return;
    // One branch or the other runs in a frame. The Start press that ReadPad turns into buttons
    // mode is therefore not read again by ReadButtonsMode in the same frame, which would switch it
    // straight back.
    if (buttonsMode_) {
        ReadButtonsMode();
    } else {
        // The arrows, Return and the pad's buttons are the editor's own: they must never also move to
        // and press an on-screen button (Undo) behind the player's back.
        if (EventSystem* events = EventSystem::current(); events && events->currentSelectedGameObject())
            events->SetSelectedGameObject(nullptr);
        ReadKeys();
        ReadPad();
    }
    // The pointer is read in both modes, so the grid can still be clicked or touched while the pad
    // is on the buttons. The polls below run in both modes too, so a proof or a code arrives
    // whichever is active.
    ReadPointer();
    PollProof();
    PollCodes();
}

// While a path is drawn these keys replace the editor's usual ones: the arrows lengthen the path
// and leave the cursor on its mover, and Backspace drops a step instead of erasing the cell.
void EditorView::ReadPathKeys() {
    if (Input::GetKeyDown(KeyCode::UpArrow)) StepPath(Direction::Up);
    if (Input::GetKeyDown(KeyCode::DownArrow)) StepPath(Direction::Down);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) StepPath(Direction::Left);
    if (Input::GetKeyDown(KeyCode::RightArrow)) StepPath(Direction::Right);
    if (Input::GetKeyDown(KeyCode::Backspace)) DropPathStep();
    if (Input::GetKeyDown(KeyCode::O)) ToggleLoop();
    // One condition for the three keys, so two of them pressed in the same frame still toggle
    // once. Escape ends the drawing here and does not reach the line in ReadKeys that leaves the
    // editor.
    if (Input::GetKeyDown(KeyCode::M) || Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Return)) TogglePathMode();
}

void EditorView::ReadKeys() {
    if (pathMode_) return ReadPathKeys();
    struct Binding {
        KeyCode key;
        void (EditorView::*act)();
    };
    // Keys whose action needs no argument are paired with the method to call; those that pass a
    // step, a size or a level are read one by one below. A key may share its action with another,
    // as Space and Return do.
    static const Binding BINDINGS[] = {
        {KeyCode::Space, &EditorView::Paint},   {KeyCode::Return, &EditorView::Paint}, {KeyCode::Delete, &EditorView::Erase},
        {KeyCode::Backspace, &EditorView::Erase}, {KeyCode::R, &EditorView::Turn},     {KeyCode::Z, &EditorView::Undo},
        {KeyCode::Y, &EditorView::Redo},        {KeyCode::V, &EditorView::ToggleView}, {KeyCode::G, &EditorView::SetMedals},
        {KeyCode::F2, &EditorView::Save},       {KeyCode::F3, &EditorView::CopyCode},  {KeyCode::F4, &EditorView::PasteCode},  {KeyCode::P, &EditorView::TestPlay},
        {KeyCode::F5, &EditorView::TestPlay},   {KeyCode::M, &EditorView::TogglePathMode}, {KeyCode::X, &EditorView::SetPivot},
        {KeyCode::D, &EditorView::StepDuration}, {KeyCode::B, &EditorView::StepHeight},  {KeyCode::F, &EditorView::StepWay},
        {KeyCode::W, &EditorView::Wire},        {KeyCode::F6, &EditorView::SilverLess}, {KeyCode::F7, &EditorView::SilverMore},
        {KeyCode::F8, &EditorView::BronzeLess}, {KeyCode::F9, &EditorView::BronzeMore},
    };
    for (const Binding& b : BINDINGS)
        if (Input::GetKeyDown(b.key)) (this->*b.act)();
    if (Input::GetKeyDown(KeyCode::UpArrow)) MoveCursor(0, -1);
    if (Input::GetKeyDown(KeyCode::DownArrow)) MoveCursor(0, 1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) MoveCursor(-1, 0);
    if (Input::GetKeyDown(KeyCode::RightArrow)) MoveCursor(1, 0);
    if (Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::E)) NextPiece(1);
    if (Input::GetKeyDown(KeyCode::Q)) NextPiece(-1);
    if (Input::GetKeyDown(KeyCode::T)) StepCountdown(true);
    if (Input::GetKeyDown(KeyCode::I)) StepCountdown(false);
    if (Input::GetKeyDown(KeyCode::N)) {
        // Stays set until Paint has placed a piece cell. While it is set, BrushInHand does not
        // fill in the last letter, so the cell does not join the piece made before.
        session->newPiece = true;
        Said("", Translatable("the next piece cell starts a new piece"));
    }
    // Grid size: H and J take a column away or add one, K and L a row.
    if (Input::GetKeyDown(KeyCode::H)) Resize(session->stage.columns() - 1, session->stage.rows());
    if (Input::GetKeyDown(KeyCode::J)) Resize(session->stage.columns() + 1, session->stage.rows());
    if (Input::GetKeyDown(KeyCode::K)) Resize(session->stage.columns(), session->stage.rows() - 1);
    if (Input::GetKeyDown(KeyCode::L)) Resize(session->stage.columns(), session->stage.rows() + 1);
    // Counts on the key codes of the digits following each other: Alpha0 + 3 must be the key for
    // 3. The range is that of EditableStage::MAX_LEVEL.
    for (int level = 0; level <= 9; ++level)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + level)))
            Edited(session->stage.SetLevel(session->column, session->row, level), TextMessage("level {0}", {std::to_string(level)}));
    // Read last, after the edits of the frame. In path mode and in buttons mode Escape ends that
    // mode instead, as neither gets this far.
    if (Input::GetKeyDown(KeyCode::Escape) && leave) leave();
}

// Works like ReadKeys, but does not look at path mode: the D-pad moves the cursor even while a
// path is being drawn on the keyboard.
void EditorView::ReadPad() {
    struct Binding {
        GamepadButton button;
        void (EditorView::*act)();
    };
    static const Binding BINDINGS[] = {
        {GamepadButton::South, &EditorView::Paint}, {GamepadButton::East, &EditorView::Erase},
        {GamepadButton::West, &EditorView::Turn},   {GamepadButton::North, &EditorView::ToggleView},
        {GamepadButton::Back, &EditorView::Undo},   {GamepadButton::Start, &EditorView::ToggleButtons},
    };
    for (const Binding& b : BINDINGS)
        if (Input::GetGamepadButtonDown(b.button)) (this->*b.act)();
    if (Input::GetGamepadButtonDown(GamepadButton::DPadUp)) MoveCursor(0, -1);
    if (Input::GetGamepadButtonDown(GamepadButton::DPadDown)) MoveCursor(0, 1);
    if (Input::GetGamepadButtonDown(GamepadButton::DPadLeft)) MoveCursor(-1, 0);
    if (Input::GetGamepadButtonDown(GamepadButton::DPadRight)) MoveCursor(1, 0);
    if (Input::GetGamepadButtonDown(GamepadButton::RightShoulder)) NextPiece(1);
    if (Input::GetGamepadButtonDown(GamepadButton::LeftShoulder)) NextPiece(-1);
}

// While the buttons have the pad, the event system moves between them and presses them; the editor
// only listens for the way back.
void EditorView::ReadButtonsMode() {
    // East erases on the grid but means "back" here, so a player on the buttons cannot clear a
    // cell with it.
    if (Input::GetGamepadButtonDown(GamepadButton::East) || Input::GetGamepadButtonDown(GamepadButton::Start) ||
        Input::GetKeyDown(KeyCode::Escape))
        return ToggleButtons();
    // A press that rebuilt the screen (a new size) may have taken the selection: land again.
    EventSystem* events = EventSystem::current();
    // The button is checked as well as the event system, since a layout made again destroys the
    // old buttons.
    if (events && !events->currentSelectedGameObject() && firstButton) events->SetSelectedGameObject(firstButton.Get());
}

void EditorView::ToggleButtons() {
    buttonsMode_ = !buttonsMode_;
    // Leaving clears the selection, so that the next South press paints on the grid and does not
    // also press a button.
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(buttonsMode_ ? firstButton.Get() : nullptr);
    Said("", buttonsMode_ ? Translatable("buttons: the D-pad moves, South presses, East or Start goes back to the grid") : Translatable("back on the grid"));
}

void EditorView::ReadPointer() {
    EventSystem* events = EventSystem::current();
    // Only a touch that begins over a button is held back. Its later phases go through, so that a
    // painting finger which slides onto a button and lifts there is still let go. A finger that
    // began on a button never became the painting one, so TouchAtScreen ignores its moves.
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Began || !(events && events->IsPointerOverGameObject(t.fingerId))) TouchAtScreen(t);
    if (!Input::touches().empty()) return;  // a finger is also reported as the mouse on some platforms
    // These report the press and not the holding, so the mouse paints one cell for each click and
    // does not draw when dragged. With both buttons pressed in one frame, the right one wins and
    // erases.
    const bool left = Input::GetMouseButtonDown(0), right = Input::GetMouseButtonDown(1);
    if ((left || right) && !(events && events->IsPointerOverGameObject())) {
        const Vector2 at = Input::mousePosition();
        PaintAtScreen(at.x, at.y, right);
    }
}

// A finger works in two steps, so that a stray tap changes nothing. With the cursor on 2,2 a tap
// on 4,2 moves the cursor there; a second tap on 4,2 paints it; sliding on to 5,2 without lifting
// paints that cell too.
void EditorView::TouchAtScreen(const Touch& touch) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        // Another finger lifting must not end the stroke, so the id is compared first.
        if (touch.fingerId == paintingFinger_) paintingFinger_ = -1;
        return;
    }
    const bool began = touch.phase == TouchPhase::Began;
    // Moves count for the finger that started painting and no other. One whose tap just moved the
    // cursor has to lift and tap again.
    if (!began && touch.fingerId != paintingFinger_) return;
    const auto cell = CellAtScreen(touch.position.x, touch.position.y);
    if (!cell) return;
    const bool onCursor = cell->first == session->column && cell->second == session->row;
    if (began && !onCursor) {
        // MoveCursor takes an offset and not a cell, hence the differences.
        MoveCursor(cell->first - session->column, cell->second - session->row);
        return Said("", Translatable("tap the cursor's cell to put the piece in hand there"));
    }
    // A touch that begins gets here only on the cursor's cell. If a second finger does so, it
    // takes the stroke over from the first.
    if (began) paintingFinger_ = touch.fingerId;
    else if (onCursor) return;  // still on the cell it painted last
    session->column = cell->first;
    session->row = cell->second;
    Paint();
}

// A mouse click acts on the cell it hits at once and brings the cursor along, without the first
// tap that a finger needs.
void EditorView::PaintAtScreen(float x, float y, bool erase) {
    const auto cell = CellAtScreen(x, y);
    if (!cell) return;
    session->column = cell->first;
    session->row = cell->second;
    erase ? Erase() : Paint();
}

// Finds the cell by projecting the top of each one to the screen and taking the nearest to the
// point, so it works the same in the stage view and from above. Gives nothing without a camera, on
// a screen of no size, or when the point is too far from any cell.
std::optional<std::pair<int, int>> EditorView::CellAtScreen(float x, float y) const {
    Camera* camera = Camera::main();
    const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
    if (!camera || w <= 0 || h <= 0) return std::nullopt;
    const StageDescription& s = session->stage.stage();
    auto onScreen = [&](int c, int r, int level) {
        // The projection runs from -1 to 1 across the screen and is brought to pixels: on a screen
        // 800 wide, 0 becomes (0 + 1) / 2 * 800 = 400.
        const Vector3 ndc = camera->WorldToViewport(s.CellPosition(c, r, level), w / h);
        return Vector2{(ndc.x + 1) / 2 * w, (ndc.y + 1) / 2 * h};
    };
    // The best cell so far as one number, row * columns + column, or -1 for none yet. With 7
    // columns, 16 is column 2 of row 2.
    int best = -1;
    float bestDistance = 0;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            const Cell& cell = s.At(c, r);
            const Vector2 at = onScreen(c, r, cell.kind == Cell::Kind::Hole ? 0 : cell.level);
            // The square of the distance is enough for comparing, and the limit at the end is
            // squared to match. Of two cells equally near, the earlier one stays.
            const float d = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
            if (best < 0 || d < bestDistance) best = r * s.columns + c, bestDistance = d;
        }
    if (best < 0) return std::nullopt;
    const int column = best % s.columns, row = best / s.columns;
    // A click in the sky beside the grid is no click on its nearest cell: it must land within about
    // a cell's width of that cell's centre, as the cell is drawn on screen.
    const Vector2 here = onScreen(column, row, 0);
    // The neighbour to the right, or to the left for the last column. Both points are taken at
    // level 0, so a difference in height does not count as width. In a grid of one column this is
    // a place outside it, which works because onScreen reads no cell.
    const Vector2 beside = onScreen(column + (column + 1 < s.columns ? 1 : -1), row, 0);
    // The floor of 8 pixels keeps cells that are drawn very small within reach of a click.
    const float cellPixels = std::max(std::hypot(beside.x - here.x, beside.y - here.y), 8.0f);
    if (bestDistance > cellPixels * cellPixels) return std::nullopt;
    return std::pair{column, row};
}

// An empty refusal means success, and then `done` is told. Messages that are neither, such as the
// outcome of a save, are passed in the first place with an empty second.
void EditorView::Said(const TextMessage& refusal, const TextMessage& done) {
    session->Tell(refusal.sentence.empty() ? done : refusal);
    ShowLabels();
}

void EditorView::Edited(const TextMessage& refusal, const TextMessage& done) {
    Said(refusal, done);
    // A refused edit changed nothing, so the blocks stay and a proof under way goes on. After an
    // edit that was allowed the labels are shown a second time by Refresh, now without the old
    // proof.
    if (refusal.sentence.empty()) Refresh();
}

void EditorView::Paint() {
    const Brush brush = session->BrushInHand();
    // A letter that differs after painting means a new piece was made, whose path nobody has drawn
    // yet. StepPath reads pathStarted to know this.
    const char before = session->stage.lastPiece();
    const std::string refusal = session->stage.Paint(session->column, session->row, brush);
    if (session->stage.lastPiece() != before) session->pathStarted = false;
    // Counts on the kinds that belong to pieces standing from Mover onwards in the PieceKind
    // order. A refused paint leaves the flag set, so the wish for a new piece holds for the next
    // try.
    if (refusal.empty() && brush.kind >= PieceKind::Mover) session->newPiece = false;
    Edited(refusal, TextMessage("{0} placed", {PieceKindName(brush.kind)}));
}

void EditorView::Erase() { Edited(session->stage.Erase(session->column, session->row), Translatable("cell cleared")); }

void EditorView::Turn() {
    // Turning a start or a push on the cursor; otherwise the piece in hand turns for the next one.
    const std::string refusal = session->stage.Turn(session->column, session->row);
    // A refusal is not shown to the player here: it means the cell has nothing to turn, and the
    // piece in hand turns instead.
    if (refusal.empty()) return Edited("", Translatable("turned"));
    // All three settings step on together, whichever of them the kind in hand uses. The rotation
    // goes 0, 1, 2 and back to 0, the colour from red to green to blue and back to red.
    session->brush.direction = DirectionUtil::RotateClockwise(session->brush.direction);
    session->brush.rotation = static_cast<RotationType>((static_cast<int>(session->brush.rotation) + 1) % 3);
    session->brush.colour = session->brush.colour == 'r' ? 'g' : session->brush.colour == 'g' ? 'b' : 'r';
    Said("", Translatable("piece in hand turned"));
}

void EditorView::Undo() { Edited(session->stage.Undo() ? "" : Translatable("nothing to undo"), Translatable("undone")); }
void EditorView::Redo() { Edited(session->stage.Redo() ? "" : Translatable("nothing to redo"), Translatable("redone")); }

void EditorView::NextPiece(int step) {
    const std::size_t n = ALL_PIECE_KINDS.size();
    // Adding n before the cast keeps a step of -1 from turning into a huge unsigned number. If
    // there were 10 kinds, stepping back from 0 would give (0 + 10 + 9) % 10 = 9, the last one.
    session->palette = (session->palette + n + static_cast<std::size_t>(step + static_cast<int>(n))) % n;
    // Two empty texts clear the last message and bring the labels up to date with the new piece.
    Said("", "");
}

// The stage is unchanged, so nothing is rebuilt or proved again; FrameCamera sees that topView
// differs from what it last framed and moves the camera.
void EditorView::ToggleView() {
    session->topView = !session->topView;
    FrameCamera();
    Said("", session->topView ? Translatable("top view") : Translatable("stage view"));
}

void EditorView::Resize(int columns, int rows) {
    // The size asked for is not checked here, so the keys can ask for one too small or too large;
    // the stage's refusal then takes the place of the size in the message.
    Edited(session->stage.Resize(columns, rows), TextMessage("{0} x {1}", {std::to_string(columns), std::to_string(rows)}));
    session->column = std::min(session->column, session->stage.columns() - 1);
    session->row = std::min(session->row, session->stage.rows() - 1);
}

// Moves by an offset and stops at the edges: from column 6 of 7 a step right stays at 6. No
// Refresh, as moving the cursor is no edit and must not restart the proof.
void EditorView::MoveCursor(int columns, int rows) {
    session->column = std::clamp(session->column + columns, 0, session->stage.columns() - 1);
    session->row = std::clamp(session->row + rows, 0, session->stage.rows() - 1);
    PlaceCursor();
    ShowLabels();
}

// Gives null when the cell is no piece cell or its letter has no piece. The pointer leads into the
// stage's own map, which an edit can replace.
const StageDescription::Piece* EditorView::PieceUnderCursor() const {
    const StageDescription& s = session->stage.stage();
    const Cell& c = s.At(session->column, session->row);
    if (c.kind != Cell::Kind::Piece) return nullptr;
    auto it = s.pieces.find(c.piece);
    return it == s.pieces.end() ? nullptr : &it->second;
}

void EditorView::TogglePathMode() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    // A mover is needed to begin but not to end, so the mode can be left wherever the cursor has
    // gone meanwhile.
    if (!pathMode_ && (!piece || piece->type != StageDescription::Piece::Type::Mover))
        return Said(Translatable("put the cursor on a mover to draw its path"), "");
    pathMode_ = !pathMode_;
    Said("", pathMode_ ? Translatable("drawing the path: arrows add a step, Backspace takes one back, O loops, M ends") : Translatable("path drawn"));
}

void EditorView::StepPath(Direction step) {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return;
    // The path is copied, changed and handed back whole, which makes each step an edit of its own
    // that Undo takes back singly.
    std::vector<Direction> path = piece->path;
    // A new mover's one placeholder step gives way to the first one drawn.
    if (path.size() == 1 && !session->pathStarted) path.clear();
    // From here on a path of one step counts as drawn and is kept. A new mover with the path right
    // becomes up after drawing up, then up, left after drawing left. Paint clears the flag when a
    // new piece is made.
    session->pathStarted = true;
    path.push_back(step);
    Edited(session->stage.SetMoverPath(piece->letter, path, piece->loop), "");
}

void EditorView::DropPathStep() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece || piece->path.size() < 2) return Said(Translatable("a mover keeps at least one step"), "");
    // Everything but the last step; the check above ensures that at least one remains.
    std::vector<Direction> path(piece->path.begin(), piece->path.end() - 1);
    Edited(session->stage.SetMoverPath(piece->letter, path, piece->loop), "");
}

void EditorView::ToggleLoop() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return;
    Edited(session->stage.SetMoverPath(piece->letter, piece->path, !piece->loop), piece->loop ? Translatable("back and forth") : Translatable("round and round"));
}

void EditorView::StepCountdown(bool every) {
    const StageDescription::Piece* piece = PieceUnderCursor();
    const StageDescription& s = session->stage.stage();
    // Swappers have no letter and share one countdown, kept in s.swappers, so changing it on one
    // swapper cell changes it for all of them.
    const bool swapper = s.At(session->column, session->row).kind == Cell::Kind::Swapper && s.swappers;
    if (!swapper && (!piece || piece->type == StageDescription::Piece::Type::Switch))
        return Said(Translatable("put the cursor on a mover, barrier, turner or swapper"), "");
    // Works on a copy and sends both numbers back, though just one of them steps. An interval of 3
    // becomes 3 % 4 + 1 = 4, and 4 becomes 4 % 4 + 1 = 1; a start of 3 goes round to -1.
    StageDescription::Countdown c = swapper ? s.swappers->countdown : piece->countdown;
    // every: 1 to 4 and round; start: -1 (starts acted) to 3 and round.
    if (every) c.cooldown = c.cooldown % 4 + 1;
    else c.startingCount = c.startingCount >= 3 ? -1 : c.startingCount + 1;
    // The letter 0 stands for the swappers, as they are no lettered piece.
    Edited(session->stage.SetCountdown(swapper ? 0 : piece->letter, c.startingCount, c.cooldown),
           TextMessage("start {0}, every {1}", {std::to_string(c.startingCount), std::to_string(c.cooldown)}));
}

void EditorView::SetPivot() {
    const StageDescription& s = session->stage.stage();
    // The cursor marks the cell to turn about, so it cannot also point out the turner. The loop
    // keeps the last turner it meets in s.pieces.
    char turner = 0;
    for (const auto& [letter, piece] : s.pieces)
        if (piece.type == StageDescription::Piece::Type::Turner) turner = letter;  // the last one made
    if (!turner) return Said(Translatable("there is no turner to turn about this cell"), "");
    Edited(session->stage.SetTurnerPivot(turner, session->column, session->row), TextMessage("turner '{0}' turns here", {std::string(1, turner)}));
}

namespace {
// The next of a few values a player picks between, after the one a piece has (round to the first).
float NextOf(std::initializer_list<float> steps, float now) {
    // The values must be in rising order and there must be at least one. The small margin keeps a
    // float that is a hair under its step from being given the same step again. For the durations,
    // 0.5 gives 0.8, an odd 0.4 gives 0.5, and 2.0 goes round to 0.2.
    for (float v : steps)
        if (v > now + 0.001f) return v;
    return *steps.begin();
}

}  // namespace

void EditorView::StepDuration() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return Said(Translatable("put the cursor on a mover, barrier, turner or switch"), "");
    const float next = NextOf({0.2f, 0.3f, 0.5f, 0.8f, 1.2f, 2.0f}, piece->duration);
    Edited(session->stage.SetDuration(piece->letter, next), TextMessage("moves in {0} s", {Figure(next)}));
}

void EditorView::StepHeight() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece || piece->type != StageDescription::Piece::Type::Barrier) return Said(Translatable("put the cursor on a barrier"), "");
    // The values lie within the 0.1 to 20 that SetElevation takes, so stepping does not run into
    // its range.
    const float next = NextOf({1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f}, piece->elevation);
    Edited(session->stage.SetElevation(piece->letter, next), TextMessage("rises {0}", {Figure(next)}));
}

void EditorView::StepWay() {
    const StageDescription& s = session->stage.stage();
    if (s.At(session->column, session->row).kind == Cell::Kind::Swapper && s.swappers) {
        // One setting for all swappers of the stage: making red solid at the start means that blue
        // is not.
        const char next = s.swappers->solid == 'r' ? 'b' : 'r';
        return Edited(session->stage.SetSwappersSolid(next), next == 'r' ? Translatable("red swappers solid at the start") : Translatable("blue swappers solid at the start"));
    }
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece || piece->type != StageDescription::Piece::Type::Turner) return Said(Translatable("put the cursor on a turner or a swapper"), "");
    const auto next = static_cast<RotationType>((static_cast<int>(piece->rotation) + 1) % 3);
    Edited(session->stage.SetTurnerRotation(piece->letter, next), TextMessage("turns {0}", {RotationWord(next)}));
}

// W does two things. On a switch it picks the switch to wire, or lets it go when it was picked
// already; on another piece it adds that piece to the switch's list or takes it off.
void EditorView::Wire() {
    const StageDescription& s = session->stage.stage();
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return Said(Translatable("put the cursor on a switch, then on the pieces it drives"), "");
    if (piece->type == StageDescription::Piece::Type::Switch) {
        session->wiring = session->wiring == piece->letter ? 0 : piece->letter;
        return Said("", session->wiring ? TextMessage("switch {0}: W on a piece adds or takes it away", {std::string(1, piece->letter)}) : TextMessage(Translatable("done")));
    }
    // With one switch on the stage there is nothing to pick first.
    auto isSwitch = [&](char letter) {
        auto it = s.pieces.find(letter);
        return it != s.pieces.end() && it->second.type == StageDescription::Piece::Type::Switch;
    };
    // The letter remembered in the session may have been erased, undone or replaced since, so it
    // counts only while a switch still has it.
    char wiring = isSwitch(session->wiring) ? session->wiring : 0;
    if (!wiring) {
        int switches = 0;
        // wiring ends up as the last switch met, which is kept only when it was the only one. With
        // two or more the player has to choose.
        for (const auto& [letter, p] : s.pieces)
            if (isSwitch(letter)) ++switches, wiring = letter;
        if (switches != 1) wiring = 0;
    }
    if (!wiring) return Said(Translatable("put the cursor on the switch first and press W"), "");
    std::vector<char> drives = s.pieces.at(wiring).drives;
    // std::erase tells how many it removed, so one call both takes the piece off and tells whether
    // it was driven. If it was not, it is added below.
    const bool driven = std::erase(drives, piece->letter) > 0;
    if (!driven) drives.push_back(piece->letter);
    // Reached when the piece taken off was the last one driven. It is refused before the stage is
    // touched, so the list stays as it was.
    if (drives.empty()) return Said(Translatable("a switch drives at least one piece"), "");
    Edited(session->stage.SetSwitchDrives(wiring, drives),
           driven ? TextMessage("switch {0} no longer drives {1}", {std::string(1, wiring), std::string(1, piece->letter)})
                  : TextMessage("switch {0} drives {1}", {std::string(1, wiring), std::string(1, piece->letter)}));
}

namespace {
const char* ColourWord(char colour) {
    return colour == 'r' ? Translatable("red") : colour == 'g' ? Translatable("green") : Translatable("blue");
}

const char* WayWord(Direction d) {
    // The order must be that of the Direction values, the same that the letters "URDL" follow
    // below. The mask keeps the index within these four.
    static const char* WAYS[] = {Translatable("up"), Translatable("right"), Translatable("down"), Translatable("left")};
    return WAYS[static_cast<int>(d) & 3];
}

// What a cell that is no piece holds, for the line under the title: so a finger that only moved the
// cursor learns what is there. "push right, force 2, level 1, a gem"
TextMessage CellText(const Cell& c) {
    TextMessage t;
    switch (c.kind) {
        case Cell::Kind::Hole: t = Translatable("hole"); break;
        case Cell::Kind::Ground: t = Translatable("ground"); break;
        case Cell::Kind::Start: t = TextMessage("start, facing {0}", {WayWord(c.direction)}); break;
        case Cell::Kind::Goal: t = Translatable("goal"); break;
        case Cell::Kind::Push: t = TextMessage("push {0}, force {1}", {WayWord(c.direction), std::to_string(c.force)}); break;
        case Cell::Kind::Spin: t = TextMessage("spin {0}", {RotationWord(c.rotation)}); break;
        case Cell::Kind::Warp: t = TextMessage("warp {0}", {ColourWord(c.colour)}); break;
        case Cell::Kind::Break: t = Translatable("crumble"); break;
        case Cell::Kind::Swapper: t = TextMessage("swapper {0}", {ColourWord(c.colour)}); break;
        case Cell::Kind::Door: t = Translatable("door"); break;
        case Cell::Kind::Piece: break;
    }
    // Each addition wraps the sentence so far as {0} of a new one, so that a translation can put
    // the parts in its own order. Level 0 goes unmentioned.
    if (c.kind != Cell::Kind::Hole && c.level > 0) t = TextMessage("{0}, level {1}", {t, std::to_string(c.level)});
    if (c.pickable) t = TextMessage("{0}, a gem", {t});
    return t;
}

TextMessage PieceName(const StageDescription::Piece& p) {
    const std::string letter(1, p.letter);
    switch (p.type) {
        case StageDescription::Piece::Type::Mover: return TextMessage("mover {0}", {letter});
        case StageDescription::Piece::Type::Barrier: return TextMessage("barrier {0}", {letter});
        case StageDescription::Piece::Type::Turner: return TextMessage("turner {0}", {letter});
        case StageDescription::Piece::Type::Switch: break;
    }
    return TextMessage("switch {0}", {letter});
}
}  // namespace

// Describes what is under the cursor, built up by wrapping like CellText. A mover a with the path
// right, right, no loop, start 0, every 1 and half a second reads "mover a: path RR, back and
// forth, start 0 every 1, moves in 0.5 s".
TextMessage EditorView::PieceText() const {
    const StageDescription& s = session->stage.stage();
    const Cell& here = s.At(session->column, session->row);
    if (here.kind == Cell::Kind::Swapper && s.swappers)
        return TextMessage("{0}; swappers: {1} solid at the start, start {2} every {3}",
                           {CellText(here), ColourWord(s.swappers->solid), std::to_string(s.swappers->countdown.startingCount),
                            std::to_string(s.swappers->countdown.cooldown)});
    const StageDescription::Piece* p = PieceUnderCursor();
    if (!p) return CellText(here);
    TextMessage text = PieceName(*p);
    if (pathMode_) text = TextMessage("drawing: {0}", {text});
    if (p->type == StageDescription::Piece::Type::Mover) {
        std::string path;
        for (Direction d : p->path) path += "URDL"[static_cast<int>(d)];
        text = p->loop ? TextMessage("{0}: path {1}, loops", {text, TextMessage::AsWritten(path)})
                       : TextMessage("{0}: path {1}, back and forth", {text, TextMessage::AsWritten(path)});
    }
    if (p->type == StageDescription::Piece::Type::Barrier) text = TextMessage("{0}, rises {1}", {text, Figure(p->elevation)});
    if (p->type == StageDescription::Piece::Type::Turner) text = TextMessage("{0}, turns {1}", {text, RotationWord(p->rotation)});
    // A switch shows what it drives where the other pieces show their countdown, in line with
    // StepCountdown, which turns switches away.
    if (p->type == StageDescription::Piece::Type::Switch) {
        text = TextMessage("{0}, drives {1}", {text, TextMessage::AsWritten(std::string(p->drives.begin(), p->drives.end()))});
    } else {
        text = TextMessage("{0}, start {1} every {2}", {text, std::to_string(p->countdown.startingCount), std::to_string(p->countdown.cooldown)});
    }
    return TextMessage("{0}, moves in {1} s", {text, Figure(p->duration)});
}

void EditorView::SetMedals() {
    // proof_ is empty while the stage is being proved or cannot be played, because Refresh clears
    // it after each edit. The limits are thus not taken from the proof of an earlier stage.
    if (!proof_ || !proof_->solvable) return Said(Translatable("prove the stage first: it needs a way to the goal"), "");
    const MedalRule::Limits l = session->medalRule.Apply(proof_->grade);
    Edited(session->stage.SetMedals(l.moves, l.jumps, l.silverMoves, l.silverJumps, l.bronzeMoves, l.bronzeJumps), Translatable("medals set"));
}

// Changes the rule and not the stage: the limits stay as they are until SetMedals applies the rule
// again.
void EditorView::StepShare(bool silver, int steps) {
    session->medalRule = session->medalRule.Stepped(silver, steps);
    MedalRuleSettings::Keep(session->medalRule);
    // Read back from the stepped rule, so the message shows the share that is now in force.
    const int share = silver ? session->medalRule.silverPercent : session->medalRule.bronzePercent;
    // xgettext:no-c-format
    Said("", silver ? TextMessage("Silver: {0} % of the optimum over Gold", {std::to_string(share)})
                    // xgettext:no-c-format
                    : TextMessage("Bronze: {0} % of the optimum over Silver", {std::to_string(share)}));
}

void EditorView::Save() {
    std::string error;
    // Only whether the stage passes matters here; the checked stage itself is not used, as the
    // callback gets the whole session.
    if (!session->stage.Check(error)) return Said(TextMessage("cannot save yet: {0}", {StageRefusal::Said(error)}), "");
    Said(save ? save(*session) : TextMessage(Translatable("saving is not wired")), "");
}

void EditorView::CopyCode() {
    std::string error;
    if (!session->stage.Check(error)) return Said(TextMessage("no code yet: {0}", {StageRefusal::Said(error)}), "");
    if (!codeJob_) return Said(Translatable("codes are not wired"), "");
    // This only starts the work, and PollCodes tells the outcome in a later poll. The text is
    // taken now, so edits made meanwhile do not get into the code.
    Said(codeJob_->BeginCopy(session->stage.Text()) ? Translatable("making the code...") : Translatable("a code is on its way already"), "");
}

void EditorView::PasteCode() {
    if (!codeJob_) return Said(Translatable("pasting is not wired"), "");
    Said(codeJob_->BeginPaste() ? Translatable("pasting...") : Translatable("a code is on its way already"), "");
}

void EditorView::PollCodes() {
    std::optional<StageCodeJob::Outcome> outcome = codeJob_ ? codeJob_->Poll() : std::nullopt;
    if (!outcome) return;
    // Without a stage the outcome is just something to tell, and the stage being edited is left
    // alone.
    if (!outcome->pasted) return Said(outcome->said, "");
    const StageDescription& pasted = outcome->pasted->stage;
    session->savedName.clear();  // a pasted stage is a new one of the player's, not the one open before
    Edited(session->stage.Replace(pasted), pasted.name.empty() ? TextMessage(Translatable("pasted a stage")) : TextMessage("pasted \"{0}\"", {TextMessage::AsWritten(pasted.name)}));
}

void EditorView::TestPlay() {
    std::string error;
    auto stage = session->stage.Check(error);
    if (!stage) return Said(TextMessage("cannot play yet: {0}", {StageRefusal::Said(error)}), "");
    // The checked stage moves into a shared constant object, so the test play has a stage of its
    // own that later edits do not reach.
    if (testPlay) testPlay(std::make_shared<const StageDescription>(std::move(*stage)));
}

// Brings everything on screen in line with the stage, and is to be called after each change of it.
// The camera and the cells skip work that is already done, but the proof starts over each time.
void EditorView::Refresh() {
    if (!session) return;
    BuildBlocks();
    FrameCamera();
    std::string error;
    auto stage = session->stage.Check(error);
    // Dropped before the new proof begins, so that the labels say "proving..." and SetMedals waits
    // for the new answer.
    proof_.reset();
    // Empty stands for a stage the format accepts; ShowLabels chooses its words by that.
    proofFault_ = stage ? "" : error;
    if (stage) live_.Begin(*stage);
    else live_.Cancel();
    ShowLabels();
}

// Redraws the labels just when an answer has come, as this is called in each frame.
void EditorView::PollProof() {
    if (auto answer = live_.TakeAnswer()) {
        proof_ = answer;
        ShowLabels();
    }
}

void EditorView::BuildBlocks() {
    if (!grid) return;
    const StageDescription& s = session->stage.stage();
    const std::size_t count = static_cast<std::size_t>(s.columns * s.rows);
    // Cells are kept by row * columns + column, so a new width moves them: with 7 columns index 7
    // is the first cell of row 1, with 8 it is the last of row 0. The count alone would not do, as
    // 4 x 6 and 6 x 4 both have 24 cells.
    if (builtColumns_ != s.columns || cells_.size() != count) {
        for (Ref<SceneObject>& cell : cells_)
            if (cell) Object::Destroy(cell.Get());
        cells_.assign(count, {});
        codes_.assign(count, "");
        builtColumns_ = s.columns;
    }
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) BuildCell(c, r);
    // After the cells, since the level of the one under the cursor may have changed and the ring
    // has to rise or sink with it.
    PlaceCursor();
}

void EditorView::BuildCell(int column, int row) {
    const StageDescription& s = session->stage.stage();
    const std::size_t at = static_cast<std::size_t>(row * s.columns + column);
    const Cell& cell = s.At(column, row);
    // A piece's letter alone does not say what it is: its kind is part of what was built.
    std::string code = StageText::CellCode(cell);
    const StageDescription::Piece* piece = nullptr;
    if (cell.kind == Cell::Kind::Piece)
        if (auto it = s.pieces.find(cell.piece); it != s.pieces.end()) piece = &it->second;
    // The type and path are added to the code because they change the look without changing the
    // cell. A step added to a mover's path therefore rebuilds each of its cells, with new dots.
    if (piece) {
        code += std::to_string(static_cast<int>(piece->type));
        for (Direction d : piece->path) code += "URDL"[static_cast<int>(d)];
    }
    // An unchanged cell keeps its objects, so painting one cell of a large grid does not build the
    // others again. After a change of size both lists are empty and nothing is skipped.
    if (cells_[at] && codes_[at] == code) return;
    if (cells_[at]) Object::Destroy(cells_[at].Get());
    codes_[at] = code;
    SceneObject* holder = SceneObject::Create("Cell", &grid->transform());
    cells_[at] = holder;
    Transform* root = &holder->transform();
    // The point on top of the block: what stands on the cell goes up from here and the block hangs
    // down from it.
    const Vector3 top = s.CellPosition(column, row, cell.kind == Cell::Kind::Hole ? 0 : cell.level);
    if (cell.kind == Cell::Kind::Hole) {
        // A hole is a faint tile, so the grid's extent shows and a click can reach it.
        Shape(root, MeshFactory::Plane(), top - Vector3{0, 0.05f, 0}, {1.7f, 1, 1.7f}, Color(1, 1, 1, 0.22f), "Hole");
        return;
    }
    // The block reaches from its top down to a common floor. At level 2 it is 6 units tall and its
    // centre lies 3 below the top. The factor 0.96 leaves a gap of 0.08 between neighbours, so
    // single cells can be told apart.
    const float height = CELL * static_cast<float>(cell.level + 1);
    Shape(root, MeshFactory::BevelledCube(), top - Vector3{0, height / 2, 0}, {CELL * 0.96f, height, CELL * 0.96f},
          PieceColor(s, cell), "Block");
    Mark(root, cell, top);
    if (piece && piece->type == StageDescription::Piece::Type::Mover) PathDots(root, *piece, top);
}

// The cursor: a ring of light over its cell, seen from any view; moved, not built again.
void EditorView::PlaceCursor() {
    const StageDescription& s = session->stage.stage();
    const Cell& here = s.At(session->column, session->row);
    const Vector3 top = s.CellPosition(session->column, session->row, here.kind == Cell::Kind::Hole ? 0 : here.level);
    // Made on the first call and then only moved, so walking over the grid creates no objects.
    if (!cursor_) cursor_ = Shape(&grid->transform(), MeshFactory::Cylinder(), {}, {2.1f, 0.08f, 2.1f}, ACCENT, "Cursor");
    cursor_->transform().SetLocalPosition(top + Vector3{0, 0.12f, 0});
}

// For when the buttons and labels were made again: the new labels are still blank, and the
// screen's shape may ask for another camera distance.
void EditorView::LaidOut() {
    if (!session) return;
    FrameCamera();
    ShowLabels();
}

void EditorView::FrameCamera() {
    Camera* camera = Camera::main();
    if (!camera || !session) return;
    const StageDescription& s = session->stage.stage();
    // Moving the camera redraws the whole screen: only a new size or view moves it.
    const std::array<int, 5> framing{s.columns, s.rows, session->topView, Input::screenWidth(), Input::screenHeight()};
    // The player's edits inside the same grid end here, as neither the size, the view nor the
    // screen has changed.
    if (framing == framed_) return;
    framed_ = framing;
    // The longer side in world units: a grid of 7 x 5 gives 14. The distances below grow with it.
    float extent = static_cast<float>(std::max(s.columns, s.rows)) * CELL;
    // A narrow screen: stand further off, so the grid fits between the buttons at its sides. Upright
    // those take a fixed share of the width, so the grid keeps its share of the width too, and no
    // more of the height than on a phone (a 3:4 screen leaves less of it between the rows of buttons).
    const float aspect = Input::screenHeight() > 0 ? static_cast<float>(Input::screenWidth()) / Input::screenHeight() : 1.78f;
    // On an upright 9:16 screen the factor is 1.24 / 0.5625, about 2.2; on a 3:4 one 1.24 / 0.75
    // would be just 1.65, so the floor of 2.2 applies. A wide 4:3 screen gets 1.5 / 1.33, about
    // 1.13, and from 1.5 upwards nothing is added.
    if (aspect < 1) extent *= std::max(1.24f / aspect, 2.2f);
    else if (aspect < 1.5f) extent *= std::min(2.2f, 1.5f / aspect);
    // The middle between the first and the last cell's centre: for 7 columns (7 - 1) * 2 / 2 = 6,
    // which is the fourth column.
    const Vector3 centre{(s.columns - 1) * CELL / 2, 0, (s.rows - 1) * CELL / 2};
    Transform& t = camera->gameObject().transform();
    // The aim sits a little nearer than the centre, so the grid clears the palette along the bottom
    // (upright, the rows of buttons over it too).
    const Vector3 aim = centre - Vector3{0, 0, (aspect < 1 ? 0.17f : 0.12f) * extent + 1};
    // From above, the -0.01 keeps the view from being exactly vertical, where LookRotation would
    // have no heading to go by. In the stage view the factor 1.45 scales the offset and not the
    // aim: an extent of 14 puts the eye (14.7 + 4) * 1.45, about 27 units, up.
    const Vector3 eye = session->topView ? aim + Vector3{0, 1.9f * extent + 8, -0.01f}
                                         : aim + Vector3{0.12f * extent, 1.05f * extent + 4, -0.95f * extent - 4} * 1.45f;
    t.SetPosition(eye);
    t.SetRotation(Quaternion::LookRotation(aim - eye));
}

// Writes all labels afresh from the session and the proof, so callers need not know which of them
// changed. A layout may leave out any label, hence the check before each.
void EditorView::ShowLabels() {
    const StageDescription& s = session->stage.stage();
    auto number = [](auto n) { return std::to_string(n); };
    if (proofLabel) {
        // The order matters: with a fault there is no proof either, and asking for the proof first
        // would say "proving..." of a stage that is not being proved.
        if (!proofFault_.empty()) proofLabel->SetMessage(Translatable("not playable yet"));
        else if (!proof_) proofLabel->SetMessage(Translatable("proving..."));
        else proofLabel->SetMessage(proof_->SummaryMessage());
    }
    if (gradeLabel) {
        if (!proofFault_.empty()) {
            gradeLabel->SetMessage(StageRefusal::Words(proofFault_));
        } else if (proof_ && proof_->solvable) {
            std::ostringstream score;
            // Three significant digits and not three decimals: 12.345 is shown as 12.3.
            score.precision(3);
            score << proof_->grade.score;
            gradeLabel->SetMessage("{0} states, optimum {1}, score {2}", {number(proof_->grade.states), number(proof_->grade.optimum), score.str()});
        } else {
            // Blank while the proof runs and also when no way to the goal was found; the proof
            // label tells these two apart.
            gradeLabel->text = "";
        }
    }
    if (brushLabel)
        brushLabel->SetMessage("In hand: {0}   {1} x {2}   cell {3},{4}",
                               {PieceKindName(session->kind()), number(s.columns), number(s.rows), number(session->column), number(session->row)});
    if (medalLabel)
        medalLabel->SetMessage("Gold {0}+{1}  Silver +{2}+{3}  Bronze +{4}+{5}", {number(s.moves), number(s.jumps), number(s.silverMoves),
                                                                              number(s.silverJumps), number(s.bronzeMoves), number(s.bronzeJumps)});
    if (silverShareLabel) silverShareLabel->SetMessage("Silver +{0} %", {number(session->medalRule.silverPercent)});
    if (bronzeShareLabel) bronzeShareLabel->SetMessage("Bronze +{0} %", {number(session->medalRule.bronzePercent)});
    // Comes from the session, so the last message is there again after the labels were remade or
    // the player came back from a test play.
    if (messageLabel) messageLabel->SetMessage(session->said);
    if (pieceLabel) pieceLabel->SetMessage(PieceText());
}

}  // namespace pobbin
