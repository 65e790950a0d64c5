#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MessageCatalog.hpp"

namespace pobbin {

// The language the player reads: the catalogue of the chosen language from the game's locale folder
// (<folder>/<language>/LC_MESSAGES/pobbin.mo). Text labels look their words up here as they are
// drawn, so a new choice shows on every screen at once. English is the text as written.
class Translations {
public:
    static constexpr const char* DOMAIN = "pobbin";

    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }
    // Switches to `language` ("de", "fr", ...). English, or a language without a readable
    // catalogue, shows the text as written; the latter is said in the log and gives false.
    bool Use(std::string_view language);
    const std::string& language() const { return language_; }
    // Whether a catalogue for `language` is in the folder (English always is).
    bool Has(std::string_view language) const;

    std::string_view Translate(std::string_view id) const { return catalog_.Translate(id); }
    // A label's text: its translation, else, where the text has numbers, the translation of its
    // sentence with "{0}", "{1}" ... for them ("World 3 disc" is "World {0} disc" with 3), so a
    // sentence the code fills with numbers reads whole in every language; else the text itself.
    std::string TranslateText(std::string_view text) const;
    std::string_view TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n) const {
        return catalog_.TranslatePlural(singular, plural, n);
    }

    // `pattern` with "{0}", "{1}", ... replaced by the pieces; an index without a piece stays as written.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& pieces);

private:
    std::filesystem::path CatalogPath(std::string_view language) const;

    std::filesystem::path folder_;
    std::string language_ = "en";
    MessageCatalog catalog_;
};

}  // namespace pobbin
