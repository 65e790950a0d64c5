#include "editor/EditorView.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <sstream>

#include "editor/MedalRuleSettings.hpp"
#include "editor/ShareCode.hpp"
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
constexpr float CELL = 2.0f;
constexpr Color INK = Color::FromBytes(0x2B, 0x2D, 0x42);     // the art direction's ink and accent
constexpr Color ACCENT = Color::FromBytes(0x4D, 0x7C, 0xFE);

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

SceneObject* Shape(Transform* parent, std::shared_ptr<Mesh> mesh, Vector3 at, Vector3 scale, Color color, const char* name) {
    SceneObject* o = SceneObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale(scale);
    o->AddComponent<MeshRenderer>(std::move(mesh), Material(name, color));
    return o;
}

// The mark a cell carries on its top: which way a start faces or a push throws, a goal's ring.
void Mark(Transform* parent, const Cell& c, Vector3 top) {
    const Vector3 towards = DirectionUtil::GetVectorByDirection(c.direction);
    if (c.kind == Cell::Kind::Start) {
        // The hero itself stands on the start, looking the way it will face.
        SceneObject* hero = Shape(parent, MeshFactory::Hero(), top, {1.2f, 1.2f, 1.2f}, Color::FromBytes(0xF2, 0x8C, 0x6B), "Hero");
        hero->transform().SetLocalEulerAngles({0, static_cast<float>(DirectionUtil::GetAngleByDirection(c.direction)), 0});
    }
    if (c.kind == Cell::Kind::Push)
        Shape(parent, MeshFactory::Sphere(), top + towards * 0.55f + Vector3{0, 0.1f, 0}, {0.5f, 0.25f, 0.5f}, INK, "Arrow");
    if (c.kind == Cell::Kind::Goal)
        Shape(parent, MeshFactory::Cylinder(), top + Vector3{0, 0.05f, 0}, {1.3f, 0.1f, 1.3f}, Color::FromBytes(0xFF, 0xFF, 0xFF), "Ring");
    if (c.pickable)
        Shape(parent, MeshFactory::Gem(), top + Vector3{0, 0.6f, 0}, {0.6f, 0.6f, 0.6f}, BlockLooks::GEM, "Gem");
}

// The format's messages end with the codes to write, "(S^ S> Sv S<)": no help to a player with a palette.
std::string WithoutCodes(std::string message) {
    if (!message.empty() && message.back() == ')')
        if (std::size_t open = message.rfind(" ("); open != std::string::npos) message.erase(open);
    return message;
}

// Where a mover's cell goes, step by step: a trail of small dots at its height.
void PathDots(Transform* parent, const StageDescription::Piece& mover, Vector3 from) {
    Vector3 at = from;
    for (Direction d : mover.path) {
        at = at + DirectionUtil::GetVectorByDirection(d) * CELL;
        Shape(parent, MeshFactory::Sphere(), at + Vector3{0, 0.2f, 0}, {0.35f, 0.35f, 0.35f}, BlockLooks::MOVER, "Path");
    }
}

}  // namespace

void EditorView::Start() {
    if (clipboard && deflater) codeJob_.emplace(*clipboard, *deflater);
    Refresh();
}

void EditorView::Update() {
    if (!session) return;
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
    ReadPointer();
    PollProof();
    PollCodes();
}

void EditorView::ReadPathKeys() {
    if (Input::GetKeyDown(KeyCode::UpArrow)) StepPath(Direction::Up);
    if (Input::GetKeyDown(KeyCode::DownArrow)) StepPath(Direction::Down);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) StepPath(Direction::Left);
    if (Input::GetKeyDown(KeyCode::RightArrow)) StepPath(Direction::Right);
    if (Input::GetKeyDown(KeyCode::Backspace)) DropPathStep();
    if (Input::GetKeyDown(KeyCode::O)) ToggleLoop();
    if (Input::GetKeyDown(KeyCode::M) || Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Return)) TogglePathMode();
}

void EditorView::ReadKeys() {
    if (pathMode_) return ReadPathKeys();
    struct Binding {
        KeyCode key;
        void (EditorView::*act)();
    };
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
        session->newPiece = true;
        Said("", "the next piece cell starts a new piece");
    }
    // Grid size: H and J take a column away or add one, K and L a row.
    if (Input::GetKeyDown(KeyCode::H)) Resize(session->stage.columns() - 1, session->stage.rows());
    if (Input::GetKeyDown(KeyCode::J)) Resize(session->stage.columns() + 1, session->stage.rows());
    if (Input::GetKeyDown(KeyCode::K)) Resize(session->stage.columns(), session->stage.rows() - 1);
    if (Input::GetKeyDown(KeyCode::L)) Resize(session->stage.columns(), session->stage.rows() + 1);
    for (int level = 0; level <= 9; ++level)
        if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + level)))
            Edited(session->stage.SetLevel(session->column, session->row, level), "level " + std::to_string(level));
    if (Input::GetKeyDown(KeyCode::Escape) && leave) leave();
}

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
    if (Input::GetGamepadButtonDown(GamepadButton::East) || Input::GetGamepadButtonDown(GamepadButton::Start) ||
        Input::GetKeyDown(KeyCode::Escape))
        return ToggleButtons();
    // A press that rebuilt the screen (a new size) may have taken the selection: land again.
    EventSystem* events = EventSystem::current();
    if (events && !events->currentSelectedGameObject() && firstButton) events->SetSelectedGameObject(firstButton.Get());
}

void EditorView::ToggleButtons() {
    buttonsMode_ = !buttonsMode_;
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(buttonsMode_ ? firstButton.Get() : nullptr);
    Said("", buttonsMode_ ? "buttons: the D-pad moves, South presses, East or Start goes back to the grid" : "back on the grid");
}

void EditorView::ReadPointer() {
    EventSystem* events = EventSystem::current();
    for (const Touch& t : Input::touches())
        if (t.phase != TouchPhase::Began || !(events && events->IsPointerOverGameObject(t.fingerId))) TouchAtScreen(t);
    if (!Input::touches().empty()) return;  // a finger is also reported as the mouse on some platforms
    const bool left = Input::GetMouseButtonDown(0), right = Input::GetMouseButtonDown(1);
    if ((left || right) && !(events && events->IsPointerOverGameObject())) {
        const Vector2 at = Input::mousePosition();
        PaintAtScreen(at.x, at.y, right);
    }
}

void EditorView::TouchAtScreen(const Touch& touch) {
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        if (touch.fingerId == paintingFinger_) paintingFinger_ = -1;
        return;
    }
    const bool began = touch.phase == TouchPhase::Began;
    if (!began && touch.fingerId != paintingFinger_) return;
    const auto cell = CellAtScreen(touch.position.x, touch.position.y);
    if (!cell) return;
    const bool onCursor = cell->first == session->column && cell->second == session->row;
    if (began && !onCursor) {
        MoveCursor(cell->first - session->column, cell->second - session->row);
        return Said("", "tap the cursor's cell to put the piece in hand there");
    }
    if (began) paintingFinger_ = touch.fingerId;
    else if (onCursor) return;  // still on the cell it painted last
    session->column = cell->first;
    session->row = cell->second;
    Paint();
}

void EditorView::PaintAtScreen(float x, float y, bool erase) {
    const auto cell = CellAtScreen(x, y);
    if (!cell) return;
    session->column = cell->first;
    session->row = cell->second;
    erase ? Erase() : Paint();
}

std::optional<std::pair<int, int>> EditorView::CellAtScreen(float x, float y) const {
    Camera* camera = Camera::main();
    const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
    if (!camera || w <= 0 || h <= 0) return std::nullopt;
    const StageDescription& s = session->stage.stage();
    auto onScreen = [&](int c, int r, int level) {
        const Vector3 ndc = camera->WorldToViewport(s.CellPosition(c, r, level), w / h);
        return Vector2{(ndc.x + 1) / 2 * w, (ndc.y + 1) / 2 * h};
    };
    int best = -1;
    float bestDistance = 0;
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) {
            const Cell& cell = s.At(c, r);
            const Vector2 at = onScreen(c, r, cell.kind == Cell::Kind::Hole ? 0 : cell.level);
            const float d = (at.x - x) * (at.x - x) + (at.y - y) * (at.y - y);
            if (best < 0 || d < bestDistance) best = r * s.columns + c, bestDistance = d;
        }
    if (best < 0) return std::nullopt;
    const int column = best % s.columns, row = best / s.columns;
    // A click in the sky beside the grid is no click on its nearest cell: it must land within about
    // a cell's width of that cell's centre, as the cell is drawn on screen.
    const Vector2 here = onScreen(column, row, 0);
    const Vector2 beside = onScreen(column + (column + 1 < s.columns ? 1 : -1), row, 0);
    const float cellPixels = std::max(std::hypot(beside.x - here.x, beside.y - here.y), 8.0f);
    if (bestDistance > cellPixels * cellPixels) return std::nullopt;
    return std::pair{column, row};
}

void EditorView::Said(const std::string& refusal, const std::string& done) {
    session->message = refusal.empty() ? done : refusal;
    ShowLabels();
}

void EditorView::Edited(const std::string& refusal, const std::string& done) {
    Said(refusal, done);
    if (refusal.empty()) Refresh();
}

void EditorView::Paint() {
    const Brush brush = session->BrushInHand();
    const char before = session->stage.lastPiece();
    const std::string refusal = session->stage.Paint(session->column, session->row, brush);
    if (session->stage.lastPiece() != before) session->pathStarted = false;
    if (refusal.empty() && brush.kind >= PieceKind::Mover) session->newPiece = false;
    Edited(refusal, std::string(PieceKindName(brush.kind)) + " placed");
}

void EditorView::Erase() { Edited(session->stage.Erase(session->column, session->row), "cell cleared"); }

void EditorView::Turn() {
    // Turning a start or a push on the cursor; otherwise the piece in hand turns for the next one.
    const std::string refusal = session->stage.Turn(session->column, session->row);
    if (refusal.empty()) return Edited("", "turned");
    session->brush.direction = DirectionUtil::RotateClockwise(session->brush.direction);
    session->brush.rotation = static_cast<RotationType>((static_cast<int>(session->brush.rotation) + 1) % 3);
    session->brush.colour = session->brush.colour == 'r' ? 'g' : session->brush.colour == 'g' ? 'b' : 'r';
    Said("", "piece in hand turned");
}

void EditorView::Undo() { Edited(session->stage.Undo() ? "" : "nothing to undo", "undone"); }
void EditorView::Redo() { Edited(session->stage.Redo() ? "" : "nothing to redo", "redone"); }

void EditorView::NextPiece(int step) {
    const std::size_t n = ALL_PIECE_KINDS.size();
    session->palette = (session->palette + n + static_cast<std::size_t>(step + static_cast<int>(n))) % n;
    Said("", "");
}

void EditorView::ToggleView() {
    session->topView = !session->topView;
    FrameCamera();
    Said("", session->topView ? "top view" : "stage view");
}

void EditorView::Resize(int columns, int rows) {
    Edited(session->stage.Resize(columns, rows), std::to_string(columns) + " x " + std::to_string(rows));
    session->column = std::min(session->column, session->stage.columns() - 1);
    session->row = std::min(session->row, session->stage.rows() - 1);
}

void EditorView::MoveCursor(int columns, int rows) {
    session->column = std::clamp(session->column + columns, 0, session->stage.columns() - 1);
    session->row = std::clamp(session->row + rows, 0, session->stage.rows() - 1);
    PlaceCursor();
    ShowLabels();
}

const StageDescription::Piece* EditorView::PieceUnderCursor() const {
    const StageDescription& s = session->stage.stage();
    const Cell& c = s.At(session->column, session->row);
    if (c.kind != Cell::Kind::Piece) return nullptr;
    auto it = s.pieces.find(c.piece);
    return it == s.pieces.end() ? nullptr : &it->second;
}

void EditorView::TogglePathMode() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!pathMode_ && (!piece || piece->type != StageDescription::Piece::Type::Mover))
        return Said("put the cursor on a mover to draw its path", "");
    pathMode_ = !pathMode_;
    Said("", pathMode_ ? "drawing the path: arrows add a step, Backspace takes one back, O loops, M ends" : "path drawn");
}

void EditorView::StepPath(Direction step) {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return;
    std::vector<Direction> path = piece->path;
    // A new mover's one placeholder step gives way to the first one drawn.
    if (path.size() == 1 && !session->pathStarted) path.clear();
    session->pathStarted = true;
    path.push_back(step);
    Edited(session->stage.SetMoverPath(piece->letter, path, piece->loop), "");
}

void EditorView::DropPathStep() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece || piece->path.size() < 2) return Said("a mover keeps at least one step", "");
    std::vector<Direction> path(piece->path.begin(), piece->path.end() - 1);
    Edited(session->stage.SetMoverPath(piece->letter, path, piece->loop), "");
}

void EditorView::ToggleLoop() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return;
    Edited(session->stage.SetMoverPath(piece->letter, piece->path, !piece->loop), piece->loop ? "back and forth" : "round and round");
}

void EditorView::StepCountdown(bool every) {
    const StageDescription::Piece* piece = PieceUnderCursor();
    const StageDescription& s = session->stage.stage();
    const bool swapper = s.At(session->column, session->row).kind == Cell::Kind::Swapper && s.swappers;
    if (!swapper && (!piece || piece->type == StageDescription::Piece::Type::Switch))
        return Said("put the cursor on a mover, barrier, turner or swapper", "");
    StageDescription::Countdown c = swapper ? s.swappers->countdown : piece->countdown;
    // every: 1 to 4 and round; start: -1 (starts acted) to 3 and round.
    if (every) c.cooldown = c.cooldown % 4 + 1;
    else c.startingCount = c.startingCount >= 3 ? -1 : c.startingCount + 1;
    Edited(session->stage.SetCountdown(swapper ? 0 : piece->letter, c.startingCount, c.cooldown),
           "start " + std::to_string(c.startingCount) + ", every " + std::to_string(c.cooldown));
}

void EditorView::SetPivot() {
    const StageDescription& s = session->stage.stage();
    char turner = 0;
    for (const auto& [letter, piece] : s.pieces)
        if (piece.type == StageDescription::Piece::Type::Turner) turner = letter;  // the last one made
    if (!turner) return Said("there is no turner to turn about this cell", "");
    Edited(session->stage.SetTurnerPivot(turner, session->column, session->row), std::string("turner '") + turner + "' turns here");
}

namespace {
// The next of a few values a player picks between, after the one a piece has (round to the first).
float NextOf(std::initializer_list<float> steps, float now) {
    for (float v : steps)
        if (v > now + 0.001f) return v;
    return *steps.begin();
}

const char* RotationWord(RotationType r) {
    return r == RotationType::Clockwise ? "clockwise" : r == RotationType::CounterClockwise ? "counter-clockwise" : "half turn";
}
}  // namespace

void EditorView::StepDuration() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return Said("put the cursor on a mover, barrier, turner or switch", "");
    const float next = NextOf({0.2f, 0.3f, 0.5f, 0.8f, 1.2f, 2.0f}, piece->duration);
    std::ostringstream said;
    said << "moves in " << next << " s";
    Edited(session->stage.SetDuration(piece->letter, next), said.str());
}

void EditorView::StepHeight() {
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece || piece->type != StageDescription::Piece::Type::Barrier) return Said("put the cursor on a barrier", "");
    const float next = NextOf({1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 6.0f}, piece->elevation);
    std::ostringstream said;
    said << "rises " << next;
    Edited(session->stage.SetElevation(piece->letter, next), said.str());
}

void EditorView::StepWay() {
    const StageDescription& s = session->stage.stage();
    if (s.At(session->column, session->row).kind == Cell::Kind::Swapper && s.swappers) {
        const char next = s.swappers->solid == 'r' ? 'b' : 'r';
        return Edited(session->stage.SetSwappersSolid(next), next == 'r' ? "red swappers solid at the start" : "blue swappers solid at the start");
    }
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece || piece->type != StageDescription::Piece::Type::Turner) return Said("put the cursor on a turner or a swapper", "");
    const auto next = static_cast<RotationType>((static_cast<int>(piece->rotation) + 1) % 3);
    Edited(session->stage.SetTurnerRotation(piece->letter, next), std::string("turns ") + RotationWord(next));
}

void EditorView::Wire() {
    const StageDescription& s = session->stage.stage();
    const StageDescription::Piece* piece = PieceUnderCursor();
    if (!piece) return Said("put the cursor on a switch, then on the pieces it drives", "");
    if (piece->type == StageDescription::Piece::Type::Switch) {
        session->wiring = session->wiring == piece->letter ? 0 : piece->letter;
        return Said("", session->wiring ? std::string("switch ") + piece->letter + ": W on a piece adds or takes it away" : "done");
    }
    // With one switch on the stage there is nothing to pick first.
    auto isSwitch = [&](char letter) {
        auto it = s.pieces.find(letter);
        return it != s.pieces.end() && it->second.type == StageDescription::Piece::Type::Switch;
    };
    char wiring = isSwitch(session->wiring) ? session->wiring : 0;
    if (!wiring) {
        int switches = 0;
        for (const auto& [letter, p] : s.pieces)
            if (isSwitch(letter)) ++switches, wiring = letter;
        if (switches != 1) wiring = 0;
    }
    if (!wiring) return Said("put the cursor on the switch first and press W", "");
    std::vector<char> drives = s.pieces.at(wiring).drives;
    const bool driven = std::erase(drives, piece->letter) > 0;
    if (!driven) drives.push_back(piece->letter);
    if (drives.empty()) return Said("a switch drives at least one piece", "");
    Edited(session->stage.SetSwitchDrives(wiring, drives),
           std::string("switch ") + wiring + (driven ? " no longer drives " : " drives ") + piece->letter);
}

namespace {
// What a cell that is no piece holds, for the line under the title: so a finger that only moved the
// cursor learns what is there. "push right, force 2, level 1, a gem"
std::string CellText(const Cell& c) {
    std::ostringstream t;
    const char* colour = c.colour == 'r' ? "red" : c.colour == 'g' ? "green" : "blue";
    std::string way = ToString(c.direction);
    way[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(way[0])));
    switch (c.kind) {
        case Cell::Kind::Hole: t << "hole"; break;
        case Cell::Kind::Ground: t << "ground"; break;
        case Cell::Kind::Start: t << "start, facing " << way; break;
        case Cell::Kind::Goal: t << "goal"; break;
        case Cell::Kind::Push: t << "push " << way << ", force " << c.force; break;
        case Cell::Kind::Spin: t << "spin " << RotationWord(c.rotation); break;
        case Cell::Kind::Warp: t << "warp " << colour; break;
        case Cell::Kind::Break: t << "crumble"; break;
        case Cell::Kind::Swapper: t << "swapper " << colour; break;
        case Cell::Kind::Door: t << "door"; break;
        case Cell::Kind::Piece: break;
    }
    if (c.kind != Cell::Kind::Hole && c.level > 0) t << ", level " << c.level;
    if (c.pickable) t << ", a gem";
    return t.str();
}
}  // namespace

std::string EditorView::PieceText() const {
    const StageDescription& s = session->stage.stage();
    const Cell& here = s.At(session->column, session->row);
    if (here.kind == Cell::Kind::Swapper && s.swappers)
        return CellText(here) + "; swappers: " + (s.swappers->solid == 'r' ? "red" : "blue") + " solid at the start, start " +
               std::to_string(s.swappers->countdown.startingCount) + " every " + std::to_string(s.swappers->countdown.cooldown);
    const StageDescription::Piece* p = PieceUnderCursor();
    if (!p) return CellText(here);
    static const char* TYPES[] = {"mover", "barrier", "turner", "switch"};
    std::string text = std::string(pathMode_ ? "drawing: " : "") + TYPES[static_cast<int>(p->type)] + " " + p->letter;
    if (p->type == StageDescription::Piece::Type::Mover) {
        text += ": path ";
        for (Direction d : p->path) text += "URDL"[static_cast<int>(d)];
        text += p->loop ? ", loops" : ", back and forth";
    }
    std::ostringstream more;
    if (p->type == StageDescription::Piece::Type::Barrier) more << ", rises " << p->elevation;
    if (p->type == StageDescription::Piece::Type::Turner) more << ", turns " << RotationWord(p->rotation);
    if (p->type == StageDescription::Piece::Type::Switch) {
        more << ", drives ";
        for (char d : p->drives) more << d;
    } else {
        more << ", start " << p->countdown.startingCount << " every " << p->countdown.cooldown;
    }
    more << ", moves in " << p->duration << " s";
    return text + more.str();
}

void EditorView::SetMedals() {
    if (!proof_ || !proof_->solvable) return Said("prove the stage first: it needs a way to the goal", "");
    const MedalRule::Limits l = session->medalRule.Apply(proof_->grade);
    Edited(session->stage.SetMedals(l.moves, l.jumps, l.silverMoves, l.silverJumps, l.bronzeMoves, l.bronzeJumps), "medals set");
}

void EditorView::StepShare(bool silver, int steps) {
    session->medalRule = session->medalRule.Stepped(silver, steps);
    MedalRuleSettings::Keep(session->medalRule);
    const int share = silver ? session->medalRule.silverPercent : session->medalRule.bronzePercent;
    Said("", std::string(silver ? "Silver: " : "Bronze: ") + std::to_string(share) + " % of the optimum over " + (silver ? "Gold" : "Silver"));
}

void EditorView::Save() {
    std::string error;
    if (!session->stage.Check(error)) return Said("cannot save yet: " + error, "");
    Said(save ? save(*session) : "saving is not wired", "");
}

void EditorView::CopyCode() {
    std::string error;
    if (!session->stage.Check(error)) return Said("no code yet: " + error, "");
    if (!codeJob_) return Said("codes are not wired", "");
    Said(codeJob_->BeginCopy(session->stage.Text()) ? "making the code..." : "a code is on its way already", "");
}

void EditorView::PasteCode() {
    if (!codeJob_) return Said("pasting is not wired", "");
    Said(codeJob_->BeginPaste() ? "pasting..." : "a code is on its way already", "");
}

void EditorView::PollCodes() {
    std::optional<StageCodeJob::Outcome> outcome = codeJob_ ? codeJob_->Poll() : std::nullopt;
    if (!outcome) return;
    if (!outcome->pasted) return Said(outcome->message, "");
    const StageDescription& pasted = outcome->pasted->stage;
    session->savedName.clear();  // a pasted stage is a new one of the player's, not the one open before
    Edited(session->stage.Replace(pasted), "pasted \"" + (pasted.name.empty() ? "a stage" : pasted.name) + "\"");
}

void EditorView::TestPlay() {
    std::string error;
    auto stage = session->stage.Check(error);
    if (!stage) return Said("cannot play yet: " + error, "");
    if (testPlay) testPlay(std::make_shared<const StageDescription>(std::move(*stage)));
}

void EditorView::Refresh() {
    if (!session) return;
    BuildBlocks();
    FrameCamera();
    std::string error;
    auto stage = session->stage.Check(error);
    proof_.reset();
    proofFault_ = stage ? "" : error;
    if (stage) live_.Begin(*stage);
    else live_.Cancel();
    ShowLabels();
}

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
    if (builtColumns_ != s.columns || cells_.size() != count) {
        for (Ref<SceneObject>& cell : cells_)
            if (cell) Object::Destroy(cell.Get());
        cells_.assign(count, {});
        codes_.assign(count, "");
        builtColumns_ = s.columns;
    }
    for (int r = 0; r < s.rows; ++r)
        for (int c = 0; c < s.columns; ++c) BuildCell(c, r);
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
    if (piece) {
        code += std::to_string(static_cast<int>(piece->type));
        for (Direction d : piece->path) code += "URDL"[static_cast<int>(d)];
    }
    if (cells_[at] && codes_[at] == code) return;
    if (cells_[at]) Object::Destroy(cells_[at].Get());
    codes_[at] = code;
    SceneObject* holder = SceneObject::Create("Cell", &grid->transform());
    cells_[at] = holder;
    Transform* root = &holder->transform();
    const Vector3 top = s.CellPosition(column, row, cell.kind == Cell::Kind::Hole ? 0 : cell.level);
    if (cell.kind == Cell::Kind::Hole) {
        // A hole is a faint tile, so the grid's extent shows and a click can reach it.
        Shape(root, MeshFactory::Plane(), top - Vector3{0, 0.05f, 0}, {1.7f, 1, 1.7f}, Color(1, 1, 1, 0.22f), "Hole");
        return;
    }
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
    if (!cursor_) cursor_ = Shape(&grid->transform(), MeshFactory::Cylinder(), {}, {2.1f, 0.08f, 2.1f}, ACCENT, "Cursor");
    cursor_->transform().SetLocalPosition(top + Vector3{0, 0.12f, 0});
}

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
    if (framing == framed_) return;
    framed_ = framing;
    float extent = static_cast<float>(std::max(s.columns, s.rows)) * CELL;
    // A narrow screen: stand further off, so the grid fits between the buttons at its sides. Upright
    // those take a fixed share of the width, so the grid keeps its share of the width too, and no
    // more of the height than on a phone (a 3:4 screen leaves less of it between the rows of buttons).
    const float aspect = Input::screenHeight() > 0 ? static_cast<float>(Input::screenWidth()) / Input::screenHeight() : 1.78f;
    if (aspect < 1) extent *= std::max(1.24f / aspect, 2.2f);
    else if (aspect < 1.5f) extent *= std::min(2.2f, 1.5f / aspect);
    const Vector3 centre{(s.columns - 1) * CELL / 2, 0, (s.rows - 1) * CELL / 2};
    Transform& t = camera->gameObject().transform();
    // The aim sits a little nearer than the centre, so the grid clears the palette along the bottom
    // (upright, the rows of buttons over it too).
    const Vector3 aim = centre - Vector3{0, 0, (aspect < 1 ? 0.17f : 0.12f) * extent + 1};
    const Vector3 eye = session->topView ? aim + Vector3{0, 1.9f * extent + 8, -0.01f}
                                         : aim + Vector3{0.12f * extent, 1.05f * extent + 4, -0.95f * extent - 4} * 1.45f;
    t.SetPosition(eye);
    t.SetRotation(Quaternion::LookRotation(aim - eye));
}

void EditorView::ShowLabels() {
    const StageDescription& s = session->stage.stage();
    if (proofLabel) {
        if (!proofFault_.empty()) proofLabel->text = "not playable yet";
        else if (!proof_) proofLabel->text = "proving...";
        else proofLabel->text = proof_->Summary();
    }
    if (gradeLabel) {
        std::ostringstream g;
        g.precision(3);
        if (!proofFault_.empty()) g << WithoutCodes(proofFault_);
        else if (proof_ && proof_->solvable)
            g << proof_->grade.states << " states, optimum " << proof_->grade.optimum << ", score " << proof_->grade.score;
        gradeLabel->text = g.str();
    }
    if (brushLabel) {
        brushLabel->text = std::string("In hand: ") + PieceKindName(session->kind()) + "   " + std::to_string(s.columns) + " x " +
                           std::to_string(s.rows) + "   cell " + std::to_string(session->column) + "," + std::to_string(session->row);
    }
    if (medalLabel)
        medalLabel->text = "Gold " + std::to_string(s.moves) + "+" + std::to_string(s.jumps) + "  Silver +" +
                           std::to_string(s.silverMoves) + "+" + std::to_string(s.silverJumps) + "  Bronze +" +
                           std::to_string(s.bronzeMoves) + "+" + std::to_string(s.bronzeJumps);
    if (silverShareLabel) silverShareLabel->text = "Silver +" + std::to_string(session->medalRule.silverPercent) + " %";
    if (bronzeShareLabel) bronzeShareLabel->text = "Bronze +" + std::to_string(session->medalRule.bronzePercent) + " %";
    if (messageLabel) messageLabel->text = session->message;
    if (pieceLabel) pieceLabel->text = PieceText();
}

}  // namespace pobbin
