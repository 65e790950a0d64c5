/*
 * Checks translation from the bottom up: the plural rule that maps a count to a form, the
 * catalogue that reads gettext bytes, and the translator that picks a catalogue by language from a
 * folder. One builder makes the bytes for the catalogue tests and the files for the translator
 * tests. The rule running through them is that bad or absent data gives the English text back. The
 * final test reads the catalogues made by the build instead and is skipped when they are absent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/MessageCatalog.hpp"
#include "platform/PluralRule.hpp"
#include "platform/Translations.hpp"

using namespace pobbin;
using namespace std::string_literals;

namespace {

// A compiled catalogue as msgfmt lays one out: header, then the two string tables, then the strings.
std::string MoBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out;
    auto word = [&out](std::uint32_t v) {
        // Writes the low byte first, so the file is little-endian on any host: 28 becomes 1C 00 00
        // 00.
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto n = static_cast<std::uint32_t>(entries.size());
    // The header is seven words, 28 bytes, and a table takes 8 bytes per entry for a length and an
    // offset. With one entry the tables start at 28 and 36, and the strings at 44.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    word(0x950412de);
    word(0);
    word(n);
    word(originals);
    word(translations);
    word(0);
    word(0);
    std::string strings;
    // The first pass writes the ids and the second the translations, while `at` runs on through
    // both. For Play and Jouer the offsets are 44 and 49. A length leaves out the closing NUL but
    // counts one inside the text, which is how two plural forms fit in one entry.
    for (int table = 0; table < 2; ++table)
        for (const auto& [id, text] : entries) {
            const std::string& s = table == 0 ? id : text;
            word(static_cast<std::uint32_t>(s.size()));
            word(at);
            strings += s;
            strings += '\0';
            at += static_cast<std::uint32_t>(s.size()) + 1;
        }
    return out + strings;
}

// The Plural-Forms line gives the catalogue its rule. Under n > 1 a count of 0 takes form 0, where
// English would take form 1.
const std::pair<std::string, std::string> FRENCH_HEADER{"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n > 1);\n"};

TEST(PluralRuleTest, PicksTheFormEachLanguageUses) {
    struct Case {
        const char* rule;
        std::vector<std::pair<unsigned long, unsigned long>> forms;  // n, form
    };
    // A comparison yields 0 or 1 and serves directly as the form. In the three-form rule 13 ends
    // in 3, but 13 % 100 is neither below 10 nor at least 20, so it takes form 2; 22 passes both
    // tests and takes form 1.
    const Case cases[] = {
        {"(n != 1)", {{0, 1}, {1, 0}, {2, 1}}},
        {"(n > 1)", {{0, 0}, {1, 0}, {2, 1}}},
        {"0", {{0, 0}, {7, 0}}},
        // Three forms, with precedence, ternaries and modulo as the Slavic languages write them.
        {"(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)", {{1, 0}, {3, 1}, {13, 2}, {22, 1}, {25, 2}}},
        {"n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2", {{1, 0}, {11, 1}, {21, 0}, {0, 2}}},
        {"!(n <= 1)", {{0, 0}, {1, 0}, {5, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        PluralRule rule;
        ASSERT_TRUE(rule.Parse(c.rule));
        for (const auto& [n, form] : c.forms) EXPECT_EQ(rule.FormFor(n), form) << "n = " << n;
    }
}

TEST(PluralRuleTest, AnUnreadableRuleKeepsTheEnglishOne) {
    // A good beginning is not enough: text left over after a complete expression fails as well. A
    // failed parse leaves n != 1 in force, so 1 takes form 0 and 2 takes form 1.
    for (const char* bad : {"", "n !=", "(n > 1", "n ? 1", "m != 1", "n != 1 garbage", "n % 0 == "}) {
        SCOPED_TRACE(bad);
        PluralRule rule;
        EXPECT_FALSE(rule.Parse(bad));
        EXPECT_EQ(rule.FormFor(1), 0u);
        EXPECT_EQ(rule.FormFor(2), 1u);
    }
    // The rule is well formed, so parsing accepts it and the zero divisor only matters when a form
    // is asked for. Integer modulo by zero is undefined in C++, so evaluation has to catch it.
    PluralRule byZero;
    ASSERT_TRUE(byZero.Parse("n % 0"));
    EXPECT_EQ(byZero.FormFor(5), 0u);  // no crash: the first form
}

TEST(MessageCatalogTest, ReadsMessagesAndCountedForms) {
    MessageCatalog catalog;
    std::string error;
    // The s suffix keeps the whole literal. Built from a plain char pointer, the string would stop
    // at the embedded NUL and lose the plural form.
    ASSERT_TRUE(catalog.Load(MoBytes({FRENCH_HEADER, {"Play", "Jouer"}, {"Collect {0} more medal", "Encore {0} médaille\0Encore {0} médailles"s}}), error))
        << error;
    EXPECT_EQ(catalog.Translate("Play"), "Jouer");
    EXPECT_EQ(catalog.Translate("Quit"), "Quit");  // missing: as written
    // French puts 0 with the singular; English would not.
    EXPECT_EQ(catalog.TranslatePlural("Collect {0} more medal", "Collect {0} more medals", 0), "Encore {0} médaille");
    EXPECT_EQ(catalog.TranslatePlural("Collect {0} more medal", "Collect {0} more medals", 2), "Encore {0} médailles");
    // With no entry in the catalogue, the choice falls between the two English texts passed in.
    EXPECT_EQ(catalog.TranslatePlural("A day", "Days", 3), "Days");
}

TEST(MessageCatalogTest, RefusesWhatIsNoCatalogueWithoutReadingOutsideIt) {
    std::string good = MoBytes({{"Play", "Jouer"}});
    std::string wrongMagic = good;
    wrongMagic[0] = 'X';
    std::string pastTheEnd = good;
    // Skips the header, the one id entry and the translation's length to reach the top byte of its
    // offset, turning 49 into 0x7F000031.
    pastTheEnd[28 + 8 + 4 + 3] = static_cast<char>(0x7F);  // the translation's offset far past the file
    std::string hugeCount = good;
    // The top byte of the count turns 1 into 0x7F000001. At 8 bytes per entry the table size no
    // longer fits in 32 bits, so a bounds check must not wrap.
    hugeCount[8 + 3] = static_cast<char>(0x7F);
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""}, {"short", good.substr(0, 20)}, {"magic", wrongMagic}, {"offset", pastTheEnd},
        {"count", hugeCount}, {"cut", good.substr(0, good.size() - 3)}};
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        MessageCatalog catalog;
        std::string error;
        EXPECT_FALSE(catalog.Load(bytes, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(catalog.empty());
        // A refused catalogue stays usable: lookups return the text as written.
        EXPECT_EQ(catalog.Translate("Play"), "Play");
    }
}

class TranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("pobbin-translations-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "fr" / "LC_MESSAGES");
        std::ofstream(folder_ / "fr" / "LC_MESSAGES" / "pobbin.mo", std::ios::binary)
            << MoBytes({FRENCH_HEADER, {"World {0} disc", "Disque du monde {0}"}, {"Stage {0} - {1}", "Niveau {0} - {1}"}, {"Play", "Jouer"}});
        std::filesystem::create_directories(folder_ / "xx" / "LC_MESSAGES");
        // A language whose file exists but cannot be read, as opposed to "de" below, which has no
        // file here.
        std::ofstream(folder_ / "xx" / "LC_MESSAGES" / "pobbin.mo") << "not a catalogue";
        translations_.SetFolder(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    Translations translations_;
};

TEST_F(TranslationsTest, SwitchesLanguageAndFallsBackToEnglish) {
    EXPECT_TRUE(translations_.Use("fr"));
    EXPECT_EQ(translations_.language(), "fr");
    EXPECT_EQ(translations_.TranslateText("Play"), "Jouer");
    // "fr/../fr" resolves to the real French file, so it has to be refused for its name, not for a
    // missing file. A refused language goes to English and does not keep the French that was in
    // use.
    for (const char* language : {"xx", "de", "../fr", "fr/../fr", ""}) {
        SCOPED_TRACE(language);
        translations_.Use(language);
        EXPECT_EQ(translations_.language(), "en");
        EXPECT_EQ(translations_.TranslateText("Play"), "Play");
    }
    EXPECT_FALSE(translations_.Use("xx"));
    EXPECT_FALSE(translations_.Use("../fr"));
    EXPECT_TRUE(translations_.Has("fr"));
    EXPECT_FALSE(translations_.Has("../fr"));
}

TEST_F(TranslationsTest, ATextWithNumbersFindsItsSentence) {
    ASSERT_TRUE(translations_.Use("fr"));
    // Numbers match the placeholders in order and are put back into the translation: 12 and 7 fill
    // {0} and {1} of the Stage sentence.
    const std::pair<const char*, const char*> cases[] = {
        {"World 3 disc", "Disque du monde 3"},
        {"Stage 12 - 7", "Niveau 12 - 7"},
        {"World 3 discs", "World 3 discs"},  // no such sentence: as written
        {"42", "42"},
    };
    for (const auto& [english, shown] : cases) EXPECT_EQ(translations_.TranslateText(english), shown);
}

// Placeholders go by index, not position, and may repeat. One without an argument, or with no
// number in it, stays visible.
TEST(TranslationsFormatTest, FillsPlaceholdersAndLeavesTheRest) {
    EXPECT_EQ(Translations::Format("{1} then {0}", {"a", "b"}), "b then a");
    EXPECT_EQ(Translations::Format("{0} and {2}", {"a"}), "a and {2}");
    EXPECT_EQ(Translations::Format("{x} {", {"a"}), "{x} {");
    EXPECT_EQ(Translations::Format("{0}{0}", {"ab"}), "abab");
}

// The shipped catalogues, as the build compiles them: each reads and translates the words of the title.
TEST(ShippedTranslationsTest, EveryLanguageReadsAndTranslates) {
    const std::filesystem::path locale = std::filesystem::path(POBBIN_BINARY_DIR) / "data" / "locale";
    if (!std::filesystem::exists(locale / "de" / "LC_MESSAGES" / "pobbin.mo")) GTEST_SKIP() << "no compiled catalogues (no msgfmt)";
    Translations translations;
    translations.SetFolder(locale);
    const std::pair<const char*, const char*> cases[] = {{"de", "Spielen"}, {"fr", "Jouer"}, {"es", "Jugar"}};
    for (const auto& [language, play] : cases) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(translations.Use(language));
        EXPECT_EQ(translations.TranslateText("Play"), play);
        // Count 2 would give exactly this English plural on a fallback, so any other text shows
        // the catalogue answered, without tying the test to its wording.
        EXPECT_NE(translations.TranslatePlural("Collect {0} more medal to unlock!", "Collect {0} more medals to unlock!", 2),
                  "Collect {0} more medals to unlock!");
    }
}

}  // namespace
