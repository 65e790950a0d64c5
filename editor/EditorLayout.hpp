#pragma once
#include <vector>

#include "platform/Component.hpp"
#include "platform/Ref.hpp"

namespace pobbin {

class CanvasScaler;
class SceneObject;

// Lays the editor's palette out for the screen it is on: two rows of eight along the bottom of a
// wide screen, four rows of four on a tall one, where the canvas is also let grow narrower so the
// labels stay large enough to read, and the proof's lines go under the title. Done again whenever
// the screen turns.
class EditorLayout : public Component {
public:
    Ref<CanvasScaler> scaler;
    Ref<SceneObject> palette;               // the bar the buttons sit in
    std::vector<Ref<SceneObject>> buttons;  // in palette order
    Ref<SceneObject> message;               // the line above the palette
    // The proof, grade and medal lines: beside the title on a wide screen, under it on a tall one.
    std::vector<Ref<SceneObject>> proofLines;
    Ref<SceneObject> settings;  // the row of the piece's settings, over the message line

    static constexpr float WIDE_CANVAS = 1280;
    static constexpr float TALL_CANVAS = 900;

    void Update() override;
    void Apply(bool tall);

private:
    int laidOut_ = -1;  // 0 wide, 1 tall
};

}  // namespace pobbin
