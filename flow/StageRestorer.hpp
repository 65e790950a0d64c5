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
// crumbled block, item and door. It finds the scene's objects by the names the stage builder gives them.
class StageRestorer {
public:
    using CellMaker = std::function<SceneObject*(int column, int row)>;
    StageRestorer(const rules::RulesStage& stage, UnitMovement& hero, CellMaker rebuildCell);

    void Apply(const rules::StageState& state);

private:
    void FindObjects();
    SceneObject* BlockObject(int block);
    SceneObject* PieceObject(int piece);
    void ApplyHero(const rules::StageState& s);
    void ApplyPiece(int index, const rules::StageState& s);
    void ApplyBlocks(const rules::StageState& s);
    void ApplyItems(const rules::StageState& s);

    const rules::RulesStage& stage_;
    UnitMovement& hero_;
    CellMaker rebuildCell_;
    std::map<std::pair<int, int>, SceneObject*> cells_;
    std::map<char, SceneObject*> holders_;
    std::vector<Ref<SceneObject>> items_;  // per item of the rules
};

}  // namespace pobbin
