#pragma once
#include <filesystem>
#include <string>

#include "editor/EditorPlatform.hpp"

namespace pobbin {

struct CommandLine;
class DailyStage;

// Registers every scene of the game in build order: "Loader" first, then one stage scene for every
// stage of the catalogue that has a stage file. Every stage file is read and checked here, so the
// game never starts on a broken stage: false, with error naming the file, line and fault. With the
// run's daily stage the menu leads to it and its scene is registered too.
// `editor` is the build's own clipboard and compression for the stage editor, when it has them.
bool RegisterGameScenes(std::string& error, DailyStage* daily = nullptr, EditorPlatform editor = {});

// Registers the spreadsheet builder's scene (last in build order) to read the sheet file; an empty
// path reads its default sheet.
void RegisterSheetScene(const std::filesystem::path& sheet);

// The scene of stage "W-S" (world W, stage S, both from 1), or "" when the catalogue has none.
// Moves the catalogue's cursor there.
std::string StageSceneName(const std::string& worldDashStage);

// The registered scenes for a message: each by name, the catalogue's stage scenes as one range.
std::string SceneNamesText();

// The build index a run starts at: a sub-command's own scene (or --scene), else the --stage one,
// else the first. A stage the catalogue lacks is warned about and starts at the first.
int StartSceneIndex(const CommandLine& commandLine);

}  // namespace pobbin
