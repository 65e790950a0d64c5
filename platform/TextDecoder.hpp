#pragma once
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
};

}  // namespace pobbin
