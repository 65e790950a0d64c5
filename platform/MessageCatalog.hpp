#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PluralRule.hpp"

namespace pobbin {

// One language's translations, read from a compiled message catalogue (the .mo files msgfmt
// writes). A message it lacks is shown as written, so a partial catalogue never hides text.
class MessageCatalog {
public:
    // Reads the catalogue's bytes; false with `error` saying why when they are not one (the
    // catalogue is then empty). Entries marked fuzzy never reach a .mo file, so all are taken.
    bool Load(std::string_view bytes, std::string& error);
    bool empty() const { return messages_.empty(); }
    std::size_t size() const { return messages_.size(); }

    // The translation of `id`, or `id` itself.
    std::string_view Translate(std::string_view id) const;
    // The translation of `id`, or null when the catalogue has none.
    const std::string* Find(std::string_view id) const;
    // The form of a counted message for n; English's rule (one, else many) when untranslated.
    std::string_view TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Keyed by the message (the singular of a counted one); the forms in the catalogue's order.
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> messages_;
    PluralRule plural_;
};

}  // namespace pobbin
