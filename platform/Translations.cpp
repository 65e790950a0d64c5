/*
 * Loads the catalogue of a chosen language and answers text lookups from it. Use drops the old
 * catalogue before trying the new one and sets language_ only after a successful load, so a failed
 * switch reports English. TranslateText searches the loaded catalogue and has Format put numbers
 * back into a translated sentence. For a language other than English, the folder must be set
 * before Use or Has, as both build their paths from it.
 */
#include "platform/Translations.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Log.hpp"

namespace pobbin {

namespace {
// A catalogue is a few tens of kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t MAX_CATALOG_BYTES = 8u << 20;

bool IsEnglish(std::string_view language) { return language.empty() || language == "en"; }

// A language is a folder name ("de", "pt_BR", "sr@latin"); anything else (a kept preference edited
// by hand) never reaches the file system.
bool IsLanguageName(std::string_view language) {
    // Dots and slashes fail the test below, so a name like "../x" cannot lead out of the folder;
    // digits and hyphens fail too, so "pt-BR" is refused where "pt_BR" passes.
    if (language.size() > 16) return false;
    for (char c : language)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '@')) return false;
    return true;
}
}  // namespace

std::filesystem::path Translations::CatalogPath(std::string_view language) const {
    return folder_ / std::string(language) / "LC_MESSAGES" / (std::string(DOMAIN) + ".mo");
}

bool Translations::Has(std::string_view language) const {
    std::error_code ec;
    // The name is checked before a path is built from it, and ec turns a file system error into
    // false instead of an exception. Only presence is tested: Use can still reject the file.
    return IsEnglish(language) || (!folder_.empty() && IsLanguageName(language) && std::filesystem::is_regular_file(CatalogPath(language), ec));
}

bool Translations::Use(std::string_view language) {
    catalog_ = MessageCatalog();
    language_ = "en";
    if (IsEnglish(language)) return true;
    const std::filesystem::path path = CatalogPath(IsLanguageName(language) ? language : "");
    std::error_code ec;
    // On failure this returns the largest uintmax_t, so ec has to be tested before the size.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    std::string error;
    if (!IsLanguageName(language)) {
        error = "it is not a language name";
    } else if (ec) {
        error = "there is no catalogue " + path.string();
    } else if (size > MAX_CATALOG_BYTES) {
        error = path.string() + " is too large to be a catalogue";
    } else {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (in.bad()) {
            error = path.string() + " could not be read";
        } else if (!catalog_.Load(bytes, error)) {
            error = path.string() + ": " + error;
        } else {
            if (!error.empty()) Log::Warning("language", path.string() + ": " + error);  // read, with a caveat
            language_ = std::string(language);
            return true;
        }
    }
    Log::Warning("language", "the language '" + std::string(language) + "' is shown in English: " + error);
    return false;
}

std::string Translations::TranslateText(std::string_view text) const {
    // The text as written goes first, so an entry with literal digits wins over its numbered
    // pattern.
    if (const std::string* found = catalog_.Find(text)) return *found;
    if (catalog_.empty()) return std::string(text);
    std::string sentence;
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            sentence += text[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        // Each run of digits is one number, kept as text: "1.05" becomes "{0}.{1}" with "1" and
        // "05", so leading zeros survive.
        sentence += "{" + std::to_string(numbers.size()) + "}";
        numbers.emplace_back(text.substr(start, i - start));
    }
    if (numbers.empty() || numbers.size() > 9) return std::string(text);
    const std::string* found = catalog_.Find(sentence);
    return found ? Format(*found, numbers) : std::string(text);
}

std::string Translations::Format(std::string_view pattern, const std::vector<std::string>& pieces) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            const std::string_view inside = close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
            std::size_t index = 0;
            // At most two digits count as an index: "{12}" gives 1 * 10 + 2 = 12. Other braces are
            // copied as they stand, and the scan resumes at the next character, so "{{0}" still
            // fills its inner "{0}".
            bool number = !inside.empty() && inside.size() <= 2;
            for (char c : inside) {
                number = number && c >= '0' && c <= '9';
                if (number) index = index * 10 + static_cast<std::size_t>(c - '0');
            }
            if (number && index < pieces.size()) {
                out += pieces[index];
                // The loop's ++i then steps past the brace; inserted pieces are not scanned again.
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace pobbin
