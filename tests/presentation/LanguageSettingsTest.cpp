/*
 * Checks how the game chooses its language: from the environment variables gettext uses, or from a
 * choice kept in the preferences, which takes precedence. The environment is passed in as a
 * function, so the tests never touch the real one. An empty choice stands for following the
 * system.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backends/headless/Harness.hpp"
#include "platform/Preferences.hpp"
#include "presentation/LanguageSettings.hpp"

using namespace pobbin;

namespace {

LanguageSettings::Environment Env(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

TEST(LanguageSettingsTest, TheSystemLanguageIsReadAsGettextReadsIt) {
    const struct {
        std::map<std::string, std::string> env;
        const char* language;
    } cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "fr_CA.UTF-8@euro"}}, "fr"},
        {{{"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, "es"},
        {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "fr"},
        {{{"LANGUAGE", "es"}, {"LANG", "de_DE.UTF-8"}}, "es"},
        {{{"LANGUAGE", "pt_BR:fr:de"}}, "fr"},  // the first the game ships
        {{{"LANGUAGE", "pt"}, {"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "pt_PT.UTF-8"}}, "en"},
        {{{"LC_ALL", ""}, {"LANG", "es_MX"}}, "es"},
    };
    // LANGUAGE is tried first and may list several languages, then LC_ALL, LC_MESSAGES and LANG.
    // Territory, encoding and modifier are cut off, so "fr_CA.UTF-8@euro" becomes "fr". A language
    // the game lacks ends in "en".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(LanguageSettings::SystemLanguage(Env(c.env)), c.language);
    }
}

TEST(LanguageSettingsTest, AKeptChoiceWinsAndTheOptionCyclesBackToTheSystem) {
    Harness h;
    const auto german = Env({{"LANG", "de_DE.UTF-8"}});
    EXPECT_EQ(LanguageSettings::Resolve(LanguageSettings::Saved(), german), "de");  // nothing kept: the system's
    LanguageSettings::SetSaved("es");
    EXPECT_EQ(LanguageSettings::Saved(), "es");
    EXPECT_EQ(LanguageSettings::Resolve(LanguageSettings::Saved(), german), "es");
    EXPECT_EQ(LanguageSettings::Resolve("../../etc", german), "de");  // a hand-edited value is not a language
    std::string choice;
    std::vector<std::string> seen;
    // Starts from the empty choice and feeds each result back in, so five steps go through the
    // four languages and return to the system's.
    for (int i = 0; i < 5; ++i) seen.push_back(choice = LanguageSettings::Next(choice));
    EXPECT_EQ(seen, (std::vector<std::string>{"en", "de", "fr", "es", ""}));
    LanguageSettings::SetSaved("");
    // Saving the empty choice removes the key instead of storing an empty value.
    EXPECT_FALSE(Preferences::HasKey(LanguageSettings::LANGUAGE_KEY));
    EXPECT_EQ(LanguageSettings::NameOf("fr"), "Français");
}

}  // namespace
