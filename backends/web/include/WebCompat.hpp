// Forced into every file of the web build (-include): what the browser toolchain's C++ library
// lacks and the game uses.
#pragma once
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {

// Reading numbers from stage files: the library has only the integer forms. strtod reads the
// same grammar in the "C" locale, which is the only one the browser build has.
template <typename Float>
inline from_chars_result PobbinFloatFromChars(const char* first, const char* last, Float& value) {
    std::string text(first, last);
    // from_chars takes no leading space or plus sign; strtod would.
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t' || text[0] == '\n') return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, errc::result_out_of_range};
    value = static_cast<Float>(parsed);
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value, chars_format = chars_format::general) {
    return PobbinFloatFromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value, chars_format = chars_format::general) {
    return PobbinFloatFromChars(first, last, value);
}

}  // namespace std
