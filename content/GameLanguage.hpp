#pragma once
#include <filesystem>

namespace pobbin {

class Translations;

// The compiled catalogues: installed, in locale/ beside the game's data; in the build tree, in the
// build folder's generated data.
std::filesystem::path TranslationsFolder();

// Points the translations at that folder and puts the player's language in force.
void StartTranslations(Translations& translations);

}  // namespace pobbin
