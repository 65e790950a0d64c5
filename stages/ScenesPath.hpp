#pragma once

namespace pobbin {

// The fixed scenes; stage scenes are named by the catalogue instead.
struct ScenesPath {
    static constexpr const char* Loader = "Loader";
    static constexpr const char* MainMenu = "MainMenu";
    static constexpr const char* Result = "Results";
    static constexpr const char* SkinUI = "SkinUI";
};

}  // namespace pobbin
