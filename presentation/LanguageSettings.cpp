/*
 * Picks the language to show from the kept choice and, failing that, from the environment's
 * variables. Choose stores a code and then calls Apply, which reads the preference back, resolves
 * it and hands the result to Translations. The environment comes in as a function, so the
 * resolving itself doesn't depend on the real process.
 */
#include "presentation/LanguageSettings.hpp"

#include <algorithm>
#include <cstdlib>

#include "platform/Preferences.hpp"
#include "platform/Translations.hpp"

namespace pobbin {

namespace {
// "de_DE.UTF-8@euro" names German; "C" and "POSIX" name no language.
std::string_view LanguageOf(std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
}

const char* SystemEnvironment(const char* name) { return std::getenv(name); }
}  // namespace

bool LanguageSettings::Ships(std::string_view code) {
    return std::any_of(LANGUAGES.begin(), LANGUAGES.end(), [code](const Language& l) { return code == l.code; });
}

std::string LanguageSettings::Saved() { return Preferences::GetString(LANGUAGE_KEY, ""); }

void LanguageSettings::SetSaved(std::string_view code) {
    // With the key gone, Saved reads back empty, which Resolve takes as the system's language.
    if (code.empty()) Preferences::DeleteKey(LANGUAGE_KEY);
    else Preferences::SetString(LANGUAGE_KEY, code);
}

std::string LanguageSettings::SystemLanguage(const Environment& environment) {
    // LANGUAGE lists languages in order of preference ("fr:de"); the locale names one.
    if (const char* list = environment("LANGUAGE")) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::string_view entry = rest.substr(0, rest.find(':'));
            if (Ships(LanguageOf(entry))) return std::string(LanguageOf(entry));
            // Skips the entry and its colon; the last entry has no colon, so the size caps the
            // step. "it:fr" leaves "fr", then nothing.
            rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        // A variable set to an empty string counts as unset.
        if (!value || !*value) continue;
        const std::string_view language = LanguageOf(value);
        // LC_ALL naming Italian gives English even when LANG names German.
        return Ships(language) ? std::string(language) : "en";  // the first locale set is the one in force
    }
    return "en";
}

std::string LanguageSettings::Resolve(std::string_view saved, const Environment& environment) {
    return Ships(saved) ? std::string(saved) : SystemLanguage(environment);
}

std::string LanguageSettings::Next(std::string_view saved) {
    // Empty and unknown codes both go to "en"; "es", the last, gives empty again.
    if (!Ships(saved)) return LANGUAGES.front().code;
    for (std::size_t i = 0; i + 1 < LANGUAGES.size(); ++i)
        if (saved == LANGUAGES[i].code) return LANGUAGES[i + 1].code;
    return "";  // after the last, back to the system's
}

std::string LanguageSettings::NameOf(std::string_view code) {
    for (const Language& l : LANGUAGES)
        if (code == l.code) return l.name;
    return std::string(code);
}

void LanguageSettings::Apply(Translations& translations) { translations.Use(Resolve(Saved(), SystemEnvironment)); }

void LanguageSettings::Choose(std::string_view code, Translations& translations) {
    SetSaved(code);
    Apply(translations);
}

}  // namespace pobbin
