#pragma once
#include "editor/EditorSession.hpp"
#include "platform/Component.hpp"

namespace pobbin {

// Keeps the editor's session on an object that survives scene changes, so leaving the editor for a
// test play and coming back finds the stage, the cursor and the piece in hand as they were. The
// first editor scene of the run makes it.
class EditorSessionHolder : public Component {
public:
    EditorSession session;
};

}  // namespace pobbin
