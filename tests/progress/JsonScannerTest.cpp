/*
 * Runs JsonScanner and nlohmann's parser over the same texts and demands the same verdict and, for
 * accepted texts, the same content. The scanner reports what it reads as events to a handler;
 * Rebuild turns them back into compact JSON, which is then compared with nlohmann's own dump.
 */
#include "progress/JsonScanner.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace pobbin {
namespace {

// Rebuilds the document from the scanner's events, to compare with nlohmann's reading.
struct Rebuild {
    std::string out;
    // One flag per open container, innermost last: true until its first element or key has been
    // written.
    std::vector<bool> firstInContainer;
    bool afterKey = false;
    // Runs before each value and key. A value right after its key takes no comma and only clears
    // afterKey; otherwise a comma goes in unless the container is still empty. For [1,[2]] the 1
    // clears the outer flag, so the inner bracket gets a comma, while the 2 finds a fresh flag and
    // gets none.
    void Sep() {
        if (afterKey) {
            afterKey = false;
            return;
        }
        if (!firstInContainer.empty()) {
            if (!firstInContainer.back()) out += ",";
            firstInContainer.back() = false;
        }
    }
    bool Scalar(const std::string& s) { return Sep(), out += s, true; }
    bool null() { return Scalar("null"); }
    bool boolean(bool b) { return Scalar(b ? "true" : "false"); }
    bool number_integer(std::int64_t n) { return Scalar(std::to_string(n)); }
    bool number_unsigned(std::uint64_t n) { return Scalar(std::to_string(n)); }
    // The number's text is parsed and dumped by nlohmann, so that spellings such as 1E2 come out
    // in the same form on both sides.
    bool number_float(double, const std::string& s) { return Scalar(nlohmann::json::parse(s).dump()); }
    bool string(std::string& s) { return Scalar(nlohmann::json(s).dump()); }
    // Sep has to come before the push: the separator belongs to the enclosing container, not to
    // the one being opened.
    bool start_object(std::size_t) { return Sep(), out += "{", firstInContainer.push_back(true), true; }
    bool start_array(std::size_t) { return Sep(), out += "[", firstInContainer.push_back(true), true; }
    bool key(std::string& k) {
        Sep();
        out += nlohmann::json(k).dump() + ":";
        afterKey = true;
        return true;
    }
    bool end_object() { return firstInContainer.pop_back(), out += "}", true; }
    bool end_array() { return firstInContainer.pop_back(), out += "]", true; }
};

TEST(JsonScannerTest, AcceptsExactlyWhatNlohmannAcceptsAndReadsTheSame) {
    // Valid texts come first, then mostly broken ones: bad structure, numbers, escapes and UTF-8,
    // with the limits of number size and a byte order mark at the end. No verdict is written down,
    // since nlohmann's decides.
    const char* texts[] = {
        "{}", "[]", "0", "-0", "12", "-12.5e+3", "1E2", "\"x\"", "true", "null", " {\"a\" : [1, 2, {}] } ",
        "[[],[[]],{}]", "{\"a\":{\"b\":[null,false]}}", "18446744073709551615", "-9223372036854775808",
        "123456789012345678901234567890", "\"\\u00e9\\ud83d\\udc38\\n\\/\\\"\"", "\"caf\xC3\xA9\"",
        "", " ", "{", "}", "[", "[1,]", "{\"a\":1,}", "{\"a\"}", "{\"a\":}", "{1:2}", "[1 2]", "01", "1.",
        ".5", "-", "1e", "+1", "tru", "truex", "nul", "\"abc", "\"a\x01\"", "\"\\x\"", "\"\\u12\"",
        "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\xC3\x28\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xC0\xAF\"", "{} {}", "[1]]", "{\"a\":]", "[}", "{]", "[1,{\"a\":]",
        "\"\xF0\x9F\x90\"", "1e400", "-1e400", "1e-400", "[1e308]", "\xEF\xBB\xBF{}", "\xEF\xBB{}",
    };
    for (const char* text : texts) {
        Rebuild rebuilt;
        std::string error;
        const bool ours = JsonScanner::Scan(text, rebuilt, error);
        const bool theirs = nlohmann::json::accept(text);
        EXPECT_EQ(ours, theirs) << "[" << text << "] " << error;
        if (ours && theirs) {
            EXPECT_EQ(rebuilt.out, nlohmann::json::parse(text).dump()) << text;
        } else if (!ours) {
            // Position 0 makes rfind a test for a prefix; the rest of the message may vary.
            EXPECT_EQ(error.rfind("the text is not JSON (", 0), 0u) << error;
        }
    }
}

}  // namespace
}  // namespace pobbin
