#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pobbin {

// A strict JSON reader (RFC 8259, UTF-8 checked) that hands each value to a handler as it goes, with
// the handler interface of nlohmann's SAX reader. It exists because the record is read back at every
// stage end and the general-purpose reader spends most of its time per character.
class JsonScanner {
public:
    template <class Handler>
    static bool Scan(std::string_view text, Handler& handler, std::string& error);

    // Used by Scan; public so the template stays small.
    explicit JsonScanner(std::string_view text) : text_(text) {}
    enum class Token { End, BeginObject, EndObject, BeginArray, EndArray, Colon, Comma, String, Integer, Unsigned, Float, True, False, Null, Bad };
    Token Next();
    void SkipSpace();
    void SkipByteOrderMark();
    bool AtEnd() { SkipSpace(); return pos_ >= text_.size(); }
    const std::string& text() const { return string_; }
    std::int64_t integer() const { return integer_; }
    std::uint64_t unsignedValue() const { return unsigned_; }
    std::string Fault(const char* what) const;

private:
    bool ReadString();
    bool ReadUtf8(unsigned char lead);
    bool ReadEscape();
    Token ReadNumber();
    bool Literal(std::string_view word);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::string string_;
    std::int64_t integer_ = 0;
    std::uint64_t unsigned_ = 0;
};

template <class Handler>
bool JsonScanner::Scan(std::string_view text, Handler& handler, std::string& error) {
    JsonScanner in(text);
    in.SkipByteOrderMark();
    // 'o' object expecting a key, 'v' object after a key and colon, 'a' array.
    std::vector<char> open;
    bool expectValue = true, first = true;
    auto fail = [&](const char* what) {
        if (error.empty()) error = in.Fault(what);
        return false;
    };
    for (;;) {
        Token t = in.Next();
        if (!open.empty() && !expectValue) {
            // After a value: a comma, or the end of the container.
            const bool object = open.back() != 'a';
            if (t == Token::Comma) {
                expectValue = true;
                first = false;
                if (object) open.back() = 'o';
                continue;
            }
            if (t == (object ? Token::EndObject : Token::EndArray)) {
                open.pop_back();
                if (!(object ? handler.end_object() : handler.end_array())) return false;
                if (open.empty()) break;
                continue;
            }
            return fail("expected ',' or the end of the container");
        }
        if (!open.empty() && open.back() == 'o') {
            // A key, or the end of an empty object.
            if (t == Token::EndObject && first) {
                open.pop_back();
                if (!handler.end_object()) return false;
                if (open.empty()) break;
                expectValue = false;
                continue;
            }
            if (t != Token::String) return fail("expected a key");
            if (!handler.key(in.string_)) return false;
            if (in.Next() != Token::Colon) return fail("expected ':'");
            open.back() = 'v';
            continue;
        }
        if (t == Token::EndArray && !open.empty() && open.back() == 'a' && first) {
            open.pop_back();
            if (!handler.end_array()) return false;
            if (open.empty()) break;
            expectValue = false;
            continue;
        }
        bool ok = true;
        switch (t) {
            case Token::BeginObject:
                ok = handler.start_object(std::size_t(-1));
                open.push_back('o');
                first = true;
                break;
            case Token::BeginArray:
                ok = handler.start_array(std::size_t(-1));
                open.push_back('a');
                first = true;
                expectValue = true;
                break;
            case Token::String: ok = handler.string(in.string_); break;
            case Token::Integer: ok = handler.number_integer(in.integer_); break;
            case Token::Unsigned: ok = handler.number_unsigned(in.unsigned_); break;
            case Token::Float: ok = handler.number_float(0.0, in.string_); break;
            case Token::True: ok = handler.boolean(true); break;
            case Token::False: ok = handler.boolean(false); break;
            case Token::Null: ok = handler.null(); break;
            default: return fail(t == Token::Bad ? "malformed value" : "expected a value");
        }
        if (!ok) return false;
        if (t == Token::BeginObject || t == Token::BeginArray) continue;
        if (open.empty()) break;  // a lone scalar is the whole text
        expectValue = false;
    }
    if (!in.AtEnd()) return fail("unexpected text after the end");
    return true;
}

}  // namespace pobbin
