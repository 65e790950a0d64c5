/*
 * Chooses between the installed catalogues and the build tree's, then starts the translations from
 * that choice.
 */
#include "content/GameLanguage.hpp"

#include <system_error>

#include "content/GameAssets.hpp"
#include "platform/Translations.hpp"
#include "presentation/LanguageSettings.hpp"

namespace pobbin {

std::filesystem::path TranslationsFolder() {
    const std::filesystem::path installed = GameDataFolder() / "locale";
    // Passing an error code keeps the check from throwing; a folder that can't be examined counts
    // as not there.
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed;
#ifdef POBBIN_LOCALE_BUILD_DIR
    return POBBIN_LOCALE_BUILD_DIR;
#else
    return installed;
#endif
}

void StartTranslations(Translations& translations) {
    translations.SetFolder(TranslationsFolder());
    LanguageSettings::Apply(translations);
}

}  // namespace pobbin
