/*
 * Decodes a compiled .mo catalogue from a byte buffer into a map of messages and answers lookups
 * from it. Load checks the header, then walks two parallel tables of (length, offset) pairs, one
 * for the messages and one for their translations, and copies the texts so the buffer is not
 * needed afterwards. The entry with an empty id supplies the plural rule. The translating lookups
 * fall back to the caller's own text, so a returned view may point into the map or into the
 * arguments.
 */
#include "platform/MessageCatalog.hpp"

#include <cstdint>

namespace pobbin {

namespace {
constexpr std::uint32_t MAGIC = 0x950412de;
constexpr std::uint32_t MAGIC_SWAPPED = 0xde120495;

// Built by shifts, so the host's byte order does not matter. The caller makes sure that four bytes
// exist from `at`. The bytes de 12 04 95 give 0x950412de when not swapped.
std::uint32_t Word(std::string_view bytes, std::size_t at, bool swapped) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]));
        v |= byte << (swapped ? 8 * (3 - i) : 8 * i);
    }
    return v;
}

// The string a (length, offset) entry of table `table` names, or false when it lies outside the file.
bool Entry(std::string_view bytes, std::uint32_t table, std::uint32_t index, bool swapped, std::string_view& out) {
    const std::size_t at = static_cast<std::size_t>(table) + static_cast<std::size_t>(index) * 8;
    if (at + 8 > bytes.size()) return false;
    const std::size_t length = Word(bytes, at, swapped), offset = Word(bytes, at + 4, swapped);
    // Subtracting avoids an overflow in offset + length. In a 100-byte file a text at offset 90
    // may be 9 bytes long, but not 10.
    if (offset > bytes.size() || length >= bytes.size() - offset) return false;  // room for the closing zero too
    out = bytes.substr(offset, length);
    return true;
}

// Yields at least one form, even for empty text; Find relies on this when it calls front().
std::vector<std::string> SplitForms(std::string_view text) {
    std::vector<std::string> forms;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\0', start);
        forms.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return forms;
        start = end + 1;
    }
}

// The expression of the header's "Plural-Forms: nplurals=2; plural=(n != 1);" line.
std::string_view PluralExpression(std::string_view header) {
    const std::size_t line = header.find("Plural-Forms:");
    if (line == std::string_view::npos) return {};
    const std::size_t at = header.find("plural=", header.find(';', line));
    if (at == std::string_view::npos) return {};
    std::string_view rest = header.substr(at + 7);
    return rest.substr(0, rest.find_first_of(";\n"));
}
}  // namespace

bool MessageCatalog::Load(std::string_view bytes, std::string& error) {
    messages_.clear();
    plural_ = PluralRule();
    if (bytes.size() < 28) {
        error = "too short to be a message catalogue";
        return false;
    }
    const std::uint32_t magic = Word(bytes, 0, false);
    if (magic != MAGIC && magic != MAGIC_SWAPPED) {
        error = "not a message catalogue (no .mo header)";
        return false;
    }
    const bool swapped = magic == MAGIC_SWAPPED;
    // The upper 16 bits hold the major revision; the minor one is not checked.
    if (Word(bytes, 4, swapped) >> 16 != 0) {
        error = "a message catalogue of a revision this game does not read";
        return false;
    }
    const std::uint32_t count = Word(bytes, 8, swapped), originals = Word(bytes, 12, swapped), translations = Word(bytes, 16, swapped);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view id, text;
        if (!Entry(bytes, originals, i, swapped, id) || !Entry(bytes, translations, i, swapped, text)) {
            messages_.clear();
            error = "message " + std::to_string(i) + " lies outside the file";
            return false;
        }
        if (id.empty()) {
            const std::string_view expression = PluralExpression(text);
            // A rule that does not parse is not fatal: error is filled in, yet Load goes on and
            // can still return true.
            if (!expression.empty() && !plural_.Parse(expression))
                error = "its plural rule \"" + std::string(expression) + "\" does not read; the English rule is used";
            continue;
        }
        // A counted message's id is the singular, a zero byte and the plural; only the singular
        // becomes the key. A repeated id replaces the earlier entry.
        messages_[std::string(id.substr(0, id.find('\0')))] = SplitForms(text);
    }
    return true;
}

const std::string* MessageCatalog::Find(std::string_view id) const {
    const auto it = messages_.find(id);
    // An empty translation counts as none. The pointer holds until the next Load clears the map.
    return it == messages_.end() || it->second.front().empty() ? nullptr : &it->second.front();
}

std::string_view MessageCatalog::Translate(std::string_view id) const {
    const std::string* found = Find(id);
    return found ? std::string_view(*found) : id;
}

std::string_view MessageCatalog::TranslatePlural(std::string_view singular, std::string_view plural, unsigned long n) const {
    const auto it = messages_.find(singular);
    if (it == messages_.end()) return n == 1 ? singular : plural;
    const unsigned long form = plural_.FormFor(n);
    // The rule can name a form this entry does not have, so the index is checked before use.
    if (form >= it->second.size() || it->second[form].empty()) return n == 1 ? singular : plural;
    return it->second[form];
}

}  // namespace pobbin
