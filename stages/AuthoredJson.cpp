/*
 * Reads authored JSON files and checks them key by key, turning faults into text a designer can
 * act on. A file is read under a size limit and parsed, then an AuthoredObject wraps an object of
 * the document and its typed readers copy values out. A missing optional key leaves the caller's
 * default in place. The readers carry on after a fault, so the caller checks the shared error once
 * at the end.
 */
#include "stages/AuthoredJson.hpp"

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/Storage.hpp"

namespace pobbin {

// The JSON value and the error text are held by reference, so both must outlive this object. The
// error should be empty at the start: text already in it makes ok() false and keeps new faults
// from being recorded.
AuthoredObject::AuthoredObject(const nlohmann::json& value, std::string place, std::string& error)
    : value_(value), place_(std::move(place)), error_(error) {
    if (!value_.is_object()) Fail("expected an object");
}

void AuthoredObject::Fail(const std::string& fault) {
    if (error_.empty()) error_ = place_ + ": " + fault;
}

const nlohmann::json* AuthoredObject::Find(const char* key, bool required) {
    // The key is noted even when it is absent or optional, because RejectUnknownKeys compares the
    // object against this list.
    known_.emplace_back(key);
    if (!value_.is_object()) return nullptr;
    auto it = value_.find(key);
    if (it == value_.end()) {
        if (required) Fail(std::string("\"") + key + "\" is missing");
        return nullptr;
    }
    return &*it;
}

void AuthoredObject::String(const char* key, std::string& out, bool required) {
    const nlohmann::json* v = Find(key, required);
    if (!v) return;
    if (!v->is_string()) return Fail(std::string("\"") + key + "\" must be a string");
    out = v->get<std::string>();
}

void AuthoredObject::Int(const char* key, int& out, bool required) {
    const nlohmann::json* v = Find(key, required);
    if (!v) return;
    // The range is tested in the wider type before narrowing, so 2147483648 is refused rather than
    // wrapped. 3.0 is refused too, as the parser stores it as a floating-point number.
    if (!v->is_number_integer() || v->get<long long>() < INT_MIN || v->get<long long>() > INT_MAX)
        return Fail(std::string("\"") + key + "\" must be a whole number");
    out = v->get<int>();
}

void AuthoredObject::Bool(const char* key, bool& out, bool required) {
    const nlohmann::json* v = Find(key, required);
    if (!v) return;
    if (!v->is_boolean()) return Fail(std::string("\"") + key + "\" must be true or false");
    out = v->get<bool>();
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool ParseHexColour(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255, so the short form is opaque: "#80FF00" gives 128, 255, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    // i is 0, 2, 4 (and 6 with alpha); the digit pair sits at i + 1 and i + 2, past the '#', and
    // fills byte i / 2.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int hi = HexDigit(text[i + 1]);
        int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        bytes[i / 2] = hi * 16 + lo;
    }
    out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}
}  // namespace

void AuthoredObject::Colour(const char* key, Color& out, bool required) {
    const nlohmann::json* v = Find(key, required);
    if (!v) return;
    if (!v->is_string() || !ParseHexColour(v->get<std::string>(), out))
        Fail(std::string("\"") + key + "\" must be a colour written \"#RRGGBB\" or \"#RRGGBBAA\"");
}

const nlohmann::json* AuthoredObject::Array(const char* key) {
    const nlohmann::json* v = Find(key, true);
    if (!v) return nullptr;
    if (!v->is_array()) {
        Fail(std::string("\"") + key + "\" must be a list");
        return nullptr;
    }
    return v;
}

const nlohmann::json* AuthoredObject::Object(const char* key) {
    const nlohmann::json* v = Find(key, false);
    if (!v) return nullptr;
    if (!v->is_object()) {
        Fail(std::string("\"") + key + "\" must be an object");
        return nullptr;
    }
    return v;
}

// Call this after the last reader, since a key not yet asked for counts as unknown.
void AuthoredObject::RejectUnknownKeys() {
    if (!value_.is_object()) return;
    for (const auto& [key, unused] : value_.items()) {
        if (std::find(known_.begin(), known_.end(), key) == known_.end())
            return Fail("unknown key \"" + key + "\"");
    }
}

bool ParseAuthoredText(std::string_view text, const std::string& fileName, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = fileName + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    return true;
}

bool ReadAuthoredFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
    Storage::FileRead read = Storage::Read(path, AUTHORED_FILE_MAX_BYTES);
    if (!read.bytes) {
        error = path.string() + ": " + read.reason;
        return false;
    }
    return ParseAuthoredText(*read.bytes, path.string(), out, error);
}

}  // namespace pobbin
