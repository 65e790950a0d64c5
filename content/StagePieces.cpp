#include "content/StagePieces.hpp"

#include <algorithm>

#include "content/StageSounds.hpp"
#include "mechanics/BlockLooks.hpp"
#include "mechanics/BlockPath.hpp"
#include "mechanics/DispatchableEventBarrier.hpp"
#include "mechanics/DispatchableEventMover.hpp"
#include "mechanics/DispatchableEventTetris.hpp"
#include "content/ContrastMarks.hpp"
#include "content/StageLook.hpp"
#include "mechanics/EventBlockWarp.hpp"
#include "mechanics/LateEventCountdown.hpp"
#include "mechanics/LateEventSwitch.hpp"
#include "mechanics/SubEventBlockCaller.hpp"
#include "mechanics/SwapperBlock.hpp"
#include "mechanics/SwapperBlockController.hpp"
#include "mechanics/SwitchButton.hpp"
#include "mechanics/SyncEventCountdown.hpp"
#include "mechanics/WarpBlocksController.hpp"
#include "presentation/ContrastSettings.hpp"
#include "platform/BoxCollider.hpp"
#include "platform/SceneObject.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace pobbin {

namespace {
using Piece = StageDescription::Piece;

constexpr Color MOVER = BlockLooks::MOVER, BARRIER = BlockLooks::BARRIER, TURNER = BlockLooks::TURNER,
                SWITCH = BlockLooks::SWITCH;

void Paint(SceneObject& block, Color colour, const std::string& name) {
    if (auto* r = block.GetComponentInChildren<MeshRenderer>()) r->material = BlockLooks::Solid(name, colour);
}

// The centre of a piece's cells, at ground level: where a turner turns when it names no pivot.
Vector3 Centre(const StageDescription& stage, const Piece& piece) {
    Vector3 sum;
    for (auto [c, r] : piece.cells) sum += stage.CellPosition(c, r);
    return sum / static_cast<float>(piece.cells.size());
}
}  // namespace

void StagePieces::Build() {
    for (const auto& [letter, piece] : stage_.pieces) built_[letter] = BuildPiece(piece);
    FinishSwitches();
    FinishWarps();
    FinishSwappers();
}

SceneObject* StagePieces::BuildPiece(const Piece& piece) {
    switch (piece.type) {
        case Piece::Type::Mover: return BuildMover(piece);
        case Piece::Type::Barrier: return BuildBarrier(piece);
        case Piece::Type::Turner: return BuildTurner(piece);
        case Piece::Type::Switch: return BuildSwitch(piece);
    }
    return nullptr;
}

void StagePieces::AddCountdown(SceneObject& object, const Piece& piece) {
    if (piece.driven) return;  // its switch decides when it acts
    auto* countdown = object.AddComponent<LateEventCountdown>();
    countdown->startingCount = piece.countdown.startingCount;
    countdown->cooldown = piece.countdown.cooldown;
}

// A piece of several cells: an untagged holder whose children are the cells, each forwarding to it.
SceneObject* StagePieces::Holder(const Piece& piece, const Vector3& at) {
    SceneObject* holder = SceneObject::Create(std::string("Piece ") + piece.letter);
    holders_[piece.letter] = holder;
    holder->transform().SetPosition(at);
    for (auto [c, r] : piece.cells) {
        SceneObject* cell = platform_(c, r, stage_.At(c, r).level);
        cell->transform().SetParent(&holder->transform(), true);
        cell->AddComponent<SubEventBlockCaller>();
    }
    return holder;
}

SceneObject* StagePieces::BuildMover(const Piece& piece) {
    SceneObject* mover = Painted(piece, MOVER, "Mover");
    auto* m = mover->AddComponent<DispatchableEventMover>();
    m->sounds = StageBlockSounds();
    m->duration = piece.duration;
    m->movementPattern = piece.path;
    m->loop = piece.loop;
    m->previewIconTemplate = "MoverArrow";
    // Its whole way drawn on the ground at its level, beside the arrow of its next step: a player
    // sees where the block will carry them before stepping on.
    SceneObject* path = SceneObject::Create("Mover path", &mover->transform());
    auto [c, r] = piece.cells.front();
    path->transform().SetPosition(stage_.CellPosition(c, r, stage_.At(c, r).level));
    auto* drawing = path->AddComponent<BlockPath>();
    drawing->BuildDefaultParts();
    m->blockPath = drawing;
    AddCountdown(*mover, piece);
    return mover;
}

// A piece that moves as one: a single painted platform, or a holder of painted cells.
SceneObject* StagePieces::Painted(const Piece& piece, Color colour, const std::string& look) {
    if (piece.cells.size() == 1) return SingleCell(piece, colour, look);
    SceneObject* holder = Holder(piece, stage_.CellPosition(piece.cells.front().first, piece.cells.front().second));
    for (Transform* child : holder->transform().children()) Paint(child->gameObject(), colour, look);
    return holder;
}

// A piece of one cell: its platform, painted.
SceneObject* StagePieces::SingleCell(const Piece& piece, Color colour, const std::string& look) {
    auto [c, r] = piece.cells.front();
    SceneObject* block = platform_(c, r, stage_.At(c, r).level);
    Paint(*block, colour, look);
    return block;
}

SceneObject* StagePieces::BuildBarrier(const Piece& piece) {
    // A barrier of several cells rises and sinks as one, like a mover of several cells travels as one.
    SceneObject* barrier = Painted(piece, BARRIER, "Barrier");
    auto* b = barrier->AddComponent<DispatchableEventBarrier>();
    b->sounds = StageBlockSounds();
    // Each cell tells the barrier who stands on it: a barrier never lifts the hero.
    if (piece.cells.size() > 1) SubEventBlockCaller::AdoptDirectChildren(*b, b);
    b->duration = piece.duration;
    b->elevationLevel = piece.elevation;
    AddCountdown(*barrier, piece);
    // A countdown raises its barrier when the stage starts; a switch's barrier is raised here.
    if (piece.driven && piece.countdown.startingCount < 0) b->StartUpEvent();
    return barrier;
}

SceneObject* StagePieces::BuildTurner(const Piece& piece) {
    Vector3 pivot = piece.pivot ? stage_.CellPosition(piece.pivot->first, piece.pivot->second) : Centre(stage_, piece);
    SceneObject* holder = Holder(piece, pivot);
    for (Transform* child : holder->transform().children()) Paint(child->gameObject(), TURNER, "Turner");
    auto* t = holder->AddComponent<DispatchableEventTetris>();
    t->sounds = StageBlockSounds();
    t->duration = piece.duration;
    t->rotationType = piece.rotation;
    AddCountdown(*holder, piece);
    return holder;
}

SceneObject* StagePieces::BuildSwitch(const Piece& piece) {
    SceneObject* block = SingleCell(piece, SWITCH, "Switch");
    block->AddComponent<LateEventSwitch>();
    // The plate: a flat button on the top face whose trigger feels the hero's body. It stays below
    // the band of the blocking rays, so it never reads as a wall.
    SceneObject* plate = SceneObject::Create("Plate", &block->transform());
    StageLook::AddSwitchButton(*plate);
    auto* volume = plate->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 1.45f, 0};
    volume->size = {1.6f, 0.9f, 1.6f};
    plate->AddComponent<SwitchButton>()->sounds = StageBlockSounds();
    return block;
}

void StagePieces::FinishSwitches() {
    for (const auto& [letter, piece] : stage_.pieces) {
        if (piece.type != Piece::Type::Switch) continue;
        std::vector<SceneObject*> targets;
        for (char target : piece.drives) targets.push_back(built_.at(target));
        built_.at(letter)->GetComponent<LateEventSwitch>()->SetTargets(targets);
    }
}

void StagePieces::AddWarp(SceneObject& block, char colour) {
    auto* warp = block.AddComponent<EventBlockWarp>();
    warp->sounds = StageBlockSounds();
    warp->BuildGroupLooks();
    if (ContrastSettings::Marked()) ContrastMarks::MarkWarp(*warp);
    warps_[colour].push_back(&block);
}

namespace {
WarpGroup GroupOf(char colour) { return colour == 'r' ? WarpGroup::Red : colour == 'g' ? WarpGroup::Green : WarpGroup::Blue; }
}  // namespace

std::vector<WarpGroup> StagePieces::WarpPairs() const {
    std::vector<WarpGroup> pairs;
    for (const auto& [colour, blocks] : warps_)
        if (blocks.size() == 2) pairs.push_back(GroupOf(colour));
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void StagePieces::FinishWarps() {
    for (auto& [colour, blocks] : warps_) {
        if (blocks.size() != 2) continue;  // the reader already refused such a file
        SceneObject* o = SceneObject::Create(std::string("Warp pair ") + colour);
        auto* controller = o->AddComponent<WarpBlocksController>();
        controller->warpGroup = GroupOf(colour);
        controller->SetPair(blocks[0]->GetComponent<EventBlockWarp>(), blocks[1]->GetComponent<EventBlockWarp>());
    }
}

void StagePieces::AddSwapper(SceneObject& block, char colour) {
    block.AddComponent<SwapperBlock>()->swapGroup = colour == 'r' ? SwapGroup::Red : SwapGroup::Blue;
    if (ContrastSettings::Marked()) ContrastMarks::MarkSwapper(block, colour == 'r' ? SwapGroup::Red : SwapGroup::Blue);
    swappers_.push_back(&block);
}

void StagePieces::FinishSwappers() {
    if (swappers_.empty() || !stage_.swappers) return;
    SceneObject* o = SceneObject::Create("Swappers");
    swapperGroup_ = o;
    auto* controller = o->AddComponent<SwapperBlockController>();
    controller->sounds = StageBlockSounds();
    controller->activeColor = stage_.swappers->solid == 'r' ? SwapGroup::Red : SwapGroup::Blue;
    auto* countdown = o->AddComponent<SyncEventCountdown>();
    countdown->startingCount = stage_.swappers->countdown.startingCount;
    countdown->cooldown = stage_.swappers->countdown.cooldown;
    for (SceneObject* block : swappers_) block->transform().SetParent(&o->transform(), true);
}

}  // namespace pobbin
