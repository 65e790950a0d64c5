/*
 * Converts text bytes to UTF-8 by picking a decoder from the byte-order mark. The UTF-16 and
 * UTF-32 decoders assemble units in the given byte order and encode each code point with
 * AppendUtf8. UTF-8 input is walked with NextUtf8, the strict decoder that also backs the validity
 * check.
 */
#include "platform/TextDecoder.hpp"

#include <cstdint>

namespace pobbin {

namespace {
constexpr char32_t REPLACEMENT = 0xFFFD;

// char may be signed; without the cast, bytes from 0x80 up would turn negative and spoil the
// shifts and comparisons.
std::uint8_t Byte(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

// substr stops at the end of the text, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string FromUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto [cp, length] = TextDecoder::NextUtf8(s, i);
        // The length tells an error from a real U+FFFD in the text, which takes three bytes and is
        // copied like other valid sequences.
        if (cp == REPLACEMENT && length == 1) TextDecoder::AppendUtf8(out, cp);
        else out.append(s.substr(i, length));
        i += length;
    }
    return out;
}

// Takes the most significant byte first, whichever end it lies at: 41 00 read as little-endian
// gives 0x0041. The caller ensures that width bytes remain.
std::uint32_t Unit(std::string_view s, std::size_t i, std::size_t width, bool bigEndian) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < width; ++k) {
        const std::size_t at = bigEndian ? i + k : i + width - 1 - k;
        v = (v << 8) | Byte(s, at);
    }
    return v;
}

std::string FromUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 <= s.size(); i += 2) {
        char32_t u = Unit(s, i, 2, bigEndian);
        if (u >= 0xD800 && u <= 0xDBFF && i + 4 <= s.size()) {
            const char32_t low = Unit(s, i + 2, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                TextDecoder::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                // Together with the loop's own step this skips all four bytes of the pair.
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner is replaced alone; the unit after it is decoded on its
        // own in the next round.
        TextDecoder::AppendUtf8(out, u >= 0xD800 && u <= 0xDFFF ? REPLACEMENT : u);
    }
    if (i < s.size()) TextDecoder::AppendUtf8(out, REPLACEMENT);  // an odd byte at the end
    return out;
}

std::string FromUtf32(std::string_view s, bool bigEndian) {
    std::string out;
    std::size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        const char32_t u = Unit(s, i, 4, bigEndian);
        TextDecoder::AppendUtf8(out, u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF) ? REPLACEMENT : u);
    }
    // One to three leftover bytes become a single U+FFFD.
    if (i < s.size()) TextDecoder::AppendUtf8(out, REPLACEMENT);
    return out;
}
}  // namespace

// Does not check cp, so callers must pass a valid code point. U+20AC takes the three-byte branch
// and becomes E2 82 AC.
void TextDecoder::AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool TextDecoder::IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        auto [cp, length] = NextUtf8(text, i);
        if (cp == REPLACEMENT && length == 1) return false;
        i += length;
    }
    return true;
}

std::string TextDecoder::ToUtf8(std::string_view bytes) {
    // UTF-32 little-endian starts like UTF-16 little-endian, so it is tested first.
    if (StartsWith(bytes, std::string_view("\xFF\xFE\0\0", 4))) return FromUtf32(bytes.substr(4), false);
    // The length is passed because the mark contains zero bytes, where a view of the bare literal
    // would end.
    if (StartsWith(bytes, std::string_view("\0\0\xFE\xFF", 4))) return FromUtf32(bytes.substr(4), true);
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return FromUtf8(bytes.substr(3));
    if (StartsWith(bytes, "\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (StartsWith(bytes, "\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    return FromUtf8(bytes);
}

TextDecoder::Utf8Step TextDecoder::NextUtf8(std::string_view s, std::size_t i) {
    const std::uint8_t b = Byte(s, i);
    if (b < 0x80) return {b, 1};
    std::size_t length = 0;
    char32_t cp = 0, min = 0;
    if ((b & 0xE0) == 0xC0) length = 2, cp = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0) length = 3, cp = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0) length = 4, cp = b & 0x07, min = 0x10000;
    else return {REPLACEMENT, 1};
    // A cut-off sequence uses up only its first byte, so the bytes after it are examined again one
    // by one.
    if (i + length > s.size()) return {REPLACEMENT, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t c = Byte(s, i + k);
        if ((c & 0xC0) != 0x80) return {REPLACEMENT, 1};
        cp = (cp << 6) | (c & 0x3F);
    }
    // min rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {REPLACEMENT, 1};
    return {cp, length};
}

}  // namespace pobbin
