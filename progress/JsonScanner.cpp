/*
 * Splits JSON text into tokens, one per call of Next, moving a single byte position forward
 * through the text. Values are left in members: integer_ or unsigned_ for whole numbers, string_
 * for decoded strings and for the spelling of Float numbers, so a later token may overwrite them.
 * Only the tokens themselves are checked; whether a comma or a bracket may stand at that place is
 * left to the caller. Bad means the token could not be read, and Fault then reports where the
 * position stopped.
 */
#include "progress/JsonScanner.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/TextDecoder.hpp"

namespace pobbin {

std::string JsonScanner::Fault(const char* what) const {
    return std::string("the text is not JSON (") + what + " at byte " + std::to_string(pos_) + ")";
}

void JsonScanner::SkipByteOrderMark() {
    // Sets the position outright instead of advancing it, so this belongs before the first Next.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

void JsonScanner::SkipSpace() {
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++pos_;
    }
}

bool JsonScanner::Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off word such as "tru" simply fails to match,
    // and the position stays at its start.
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
}

JsonScanner::Token JsonScanner::Next() {
    SkipSpace();
    if (pos_ >= text_.size()) return Token::End;
    const char c = text_[pos_];
    switch (c) {
        case '{': ++pos_; return Token::BeginObject;
        case '}': ++pos_; return Token::EndObject;
        case '[': ++pos_; return Token::BeginArray;
        case ']': ++pos_; return Token::EndArray;
        case ':': ++pos_; return Token::Colon;
        case ',': ++pos_; return Token::Comma;
        // ReadString expects the opening quote to be consumed already.
        case '"': ++pos_; return ReadString() ? Token::String : Token::Bad;
        case 't': return Literal("true") ? Token::True : Token::Bad;
        case 'f': return Literal("false") ? Token::False : Token::Bad;
        case 'n': return Literal("null") ? Token::Null : Token::Bad;
        default: break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return ReadNumber();
    return Token::Bad;
}

// Picks the narrowest fitting token: Integer for the signed 64-bit range, Unsigned for whole
// numbers above it up to the unsigned limit, and Float for the rest, whose spelling is kept in
// string_.
JsonScanner::Token JsonScanner::ReadNumber() {
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    auto digit = [&] { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; };
    if (!digit()) return Token::Bad;
    std::uint64_t magnitude = 0;
    bool overflow = false;
    // A leading zero ends the whole part, as JSON demands: "012" gives the number 0, and the 12 is
    // left for the next token.
    if (text_[pos_] == '0') {
        ++pos_;
    } else {
        while (digit()) {
            const auto d = static_cast<std::uint64_t>(text_[pos_++] - '0');
            // Tested before multiplying, since unsigned arithmetic would wrap unnoticed. At
            // 1844674407370955161 another digit 5 still fits, but for 6 the limit drops to
            // 1844674407370955160 and the flag is set. The wrapped magnitude is not used
            // afterwards.
            if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
            magnitude = magnitude * 10 + d;
        }
    }
    bool fraction = false;
    if (pos_ < text_.size() && text_[pos_] == '.') {
        ++pos_;
        if (!digit()) return Token::Bad;
        while (digit()) ++pos_;
        fraction = true;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (!digit()) return Token::Bad;
        while (digit()) ++pos_;
        fraction = true;
    }
    if (fraction || overflow) {
        string_.assign(text_.substr(start, pos_ - start));
        // A number too large for a double is refused, as the general reader refuses it.
        return std::isfinite(std::strtod(string_.c_str(), nullptr)) ? Token::Float : Token::Bad;
    }
    if (negative) {
        // Negative numbers reach one further than positive ones; anything below that has no
        // integer token and becomes a Float.
        if (magnitude > static_cast<std::uint64_t>(INT64_MAX) + 1) {
            string_.assign(text_.substr(start, pos_ - start));
            return Token::Float;
        }
        // The lowest value is written directly, because its magnitude does not fit in a signed
        // 64-bit integer and so cannot be cast and then negated.
        integer_ = magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
        return Token::Integer;
    }
    if (magnitude > static_cast<std::uint64_t>(INT64_MAX)) {
        unsigned_ = magnitude;
        return Token::Unsigned;
    }
    integer_ = static_cast<std::int64_t>(magnitude);
    return Token::Integer;
}

bool JsonScanner::ReadString() {
    string_.clear();
    for (;;) {
        const std::size_t runStart = pos_;
        // Plain ASCII is copied a run at a time; the run ends at a quote, a backslash, a control
        // character or a byte of 0x80 and above, each handled below.
        while (pos_ < text_.size()) {
            const auto u = static_cast<unsigned char>(text_[pos_]);
            if (u == '"' || u == '\\' || u < 0x20 || u >= 0x80) break;
            ++pos_;
        }
        string_.append(text_.substr(runStart, pos_ - runStart));
        if (pos_ >= text_.size()) return false;
        const auto u = static_cast<unsigned char>(text_[pos_]);
        if (u == '"') {
            ++pos_;
            return true;
        }
        // JSON does not allow raw control characters in a string; a line break has to be written
        // as an escape.
        if (u < 0x20) return false;
        if (u == '\\') {
            ++pos_;
            if (!ReadEscape()) return false;
        } else if (!ReadUtf8(u)) {
            return false;
        }
    }
}

// Checks one multi-byte character in full before copying its bytes, so string_ receives only valid
// UTF-8 from here. `low` is the smallest code point that needs the given length.
bool JsonScanner::ReadUtf8(unsigned char lead) {
    int length = 0;
    std::uint32_t low = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, low = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, low = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, low = 0x10000;
    else return false;
    if (text_.size() - pos_ < static_cast<std::size_t>(length)) return false;
    // The mask strips the length bits from the lead byte. For E2 82 AC it leaves 2, and the two
    // following bytes add six bits each, giving 0x20AC.
    std::uint32_t code = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text_[pos_ + i]);
        if ((b & 0xC0) != 0x80) return false;
        code = (code << 6) | (b & 0x3F);
    }
    // Refuses characters spelt longer than needed (E0 80 80 decodes to 0, below 0x800), values
    // past the end of Unicode, and surrogates.
    if (code < low || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    string_.append(text_.substr(pos_, length));
    pos_ += length;
    return true;
}

namespace {
bool Hex4(std::string_view text, std::size_t pos, std::uint32_t& out) {
    // The subtraction is unsigned, so pos must not lie beyond the end of the text.
    if (text.size() - pos < 4) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        const char c = text[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        out = out * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
}

}  // namespace

bool JsonScanner::ReadEscape() {
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_++];
    switch (c) {
        case '"': string_.push_back('"'); return true;
        case '\\': string_.push_back('\\'); return true;
        case '/': string_.push_back('/'); return true;
        case 'b': string_.push_back('\b'); return true;
        case 'f': string_.push_back('\f'); return true;
        case 'n': string_.push_back('\n'); return true;
        case 'r': string_.push_back('\r'); return true;
        case 't': string_.push_back('\t'); return true;
        case 'u': break;
        default: return false;
    }
    std::uint32_t code = 0;
    if (!Hex4(text_, pos_, code)) return false;
    pos_ += 4;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate on its own
    if (code >= 0xD800 && code <= 0xDBFF) {
        std::uint32_t second = 0;
        if (text_.substr(pos_, 2) != "\\u" || !Hex4(text_, pos_ + 2, second) || second < 0xDC00 || second > 0xDFFF)
            return false;
        pos_ += 6;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
    }
    TextDecoder::AppendUtf8(string_, static_cast<char32_t>(code));
    return true;
}

}  // namespace pobbin
