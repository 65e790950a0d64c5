#pragma once
#include <string>

namespace pobbin {

// The run's scene transition (its stripes over everything) and the "Loader" scene.
class LoaderScene {
public:
    // The transition object, unless the run has one already (it stays for the whole run).
    static void BuildTransition();
    // The loading screen: the game's name, a bar, and the load of nextScene (empty: the scene after
    // this one in build order). It brings the transition with it.
    static void Build(const std::string& nextScene = "");
};

}  // namespace pobbin
