#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace pobbin {

// Turns the bytes of a text file saved by an office program into UTF-8, and encodes code points. A byte-order mark decides the
// encoding (UTF-8, UTF-16 or UTF-32, either byte order) and is dropped; without one the bytes are
// taken as UTF-8. Whatever cannot be decoded becomes U+FFFD, so the result is always valid UTF-8.
class TextDecoder {
public:
    static std::string ToUtf8(std::string_view bytes);
    static void AppendUtf8(std::string& out, char32_t codePoint);
    static bool IsValidUtf8(std::string_view text);

    // One step through UTF-8 text: the code point at text[i] and its length in bytes. A byte that
    // does not start a well-formed sequence (overlong forms, surrogates and code points past
    // U+10FFFF included) is one U+FFFD of one byte. i must be inside the text.
    struct Utf8Step {
        char32_t codePoint;
        std::size_t length;
    };
    static Utf8Step NextUtf8(std::string_view text, std::size_t i);
};

}  // namespace pobbin
