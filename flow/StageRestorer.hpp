#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "rules/RulesStage.hpp"
#include "platform/Ref.hpp"
#include "rules/StageState.hpp"

namespace pobbin {

class SceneObject;
class UnitMovement;

// Puts a live stage scene into a rules state at once: the hero, its counts and medal, every piece,
// crumbled block, item and door. The stage builder hands over the objects it made for the rules'
// cells and pieces, so nothing is looked up again by name.
class StageRestorer {
public:
    using CellMaker = std::function<SceneObject*(int column, int row)>;
    // What the stage builder made: each cell's block (piece cells included), each piece's holder
    // (turners, and movers of several cells), each item, and the swappers' group.
    struct Objects {
        std::map<std::pair<int, int>, Ref<SceneObject>> cells;
        std::map<char, Ref<SceneObject>> holders;
        std::vector<Ref<SceneObject>> pickables;
        Ref<SceneObject> swappers;
    };
    StageRestorer(const rules::RulesStage& stage, UnitMovement& hero, Objects objects, CellMaker rebuildCell);

    void Apply(const rules::StageState& state);
    // The object the builder made for a block of the rules (none where it has crumbled away).
    SceneObject* BlockObject(int block);

private:
    SceneObject* PieceObject(int piece);
    void ApplyHero(const rules::StageState& s);
    void ApplyPiece(int index, const rules::StageState& s);
    void ApplyBlocks(const rules::StageState& s);
    void ApplyItems(const rules::StageState& s);

    const rules::RulesStage& stage_;
    UnitMovement& hero_;
    CellMaker rebuildCell_;
    Objects objects_;
    std::vector<Ref<SceneObject>> items_;  // per item of the rules
};

}  // namespace pobbin
