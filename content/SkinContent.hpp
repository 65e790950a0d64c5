#pragma once
#include <filesystem>
#include <string>

namespace pobbin {

class ResultsPanel;
class SceneObject;
class Transform;
class WorldDataScriptableObject;

// The skins as the game ships them: the bag, its criteria and every skin's model and picture, read
// from the skins file; and the run-wide skin manager.
class SkinContent {
public:
    static constexpr const char* FILE_NAME = "skins.json";
    static constexpr const char* NEW_SKIN_EVENT = "NewSkinUnlocked";

    // Registers the bag, the selection and the model list; false with an error naming the file.
    static bool Register(const std::filesystem::path& file, const WorldDataScriptableObject& catalogue,
                         std::string& error);
    // The skin manager of the run: the first one built stays, later ones remove themselves. Skipped
    // when the skins are not registered (tests that build a bare stage).
    static void BuildManager();
    // The hero's model anchor dressed in the selected skin; false (nothing added) without skins.
    static bool DressHero(SceneObject& modelAnchor);
    // What tells of a skin unlocked at a stage's end: a notice of the results panel, taking its turn
    // in the notices' spot (a banner of its own at the screen's top without a panel).
    static void BuildAnnouncement(ResultsPanel* results = nullptr);
};

}  // namespace pobbin
