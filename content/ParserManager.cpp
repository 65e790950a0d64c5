/*
 * Places a stage cell by cell from a sheet of codes. Start runs the steps in order: ReadLevel
 * fills level, HandBudgetsOver and Draw both read it, and drawingEnded is called last. DrawCells
 * walks the rows, drops blank and unknown cells and passes the accepted codes to ResolveCell,
 * which copies a template or moves an object already in the scene. The material, pickable and
 * teleport counters run on from cell to cell and are not reset here, so the outcome depends on
 * reading order and on one Start per component.
 */
#include "content/ParserManager.hpp"

#include <array>
#include <cmath>

#include "core/Direction.hpp"
#include "core/UnitMovement.hpp"
#include "flow/GameManager.hpp"
#include "mechanics/EventBlockPush.hpp"
#include "mechanics/EventBlockSpin.hpp"
#include "platform/Excerpt.hpp"
#include "platform/Log.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Storage.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "stages/ReadCsvLevelFile.hpp"

namespace pobbin {

namespace {
using Codes = ParserManager::PlatformChars;

// Whole codes only. ResolveCell looks at just the first letter for "P", "T" and "G", so this list
// is what keeps a cell such as "PX" from being taken for a start. A new code must be added here as
// well as there.
constexpr std::array<std::string_view, 21> ACCEPTED = {
    Codes::Common, Codes::Start, Codes::StartDown, Codes::StartUp, Codes::StartLeft, Codes::StartRight,
    Codes::End, Codes::Rainbow, Codes::Up, Codes::Down, Codes::Left, Codes::Right, Codes::Teleport,
    Codes::ClockwiseSpin, Codes::CounterClockwiseSpin, "T1", "T2", "T3", "T4", "T5", "T6"};

bool StartsWith(std::string_view s, char c) { return !s.empty() && s.front() == c; }

// Degrees the hero turns from its facing on a start cell.
int StartTurn(std::string_view code) {
    // Left is 270 rather than -90, so turns are never negative.
    if (code == Codes::StartDown) return 180;
    if (code == Codes::StartLeft) return 270;
    if (code == Codes::StartRight) return 90;
    return 0;  // "P" keeps the facing, "PC" turns by nothing
}

// An empty result tells ResolveCell that the cell is no push block. The whole code is compared, so
// "PC" is not mistaken for the push code "C".
std::optional<Direction> PushDirection(std::string_view code) {
    if (code == Codes::Up) return Direction::Up;
    if (code == Codes::Down) return Direction::Down;
    if (code == Codes::Left) return Direction::Left;
    if (code == Codes::Right) return Direction::Right;
    return std::nullopt;
}

// The comma goes before each cell but the first, and empty cells keep their place: "0", "" and "F"
// give "0,,F".
std::string Joined(const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) out.append(i ? "," : "").append(cells[i]);
    return out;
}
}  // namespace

ParserManager::ParserManager() = default;
ParserManager::~ParserManager() = default;

bool ParserManager::IsAccepted(std::string_view code) {
    for (std::string_view c : ACCEPTED)
        if (c == code) return true;
    return false;
}

std::filesystem::path ParserManager::DefaultFile() { return Storage::DataFolder() / "Fases" / "fase.csv"; }

// Neighbouring cells are 2 units apart, the side of a block. Column 3 of row 2 gives x = 12 - 6 =
// 6 and z = 24 + 4 = 28.
Vector3 ParserManager::GridPosition(int x, int z) {
    return {12.0f - 2.0f * static_cast<float>(x), 0, 24.0f + 2.0f * static_cast<float>(z)};
}

const Material* ParserManager::GetMaterial() const {
    // Must come before the modulo below, which would otherwise divide by zero.
    if (materials.empty()) return nullptr;
    return &materials[static_cast<std::size_t>(materialIndex) % materials.size()];
}

void ParserManager::Start() {
    if (ReadLevel()) {
        HandBudgetsOver();
        Draw();
    }
    // Called after a refused sheet too, so whoever waits for it is not left hanging. It has to
    // follow Draw, because the sheet scene's callback measures the placed blocks.
    if (drawingEnded) drawingEnded();
}

void ParserManager::Note(bool warning, std::string line) {
    if (warning) Log::Warning(LOG_CATEGORY, line);
    else Log::Info(LOG_CATEGORY, line);
    // The line is moved away here, so it must be logged first.
    logLines.push_back(std::move(line));
}

bool ParserManager::ReadLevel() {
    // A reader set before Start is kept; only a missing one is made from the file name.
    if (!readLevelFile) readLevelFile = std::make_unique<Parser::ReadCsvLevelFile>(file.empty() ? DefaultFile() : file);
    level = readLevelFile->Read(readError);
    // Start goes on only when this returns true, which is what lets HandBudgetsOver and Draw
    // dereference level unchecked.
    if (!level) {
        Log::Error(LOG_CATEGORY, readError);
        return false;
    }
    // The rows are news for whoever reads the log, not a fault: only what is wrong is a warning.
    for (const Parser::Line& line : level->Lines) Note(false, Joined(line.Cells));
    if (level->rowsCut > 0)
        Note(true, std::to_string(level->rowsCut) + " row(s) of the sheet hold more than " +
                       std::to_string(Parser::ReadCsvLevelFile::MAX_CELLS) + " cells; the rest of each is left out");
    return true;
}

// The game manager takes the sheet's budgets and keeps the stage's own thresholds.
void ParserManager::HandBudgetsOver() const {
    if (GameManager* gm = gameManager.Get()) gm->SetLevelParameters(level->Moves, level->Jumps);
}

void ParserManager::Draw() {
    DrawCells();
    // One warning covers all unknown cells, so it waits until the walk is over and the count is
    // complete.
    if (unknownCells > 0)
        Note(true, std::to_string(unknownCells) + " cell(s) of the sheet hold no code it knows (the first: '" +
                       Excerpt(firstUnknown) + "'); they are left empty");
}

void ParserManager::DrawCells() {
    for (std::size_t z = 0; z < level->Lines.size(); ++z) {
        const std::vector<std::string>& cells = level->Lines[z].Cells;
        for (std::size_t x = 0; x < cells.size(); ++x) {
            const std::string& code = cells[x];
            if (code.empty()) continue;
            // Ends the whole sheet, not just this row: cells to the right and rows below are left
            // unread.
            if (code == END_OF_SHEET) return;
            if (!IsAccepted(code)) {
                // The old count is compared, so only the first unknown code is stored.
                if (unknownCells++ == 0) firstUnknown = code;
                continue;
            }
            Note(false, "Cell: " + code);
            ResolveCell(code, static_cast<int>(x), static_cast<int>(z));
            // Every resolved cell moves the cycle on, so a block's material depends on how many
            // resolved cells come before it.
            materialIndex += 1;
            // With three materials the index runs 0, 1, 2, 0. With none, 1 >= 0 holds at once and
            // it stays 0.
            if (materialIndex >= static_cast<int>(materials.size())) materialIndex = 0;
        }
    }
}

// Takes accepted codes only. The tests are separate, yet no accepted code passes more than one of
// them.
void ParserManager::ResolveCell(std::string_view code, int x, int z) {
    const Vector3 at = GridPosition(x, z);
    if (code == Codes::Common) PlaceGround(at);
    if (StartsWith(code, 'P')) PlaceStart(code, at);
    if (code == Codes::Rainbow) {
        PlaceGround(at);
        PlacePickable(at);
    }
    // With several goal cells the last one read wins, since each moves the same object.
    if (code == Codes::End && end) {
        end->transform().SetPosition(at);
        endPlaced = true;
    }
    if (std::optional<Direction> d = PushDirection(code)) {
        // The component sits on the block below the template's root, hence the search through the
        // children.
        if (SceneObject* block = PlaceCopy(autoMovePlatform, at))
            if (auto* push = block->GetComponentInChildren<EventBlockPush>()) push->SetDirection(*d);
    }
    if (StartsWith(code, 'T')) teleportIndex += 1;  // teleports are counted, not placed yet
    if (StartsWith(code, 'G')) {
        if (SceneObject* block = PlaceCopy(autoSpinPlatform, at))
            if (auto* spin = block->GetComponentInChildren<EventBlockSpin>())
                spin->SetRotationType(code == Codes::ClockwiseSpin ? RotationType::Clockwise : RotationType::CounterClockwise);
    }
}

// Returns null when no copy could be made, so callers check before using it. Without a holder the
// copy gets no parent.
SceneObject* ParserManager::PlaceCopy(const std::string& templateName, Vector3 at) const {
    SceneObject* copy = Object::Instantiate(templateName, platformsHolder ? &platformsHolder->transform() : nullptr);
    if (!copy) return nullptr;
    copy->transform().SetPosition(at);
    copy->transform().SetRotation(Quaternion::Identity());
    return copy;
}

void ParserManager::PlaceGround(Vector3 at) const {
    SceneObject* block = PlaceCopy(cube, at);
    if (!block) return;
    // Ground takes the material whose turn it is; without materials it keeps the template's look.
    if (auto* renderer = block->GetComponentInChildren<MeshRenderer>(); renderer && GetMaterial()) renderer->material = *GetMaterial();
}

void ParserManager::PlaceStart(std::string_view code, Vector3 at) const {
    if (inicialPoint) inicialPoint->transform().SetPosition(at);
    if (!player) return;
    Transform& t = player->transform();
    // Only x and z come from the cell; the hero keeps its own height.
    t.SetPosition({at.x, t.position().y, at.z});
    // The hero turns from the way it faces now; its movement keeps the same facing for its steps.
    auto* movement = player->GetComponent<UnitMovement>();
    const float from = movement ? static_cast<float>(DirectionUtil::GetAngleByDirection(movement->facingDirection))
                                : t.eulerAngles().y;
    // Adding 360 before the remainder keeps a slightly negative angle in range: -90 with no turn
    // gives 270. From 270, "PD" gives 270 + 90 + 360 = 720, which becomes 0.
    const float yaw = std::fmod(from + static_cast<float>(StartTurn(code)) + 360.0f, 360.0f);
    t.SetRotation(Quaternion::Euler(0, yaw, 0));
    // Relies on Direction's values counting quarter turns in step with yaw. Rounding 359.9 / 90
    // gives 4, which % 4 brings back to 0. A second start cell would turn from this new facing.
    if (movement) movement->facingDirection = static_cast<Direction>(static_cast<int>(std::lround(yaw / 90)) % 4);
}

// Items are used up in reading order. The counter moves on even when the slot is empty, so a gap
// in the list costs one cell its item but does not shift the others.
void ParserManager::PlacePickable(Vector3 at) {
    const std::size_t index = static_cast<std::size_t>(pickableIndex);
    pickableIndex += 1;
    if (index >= pickables.size() || !pickables[index]) return;  // more "A" cells than items: no item there
    SceneObject& item = *pickables[index];
    item.transform().SetPosition({at.x, item.transform().position().y, at.z});
    item.SetActive(true);
}

}  // namespace pobbin
