#pragma once

namespace pobbin {

// The "Results" scene: the ending the player reached (every stage played, every stage with a
// medal, every stage gold), with buttons back to the menu and to rate the game.
class EndingScene {
public:
    static void Build();
};

}  // namespace pobbin
