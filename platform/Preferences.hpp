#pragma once
#include <string>
#include <string_view>

namespace pobbin {

// Small settings by key (integers, floats, strings), kept in "preferences.json" in the data folder.
// Loaded on first use; changes are written atomically at the end of the frame, or by Save().
// A missing or unreadable file gives defaults and a log line.
class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static bool Save();   // writes now when something changed
    static void Flush();  // the end-of-frame write
    static void ResetForTests();  // forget what was loaded; the next use reads the file again

    static constexpr const char* FILE_NAME = "preferences.json";
};

}  // namespace pobbin
