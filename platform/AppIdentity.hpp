#pragma once

namespace pobbin {

// The game's desktop id: its desktop entry is APP_ID.desktop, its window's class is APP_ID (the entry's
// StartupWMClass), and its notifications name it, so a dock shows one icon for all three.
inline constexpr const char* APP_ID = "org.pobbin.Pobbin";

}  // namespace pobbin
