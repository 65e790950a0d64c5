#include "platform/Excerpt.hpp"

#include <cstdio>

#include "platform/TextDecoder.hpp"

namespace pobbin {

namespace {

// The length of the well-formed UTF-8 sequence at the start of s, or 0 when it is not one.
std::size_t SequenceLength(std::string_view s) {
    auto [cp, length] = TextDecoder::NextUtf8(s, 0);
    return cp == 0xFFFD && length == 1 ? 0 : length;
}

std::string Escaped(unsigned char c) {
    switch (c) {
        case '\n': return "\\n";
        case '\t': return "\\t";
        case '\r': return "\\r";
        case '\\': return "\\\\";
        default: break;
    }
    char buf[5];
    std::snprintf(buf, sizeof buf, "\\x%02X", c);
    return buf;
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, which some terminals obey as well).
bool IsControl(std::string_view sequence) {
    auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F || lead == '\\';
    return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

}  // namespace

std::string Excerpt(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    while (!text.empty()) {
        if (chars == maxChars) return out + "...";
        std::size_t n = SequenceLength(text);
        if (n == 0) {
            out += Escaped(static_cast<unsigned char>(text[0]));
            n = 1;
        } else if (IsControl(text.substr(0, n))) {
            for (std::size_t i = 0; i < n; ++i) out += Escaped(static_cast<unsigned char>(text[i]));
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
        ++chars;
    }
    return out;
}

}  // namespace pobbin
