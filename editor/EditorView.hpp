#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorSession.hpp"
#include "editor/LiveProof.hpp"
#include "editor/StageCodeJob.hpp"
#include "platform/IClipboard.hpp"
#include "platform/IDeflater.hpp"
#include "platform/Component.hpp"
#include "platform/Ref.hpp"
#include "platform/Touch.hpp"

namespace pobbin {

class SceneObject;
class Text;

// The editor on screen: draws the session's stage as blocks, moves the cursor, paints and erases
// with keys, the pad, the mouse and touch, and keeps the live proof of the stage as it stands. What
// leaves the scene (a test play, the menu) and what reaches the player's folder are wired in.
class EditorView : public Component {
public:
    EditorSession* session = nullptr;
    Ref<SceneObject> grid;     // the blocks are rebuilt under it after every edit
    Ref<Text> proofLabel;      // "solvable in 7 moves"
    Ref<Text> gradeLabel;      // states, optimum, score
    Ref<Text> brushLabel;      // the piece in hand
    Ref<Text> messageLabel;    // the last answer to the player
    Ref<Text> medalLabel;      // the stage's medal limits
    Ref<Text> pieceLabel;      // the settings of the piece under the cursor
    Ref<Text> silverShareLabel, bronzeShareLabel;  // the medal rule's shares: "Silver +25 %"
    std::function<void(std::shared_ptr<const StageDescription>)> testPlay;
    std::function<void()> leave;
    // Writes the stage among the player's own and answers what to tell them.
    std::function<TextMessage(EditorSession&)> save;
    // Where codes are copied to and pasted from, and how they are compressed: the build's own
    // (a browser's clipboard and streams) or those the scene made for it, kept here.
    IClipboard* clipboard = nullptr;
    IDeflater* deflater = nullptr;
    std::unique_ptr<IClipboard> ownClipboard;
    std::unique_ptr<IDeflater> ownDeflater;
    // The button the pad lands on when it goes to the on-screen buttons (Start).
    Ref<SceneObject> firstButton;

    void Start() override;
    void Update() override;

    // The actions behind the buttons and keys.
    void Paint();
    void Erase();
    void Turn();
    void Undo();
    void Redo();
    void NextPiece(int step);
    void ToggleView();
    void Resize(int columns, int rows);
    void SetMedals();
    void Save();
    void CopyCode();
    void PasteCode();
    void TestPlay();
    void MoveCursor(int columns, int rows);
    // The settings of the piece under the cursor: a mover's path is drawn with the arrows while path
    // mode is on (M), O makes it loop or go back; T and I step a countdown's every and start; X puts
    // the last turner's pivot on the cursor.
    void TogglePathMode();
    void StepPath(Direction step);
    void DropPathStep();
    void ToggleLoop();
    void StepCountdown(bool every);
    void SetPivot();
    // A mover's, barrier's, turner's or switch's time to move (D), a barrier's height (B), a turner's
    // way or the swappers' colour solid at the start (F); W on a switch picks it, W on another piece
    // then adds it to what that switch drives or takes it away.
    void StepDuration();
    void StepHeight();
    void StepWay();
    void Wire();
    // The medal rule's shares, a step of MedalRule::PERCENT_STEP at a time (F6 and F7 Silver's, F8 and
    // F9 Bronze's); kept for the next session.
    void StepShare(bool silver, int steps);
    void SilverLess() { StepShare(true, -1); }
    void SilverMore() { StepShare(true, 1); }
    void BronzeLess() { StepShare(false, -1); }
    void BronzeMore() { StepShare(false, 1); }
    void StepEvery() { StepCountdown(true); }
    void StepFirst() { StepCountdown(false); }
    bool pathMode() const { return pathMode_; }
    // The pad's Start hands it to the on-screen buttons (every control the editor has): the D-pad
    // walks them, South presses one, East or Start gives the pad back to the grid.
    void ToggleButtons();
    bool buttonsMode() const { return buttonsMode_; }
    // Paints (or with `erase` clears) the cell nearest a point of the screen, in pixels with y up:
    // what a mouse click does.
    void PaintAtScreen(float x, float y, bool erase);
    // A finger: a tap on a cell away from the cursor only moves the cursor there (and the line under
    // the title says what is on it), so a piece can be looked at without painting over it; a tap on
    // the cursor's cell paints it, and a drag started there paints every cell it crosses.
    void TouchAtScreen(const Touch& touch);

    // Frames the view, the blocks and the labels anew (after an edit, a resize, a view change).
    void Refresh();
    void ShowLabels();
    // The buttons and labels were made anew for a turned screen: the labels are written again and
    // the grid framed for the screen's new shape.
    void LaidOut();
    const std::optional<LiveProof::Answer>& lastProof() const { return proof_; }
    LiveProof& proof() { return live_; }

private:
    void ReadKeys();
    void ReadPathKeys();
    const StageDescription::Piece* PieceUnderCursor() const;
    TextMessage PieceText() const;
    void ReadPad();
    void ReadButtonsMode();
    void ReadPointer();
    // The cell drawn nearest a point of the screen, if the point is on the grid at all.
    std::optional<std::pair<int, int>> CellAtScreen(float x, float y) const;
    void Said(const TextMessage& refusal, const TextMessage& done);
    void Edited(const TextMessage& refusal, const TextMessage& done = {});
    void BuildBlocks();
    void BuildCell(int column, int row);
    void PlaceCursor();
    void FrameCamera();
    void PollProof();
    void PollCodes();

    // One object a cell, and the code it was built from: an edit rebuilds only the cells it changed,
    // so a software renderer redraws only that part of the screen.
    std::vector<Ref<SceneObject>> cells_;
    std::vector<std::string> codes_;
    int builtColumns_ = 0;
    Ref<SceneObject> cursor_;
    std::array<int, 5> framed_{};  // the size, view and screen the camera was framed for
    bool pathMode_ = false;
    bool buttonsMode_ = false;
    int paintingFinger_ = -1;  // the finger that began on the cursor's cell and paints as it moves
    LiveProof live_;
    std::optional<StageCodeJob> codeJob_;
    std::optional<LiveProof::Answer> proof_;
    std::string proofFault_;  // why the stage cannot be proven as it stands
};

}  // namespace pobbin
