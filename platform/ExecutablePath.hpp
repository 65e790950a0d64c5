#pragma once
#include <filesystem>

namespace pobbin {

// Where the running program's file is, so an installed game can find what was installed beside it.
// Empty where the system does not say (no /proc, or a browser build).
std::filesystem::path ExecutablePath();

}  // namespace pobbin
