#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Color.hpp"

namespace pobbin {

// Reads one object of an authored data file. The first fault wins and is kept in the shared error
// text as "<place>: <fault>", so a designer learns which entry is wrong and how.
class AuthoredObject {
public:
    AuthoredObject(const nlohmann::json& value, std::string place, std::string& error);

    bool ok() const { return error_.empty(); }
    void String(const char* key, std::string& out, bool required = false);
    void Int(const char* key, int& out, bool required = false);
    void Bool(const char* key, bool& out, bool required = false);
    // "#RRGGBB" or "#RRGGBBAA".
    void Colour(const char* key, Color& out, bool required = false);
    // The array under the key, or null (with the fault kept) when it is missing or not an array.
    const nlohmann::json* Array(const char* key);
    // The object under an optional key, or null when it is missing (or, with the fault kept, not an object).
    const nlohmann::json* Object(const char* key);
    // Faults the first key that no reader above asked for: a misspelt key would otherwise be ignored.
    void RejectUnknownKeys();
    const std::string& place() const { return place_; }
    // Keeps a fault a reader found in a value it read (the first fault wins).
    void Fail(const std::string& fault);

private:
    const nlohmann::json* Find(const char* key, bool required);

    const nlohmann::json& value_;
    std::string place_;
    std::string& error_;
    std::vector<std::string> known_;
};

// The most an authored data file (the catalogue, colours, icons) may hold: far above any real one.
constexpr std::size_t AUTHORED_FILE_MAX_BYTES = 16u << 20;

// The parsed document of an authored file; on failure the error names the file and the fault.
bool ReadAuthoredFile(const std::filesystem::path& path, nlohmann::json& out, std::string& error);
bool ParseAuthoredText(std::string_view text, const std::string& fileName, nlohmann::json& out, std::string& error);

}  // namespace pobbin
