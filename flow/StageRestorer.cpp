/*
 * Brings the scene's objects to a given rules state, which is how StageHistory takes a move back.
 * Block, piece and item indices are those of the rules' stage; the constructor ties its items to
 * scene objects, while blocks and pieces are looked up at each use through the builder's maps.
 * Apply then writes the state straight onto the objects, with no animation, cancelling the tweens
 * of the pieces and the hero as it reaches them.
 */
#include "flow/StageRestorer.hpp"

#include <cmath>
#include <string>

#include "core/RankingManager.hpp"
#include "core/TurnSequencer.hpp"
#include "core/UnitMovement.hpp"
#include "core/UnitResources.hpp"
#include "mechanics/CollectableManager.hpp"
#include "mechanics/DispatchableEventBarrier.hpp"
#include "mechanics/DispatchableEventMover.hpp"
#include "mechanics/EventBlockBreak.hpp"
#include "mechanics/EventBlockWarp.hpp"
#include "mechanics/LateEventCountdown.hpp"
#include "mechanics/LateEventSwitch.hpp"
#include "mechanics/OpenDoor.hpp"
#include "mechanics/SwapperBlockController.hpp"
#include "mechanics/SyncEventCountdown.hpp"
#include "platform/Object.hpp"
#include "platform/SceneObject.hpp"
#include "platform/Tweens.hpp"
#include "rules/StageGeometry.hpp"

namespace pobbin {

namespace {
// Turners always, and movers of several cells, are an untagged holder with the cells as children.
bool HasHolder(const rules::Piece& p) {
    return p.type == rules::Piece::Type::Turner || (p.type == rules::Piece::Type::Mover && p.blocks.size() > 1);
}

Vector3 ToVector(const rules::Point& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
}  // namespace

StageRestorer::StageRestorer(const rules::RulesStage& stage, UnitMovement& hero, Objects objects, CellMaker rebuildCell)
    : stage_(stage), hero_(hero), rebuildCell_(std::move(rebuildCell)), objects_(std::move(objects)) {
    // The rules list the items in their own order: match them to the scene's by where they stand.
    items_.resize(stage_.pickables.size());
    // Reads objects_, not the parameter, which has been moved from by now. Height is ignored in
    // the match: an item at x 4.3 belongs to a pickable at x 4, one at 4.6 does not. A pickable
    // that finds no object keeps an empty entry, which ApplyItems skips.
    for (const Ref<SceneObject>& item : objects_.pickables) {
        SceneObject* o = item.Get();
        if (!o) continue;
        Vector3 p = o->transform().position();
        for (std::size_t i = 0; i < stage_.pickables.size(); ++i)
            if (std::fabs(p.x - stage_.pickables[i].x) < 0.5 && std::fabs(p.z - stage_.pickables[i].z) < 0.5)
                items_[i] = o;
    }
}

// The index must be a valid one, so callers test for -1 first. The result is null when the cell
// has no object.
SceneObject* StageRestorer::BlockObject(int block) {
    const rules::Block& b = stage_.blocks[static_cast<std::size_t>(block)];
    auto it = objects_.cells.find({b.column, b.row});
    return it == objects_.cells.end() ? nullptr : it->second.Get();
}

// A turner, even of one cell, is found by its letter as a holder; a mover of one cell is that
// cell's own object.
SceneObject* StageRestorer::PieceObject(int piece) {
    const rules::Piece& p = stage_.pieces[static_cast<std::size_t>(piece)];
    if (HasHolder(p)) {
        auto it = objects_.holders.find(p.letter);
        return it == objects_.holders.end() ? nullptr : it->second.Get();
    }
    return p.blocks.empty() ? nullptr : BlockObject(p.blocks.front());
}

// The order matters: blocks come first because pieces and the hero look up cells that may just
// have been rebuilt, and the hero last because it is parented to a piece that must already stand
// in its restored place.
void StageRestorer::Apply(const rules::StageState& s) {
    ApplyBlocks(s);
    for (std::size_t i = 0; i < stage_.pieces.size(); ++i) ApplyPiece(static_cast<int>(i), s);
    ApplyItems(s);
    ApplyHero(s);
}

void StageRestorer::ApplyBlocks(const rules::StageState& s) {
    for (std::size_t i = 0; i < stage_.blocks.size(); ++i) {
        const rules::Block& b = stage_.blocks[i];
        SceneObject* o = BlockObject(static_cast<int>(i));
        if (b.kind == rules::Block::Kind::Break && !s.flags[static_cast<std::size_t>(b.flag)]) {
            auto* block = o ? o->GetComponent<EventBlockBreak>() : nullptr;
            if (block && !block->broken()) continue;
            // A crumbled block is on its way out of the scene: a new one takes its place.
            if (o) Object::Destroy(o);
            // Stored under the same key, so later BlockObject calls find the new block and not the
            // destroyed one.
            if (rebuildCell_) objects_.cells[{b.column, b.row}] = rebuildCell_(b.column, b.row);
        } else if (b.kind == rules::Block::Kind::Warp && o) {
            if (auto* warp = o->GetComponent<EventBlockWarp>()) warp->used = s.flags[static_cast<std::size_t>(b.flag)] != 0;
        }
    }
    if (SceneObject* swappers = objects_.swappers.Get()) {
        if (auto* c = swappers->GetComponent<SwapperBlockController>()) {
            c->activeColor = s.redSolid ? SwapGroup::Red : SwapGroup::Blue;
            c->SetGroups();
        }
        if (auto* countdown = swappers->GetComponent<SyncEventCountdown>()) countdown->count = s.swapCount;
    }
}

void StageRestorer::ApplyPiece(int index, const rules::StageState& s) {
    const rules::Piece& piece = stage_.pieces[static_cast<std::size_t>(index)];
    const rules::PieceState& ps = s.pieces[static_cast<std::size_t>(index)];
    SceneObject* o = PieceObject(index);
    if (!o) return;
    // A tween still running would go on moving the piece away from the place set below.
    Tweens::CancelAllOf(o->transform());
    if (auto* countdown = o->GetComponent<LateEventCountdown>()) countdown->count = ps.count;
    Ref<UnitMovement> rider = ps.rider ? &hero_ : nullptr;
    switch (piece.type) {
        case rules::Piece::Type::Mover:
            // With three pattern positions, 0 to 2 are taken; a 3 would leave the mover untouched.
            if (auto* m = o->GetComponent<DispatchableEventMover>(); m && ps.position < static_cast<int>(m->patternPositions.size())) {
                m->currentPosition = ps.position;
                m->step = ps.step;
                m->unitOnTop = rider;
                o->transform().SetPosition(m->patternPositions[static_cast<std::size_t>(ps.position)]);
                m->UpdatePreviewIcons();
            }
            break;
        case rules::Piece::Type::Barrier:
            if (auto* b = o->GetComponent<DispatchableEventBarrier>()) {
                b->activated = ps.up;
                b->unitOnTop = rider;
                // Centre is asked with the state, so the place fits that state rather than the
                // stage's start. The front block exists: PieceObject returns null for a barrier
                // without blocks.
                o->transform().SetPosition(ToVector(rules::StageGeometry(stage_, s).Centre(piece.blocks.front())));
            }
            break;
        case rules::Piece::Type::Turner:
            // Set outright, not added to the present turn: quarter 3 is 270 degrees. The cells
            // turn along as the holder's children.
            o->transform().SetRotation(Quaternion::Euler(0, 90.0f * ps.quarter, 0));
            break;
        case rules::Piece::Type::Switch:
            if (auto* sw = o->GetComponent<LateEventSwitch>()) sw->active = ps.active;
            break;
    }
}

void StageRestorer::ApplyItems(const rules::StageState& s) {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (SceneObject* item = items_[i].Get()) item->SetActive(!s.picked[i]);
    if (CollectableManager* cm = CollectableManager::instance.Get()) cm->RestoreCount(s.Picked());
    if (!s.doorsOpen)
        for (OpenDoor* door : Object::FindObjectsOfType<OpenDoor>()) door->CloseShield();
}

void StageRestorer::ApplyHero(const rules::StageState& s) {
    Transform& t = hero_.transform();
    Tweens::CancelAllOf(t);
    hero_.StopAllRoutines();
    // The counts belong to no single routine, so stopping the hero's does not clear them; left
    // over, they would carry the abandoned turn into the next one.
    TurnSequencer::sequenceCount = 0;
    TurnSequencer::movementCount = 0;
    TurnSequencer::lateEventCount = 0;
    SceneObject* parent = s.parent >= 0 ? PieceObject(s.parent) : nullptr;
    t.SetParent(parent ? &parent->transform() : nullptr, true);
    // Written after the parent is set, so that these values are the ones that stay. The height
    // comes from the stage's start level, two units a level: level 1 gives y 2.
    t.SetPosition({static_cast<float>(s.HeroX()), static_cast<float>(stage_.startLevel * 2.0), static_cast<float>(s.HeroZ())});
    t.SetRotation(Quaternion::Euler(0, 90.0f * static_cast<int>(s.facing), 0));
    t.SetLocalScale({1, 1, 1});
    // Cast by number, so both Direction enums must keep the same order; the medal's cast to Rank
    // below relies on the same.
    hero_.facingDirection = static_cast<Direction>(static_cast<int>(s.facing));
    SceneObject* current = s.current >= 0 ? BlockObject(s.current) : nullptr;
    IEventBlock* block = current ? current->GetComponent<IEventBlock>() : nullptr;
    hero_.currentSpecialBlock = block;
    // Both get the same block, so neither still refers to one from the undone move, which
    // ApplyBlocks may have destroyed.
    hero_.previousSpecialBlock = block;
    if (UnitResources* r = hero_.resources) {
        r->steps = s.steps;
        r->jumps = s.jumps;
        r->SetDisplay();
    }
    if (RankingManager* rm = RankingManager::instance.Get()) rm->RestoreRank(static_cast<Rank>(static_cast<int>(s.medal)));
    // Last, once everything is in place. Undo refuses a hero in play who is not idle, so several
    // moves can be taken back in a row only because of this.
    hero_.SetIdleState();
}

}  // namespace pobbin
