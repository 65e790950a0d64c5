#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "mechanics/EventBlockWarp.hpp"
#include "platform/Color.hpp"
#include "stages/StageDescription.hpp"

namespace pobbin {

class SceneObject;

// Builds the turn-driven pieces of a stage file: movers, barriers, turners, switches, the swapper
// groups and the warp pairs. Platforms come from the stage builder through `platform`.
class StagePieces {
public:
    using PlatformMaker = std::function<SceneObject*(int column, int row, int level)>;

    StagePieces(const StageDescription& stage, PlatformMaker platform) : stage_(stage), platform_(std::move(platform)) {}
    void Build();

    // Cells of the grid that pair up or group once every cell is built.
    void AddWarp(SceneObject& block, char colour);
    void AddSwapper(SceneObject& block, char colour);
    // The colours of the warp pairs built, in the order of WarpGroup.
    std::vector<WarpGroup> WarpPairs() const;
    // The holders of the pieces of several cells, by letter, and the swappers' group (or none).
    const std::map<char, SceneObject*>& holders() const { return holders_; }
    SceneObject* swapperGroup() const { return swapperGroup_; }
    // Each piece's object, by letter (the rules number the pieces in this order).
    const std::map<char, SceneObject*>& built() const { return built_; }

private:
    SceneObject* BuildPiece(const StageDescription::Piece& piece);
    SceneObject* BuildMover(const StageDescription::Piece& piece);
    SceneObject* BuildBarrier(const StageDescription::Piece& piece);
    SceneObject* BuildTurner(const StageDescription::Piece& piece);
    SceneObject* BuildSwitch(const StageDescription::Piece& piece);
    SceneObject* Holder(const StageDescription::Piece& piece, const Vector3& at);
    SceneObject* SingleCell(const StageDescription::Piece& piece, Color colour, const std::string& look);
    SceneObject* Painted(const StageDescription::Piece& piece, Color colour, const std::string& look);
    void AddCountdown(SceneObject& object, const StageDescription::Piece& piece);
    void FinishWarps();
    void FinishSwappers();
    void FinishSwitches();

    const StageDescription& stage_;
    PlatformMaker platform_;
    std::map<char, SceneObject*> built_;
    std::map<char, std::vector<SceneObject*>> warps_;
    std::vector<SceneObject*> swappers_;
    std::map<char, SceneObject*> holders_;
    SceneObject* swapperGroup_ = nullptr;
};

}  // namespace pobbin
