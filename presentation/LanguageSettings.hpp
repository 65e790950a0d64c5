#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace pobbin {

class Translations;

// The player's language, kept as the preference "Language": a language code, or empty (the
// default) for the system's own, read from LANGUAGE, then LC_ALL, LC_MESSAGES and LANG as
// gettext reads them. A choice shows at once on every screen.
struct LanguageSettings {
    static constexpr const char* LANGUAGE_KEY = "Language";

    struct Language {
        const char* code;
        const char* name;  // in the language itself, so a player finds theirs whatever is shown
    };
    static constexpr std::array<Language, 4> LANGUAGES{{{"en", "English"}, {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"}}};

    using Environment = std::function<const char*(const char* name)>;

    // Whether `code` is one of LANGUAGES.
    static bool Ships(std::string_view code);
    // The kept choice: a code of LANGUAGES, or empty for the system's language.
    static std::string Saved();
    static void SetSaved(std::string_view code);
    // The first language of the environment that the game ships; English when none is.
    static std::string SystemLanguage(const Environment& environment);
    // The code shown for a kept choice (an unknown kept code counts as the system's).
    static std::string Resolve(std::string_view saved, const Environment& environment);
    // The choice after `saved` in the options' cycle: the system's, then each language in turn.
    static std::string Next(std::string_view saved);
    // The language's own name; an unknown code is shown as it is.
    static std::string NameOf(std::string_view code);

    // Puts the kept choice (or the system's language) in force.
    static void Apply(Translations& translations);
    // Keeps a new choice and puts it in force.
    static void Choose(std::string_view code, Translations& translations);
};

}  // namespace pobbin
