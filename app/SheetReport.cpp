/*
 * Reads back what the spreadsheet builder left in its scene and turns it into JSON or the text of
 * a stage file. Collect copies the scene into a plain SheetReport, so ToJson and ToStage need
 * neither the builder nor its objects. ToStage gathers the pieces in a map from grid cell to stage
 * code, then draws that map as the grid. It gives up at the first conflict, with a message that
 * names the sheet, and its finished text has to pass StageFile::Parse before it is returned.
 */
#include "app/SheetReport.hpp"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "content/ParserManager.hpp"
#include "core/UnitMovement.hpp"
#include "mechanics/EventBlockPush.hpp"
#include "mechanics/EventBlockSpin.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "stages/StageFile.hpp"
#include "stages/StageText.hpp"

namespace pobbin {

namespace {
using Json = nlohmann::ordered_json;

// Positions to the millimetre: what the builder meant, without float noise.
Json Position(const Vector3& p) {
    // Adding 0.0 turns a negative zero into a plain one: -0.0002 rounds to -0.0 and would
    // otherwise print with its sign. Rounding in double lets 0.1f come out as 0.1 and not
    // 0.10000000149.
    auto mm = [](float v) { return std::round(static_cast<double>(v) * 1000) / 1000 + 0.0; };
    return Json::array({mm(p.x), mm(p.y), mm(p.z)});
}

const char* RotationName(RotationType r) { return r == RotationType::CounterClockwise ? "CounterClockwise" : "Clockwise"; }

// Materials are matched by name, so the first of two that share a name wins. A block without a
// renderer and a name not in the list both give -1, which ToJson writes as null.
int MaterialIndex(const ParserManager& builder, const SceneObject& root) {
    const auto* renderer = root.GetComponentInChildren<MeshRenderer>();
    if (!renderer) return -1;
    for (std::size_t i = 0; i < builder.materials.size(); ++i)
        if (builder.materials[i].name == renderer->material.name) return static_cast<int>(i);
    return -1;
}

SheetReport::Block ReadBlock(const ParserManager& builder, const SceneObject& root) {
    SheetReport::Block b;
    b.position = root.transform().position();
    // The order decides the kind: a root holding both components counts as a push block, and one
    // holding neither is ground. Only ground gets a material index.
    if (const auto* push = root.GetComponentInChildren<EventBlockPush>()) {
        b.kind = "push";
        b.direction = push->direction;
    } else if (const auto* spin = root.GetComponentInChildren<EventBlockSpin>()) {
        b.kind = "spin";
        b.rotation = spin->rotationType;
    } else {
        b.kind = "ground";
        b.material = MaterialIndex(builder, root);
    }
    return b;
}

// The "." for ground is more than a drawing: ToStage looks for exactly this code when it decides
// whether a cell can carry a pickable.
std::string StageCode(const SheetReport::Block& b) {
    if (b.kind == "push") return std::string("P") + StageText::Arrow(b.direction);
    if (b.kind == "spin") return b.rotation == RotationType::CounterClockwise ? "Ta" : "Tc";
    return ".";
}

using GridCell = std::pair<long, long>;  // world x and z in cells

GridCell CellOf(const Vector3& p) { return {std::lround(p.x / 2), std::lround(p.z / 2)}; }

std::string CellText(const GridCell& c) {
    // Doubling the cell gives its centre in world units, which may differ slightly from the
    // piece's exact position.
    return "x=" + std::to_string(c.first * 2) + ", z=" + std::to_string(c.second * 2);
}

bool Put(std::map<GridCell, std::string>& cells, const Vector3& at, std::string code, const std::string& what,
         const std::string& sheet, std::string& error) {
    // emplace leaves an occupied cell as it was, so the first piece keeps its code and `what`
    // names the newcomer. The error is written only on a clash.
    auto [it, fresh] = cells.emplace(CellOf(at), std::move(code));
    if (!fresh) error = sheet + ": two pieces stand on the cell at " + CellText(it->first) + " (" + what + " and another)";
    return fresh;
}

bool BudgetFits(int value, const char* what, const std::string& sheet, std::string& error) {
    if (value >= 0 && value <= 999) return true;
    error = sheet + ": " + what + " " + std::to_string(value) + " cannot be a stage's (0 to 999)";
    return false;
}

// The grid as a stage file draws it: the far side (+z) on top, +x to the right.
std::string GridText(const std::map<GridCell, std::string>& cells) {
    // Needs at least one cell, since the bounds start from the first entry. ToStage guarantees it
    // by putting the start and the goal before it draws.
    long minX = cells.begin()->first.first, maxX = minX, minZ = cells.begin()->first.second, maxZ = minZ;
    for (const auto& [c, code] : cells) {
        minX = std::min(minX, c.first), maxX = std::max(maxX, c.first);
        minZ = std::min(minZ, c.second), maxZ = std::max(maxZ, c.second);
    }
    std::string text;
    // z runs downwards because the first line written is the far side. Cells inside the bounds
    // with no piece become "~", so every row keeps its columns aligned.
    for (long z = maxZ; z >= minZ; --z) {
        for (long x = minX; x <= maxX; ++x) {
            auto it = cells.find({x, z});
            std::string code = it == cells.end() ? "~" : it->second;
            // Each column is five characters wide: two spaces, then the code padded to three, so
            // "." takes two more spaces and ".*" one. The size test keeps the unsigned subtraction
            // from wrapping on a longer code.
            text.append("  ").append(code).append(code.size() < 3 ? 3 - code.size() : 0, ' ');
        }
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text.push_back('\n');
    }
    return text;
}
}  // namespace

// Every object is tested before use, and one that is absent leaves its field at the default from
// the struct.
SheetReport SheetReport::Collect(const ParserManager& builder) {
    SheetReport r;
    if (builder.level) {
        r.moves = builder.level->Moves;
        r.jumps = builder.level->Jumps;
    }
    if (builder.platformsHolder)
        for (Transform* child : builder.platformsHolder->transform().children()) r.blocks.push_back(ReadBlock(builder, child->gameObject()));
    if (builder.inicialPoint) r.start = builder.inicialPoint->transform().position();
    if (builder.player)
        if (const auto* movement = builder.player->GetComponent<UnitMovement>()) r.facing = movement->facingDirection;
    if (builder.end) r.goal = builder.end->transform().position();
    r.goalPlaced = builder.endPlaced;
    // pickableIndex counts the pickables in use, and the rest of the list is left out: with five
    // in the list and an index of 3, the first three are reported. The minimum keeps an index past
    // the end from reading beyond the list.
    const std::size_t placed = std::min(builder.pickables.size(), static_cast<std::size_t>(builder.pickableIndex));
    for (std::size_t i = 0; i < placed; ++i)
        if (builder.pickables[i]) r.pickables.push_back(builder.pickables[i]->transform().position());
    r.teleports = builder.teleportIndex;
    r.log = builder.logLines;
    return r;
}

std::string SheetReport::ToJson() const {
    Json blockList = Json::array();
    for (const Block& b : blocks) {
        Json j = {{"kind", b.kind}, {"position", Position(b.position)}};
        // Each kind gets only its own extra key, so a reader should look at "kind" before
        // expecting "material", "direction" or "rotation".
        if (b.kind == "ground") j["material"] = b.material < 0 ? Json() : Json(b.material);
        if (b.kind == "push") j["direction"] = ToString(b.direction);
        if (b.kind == "spin") j["rotation"] = RotationName(b.rotation);
        blockList.push_back(std::move(j));
    }
    Json items = Json::array();
    for (const Vector3& p : pickables) items.push_back(Position(p));
    Json out = {{"moves", moves},
                {"jumps", jumps},
                {"blocks", std::move(blockList)},
                {"start", {{"position", Position(start)}, {"facing", ToString(facing)}}},
                {"goal", goalPlaced ? Json{{"position", Position(goal)}} : Json()},
                {"pickables", std::move(items)},
                {"teleports", teleports},
                {"log", log}};
    // Written on one line. Bytes that are not valid UTF-8 are replaced, where the library's
    // default would throw.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> SheetReport::ToStage(const std::filesystem::path& sheet, std::string& error) const {
    const std::string name = sheet.string();
    // The || stops at the first budget out of range, so the error speaks of that one alone.
    if (!BudgetFits(moves, "the step budget", name, error) || !BudgetFits(jumps, "the jump budget", name, error))
        return std::nullopt;
    std::map<GridCell, std::string> cells;
    // The start and the goal claim their cells first, so a block on either of them is the piece
    // the clash message names.
    if (!Put(cells, start, std::string("S") + StageText::Arrow(facing), "the start", name, error)) return std::nullopt;
    if (!Put(cells, goal, "G", "the goal", name, error)) return std::nullopt;
    for (const Block& b : blocks)
        if (!Put(cells, b.position, StageCode(b), "a " + b.kind + " block", name, error)) return std::nullopt;
    for (const Vector3& p : pickables) {
        // Pickables come after the blocks because they alter a cell already there. Only "." will
        // do: a push or spin block, the start, the goal, an empty cell and a cell already turned
        // into ".*" all refuse, so a second pickable on one cell fails too.
        auto it = cells.find(CellOf(p));
        if (it == cells.end() || it->second != ".") {
            error = name + ": the pickable at " + CellText(CellOf(p)) + " has no plain ground under it";
            return std::nullopt;
        }
        it->second = ".*";
    }
    std::string text = "// Converted from " + sheet.filename().string() + " by pobbin sheet --to-stage.\n";
    std::string stageName = sheet.stem().string();
    // A line break in the stem would end the name line early, so control characters become spaces.
    // The cast matters where char is signed: bytes from 0x80 up would be negative and be blanked
    // as well.
    for (char& c : stageName)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    text += "name   " + stageName + "\nmoves  " + std::to_string(moves) + "\njumps  " + std::to_string(jumps) +
            "\n\ngrid\n" + GridText(cells) + "end\n";
    // The stage reader has the last word: a sheet too large for a stage is refused here, not later.
    if (!StageFile::Parse(text, name + " (as a stage)", error)) return std::nullopt;
    return text;
}

}  // namespace pobbin
