#pragma once

namespace pobbin {

class EditorView;
class SceneObject;

// The editor's buttons and labels, laid out for a wide screen (actions beside the grid, the palette
// in two rows along the bottom) or an upright one (scaled by the width as the upright HUD is, so the
// labels keep the art direction's size: the palette in four rows of four, the settings, the medal
// shares and the grid's size in rows over it, the proof under the title). Built again when the
// screen turns.
class EditorCanvas {
public:
    static SceneObject* Build(EditorView& view, bool tall);
};

}  // namespace pobbin
