#pragma once

namespace pobbin {

class IClipboard;
class IDeflater;

// What the build offers the editor beyond the game's own: the system's clipboard and its way to
// compress. Either may be missing (the desktop game has no clipboard wiring and compresses with
// zlib itself); the editor then writes codes to a file and uses zlib.
struct EditorPlatform {
    IClipboard* clipboard = nullptr;
    IDeflater* deflater = nullptr;
};

}  // namespace pobbin
